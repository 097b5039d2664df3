// frmSettings over the device settings of the simulated System: the read after a connect, edits that are sent and echoed, refused entries,
// memories, the setup transfer, the time-out, communication errors and the
// lock of the critical settings.
#include "settings/gui/settingswindow.h"

#include "link/simulatedsystem.h"
#include "settings/devicesettings.h"
#include "properties/gui/propertygrid.h"
#include "qtprinters.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

// The System name every connect in these tests uses; the window title checks compare against it.
const QString kName = QString::fromLatin1(SimulatedSystem::kDefaultDeviceName);

// Fixture with one simulated System, a prompter that records dialogs instead of showing them, the
// settings model over the System and the window over the model; each member is built from the ones
// declared above it, so their order matters.
class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Auto-streaming is switched off before connecting, so the only traffic is what the tests
        // themselves request.
        sim.setAutoStream(false);
        // The window is the context object of this connection, so the lambda is disconnected when
        // the window is destroyed and cannot outlive the fixture.
        QObject::connect(&settings, &DeviceSettings::readCompleted, &window, [this] { ++readsCompleted; });
        // Connect returns 0 on success; a fatal assertion in SetUp stops the test before its body
        // runs.
        ASSERT_EQ(sim.Connect(kName), 0);
        settle();
    }

    // One pass of the event loop. Answers from the simulated System are delivered only when events
    // are processed, so a request stays pending until a settle() follows it.
    void settle() { QApplication::processEvents(); }

    // The connect's read, then the window is opened as the Settings command does.
    void readAndShow()
    {
        settings.requestReadAll();
        settle();
        // ASSERT_EQ in a void helper only returns from the helper, which is why callers wrap
        // readAndShow in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(readsCompleted, 1);
        window.show();
    }

    QAction* action(const char* name) const { return window.findChild<QAction*>(QString::fromLatin1(name)); }
    bool menuEnabled(const char* name) const { return action(name)->isEnabled(); }
    // Checks the tab bar of "SmartTab1" rather than the tab widget itself.
    bool tabsEnabled() const { return window.findChild<QTabWidget*>("SmartTab1")->tabBar()->isEnabled(); }

    // The state of the controls: everything usable, waiting, or only "&Read Out".
    void expectControls(const char* state) const
    {
        // "enabled" expects every control usable. "waiting" expects the model busy, with File,
        // Options, Device, the tabs and grid 0 all disabled. Any other string, such as "partly",
        // expects only the Device menu enabled, with its Setup and Auto Tuning items off and the
        // model not busy.
        const std::string s(state);
        const bool all = s == "enabled";
        EXPECT_EQ(menuEnabled("mnuFile"), all) << state;
        EXPECT_EQ(menuEnabled("mnuOptions"), all) << state;
        EXPECT_EQ(tabsEnabled(), all) << state;
        EXPECT_EQ(window.grid(0)->isEnabled(), all) << state;
        EXPECT_EQ(menuEnabled("mnuDevice"), s != "waiting") << state;
        EXPECT_EQ(settings.busy(), s == "waiting") << state;
        // While waiting, the Device menu itself is disabled, so its Setup and Auto Tuning items
        // are not checked.
        if (s != "waiting") {
            EXPECT_EQ(menuEnabled("mnuDeviceSetup"), all) << state;
            EXPECT_EQ(menuEnabled("mnuDeviceAutoTuning"), all) << state;
        }
    }

    SimulatedSystem sim;
    ScriptedPrompter prompter;
    DeviceSettings settings{sim};
    SettingsWindow window{settings, prompter};
    // Counts readCompleted signals since SetUp; readAndShow requires exactly one.
    int readsCompleted = 0;
};

} // namespace

TEST_F(SettingsWindowTest, PagesAreBuiltEmptyWithTheirTitles)
{
    // Nine pages: 0 to 7 are the channels, numbered from 1 in their titles (page 2 is "Channel
    // 3"), and page 8 holds the generic settings.
    for (int page = 0; page < 9; ++page) {
        const PropertyGrid* grid = window.grid(page);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->objectName(), QStringLiteral("prpList_") + QString::number(page));
        for (const SettingValue& v : settings.pageValues(page)) {
            const GridItem item = *grid->item(v.caption);
            // Before any read, enumeration items show an empty text and every other item shows
            // "?".
            EXPECT_EQ(v.text, item.kind == GridItemKind::Enumeration ? "" : "?") << v.caption.toStdString();
        }
    }
    EXPECT_EQ(window.findChild<QWidget*>("lblPageTitle_2")->property("text").toString(), "Settings of Channel 3:");
    EXPECT_EQ(window.findChild<QWidget*>("lblPageTitle_8")->property("text").toString(), "Generic Settings:");
    // Building the window sends no request.
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_TRUE(action("mnuOptionsLockCriticalSettings")->isChecked());
    // Saving to the factory settings is hidden, while loading from them is offered.
    EXPECT_FALSE(action("mnuDeviceSaveToFactorySettings")->isVisible());
    EXPECT_TRUE(action("mnuDeviceLoadFromFactorySettings")->isVisible());
    // Memory actions are indexed from 0 but labelled from 1, with the accelerator on the last
    // digit: index 9 reads "User Memory 1&0" and index 0 reads "User Memory &1".
    EXPECT_EQ(action("mnuDeviceLoadFromUserMemory_9")->text(), "User Memory 1&0");
    EXPECT_EQ(action("mnuDeviceSaveToUserMemory_0")->text(), "User Memory &1");
    // The window title follows the System name set on the model.
    settings.setSystemName(kName);
    EXPECT_TRUE(window.windowTitle().endsWith(" - Settings of System " + kName));
}

TEST_F(SettingsWindowTest, ReadAfterConnectFillsEveryPage)
{
    // Channel 4 is written at store index 3 and is therefore expected on page 3.
    ChannelSettingsRecord ch4 = SimulatedSettings::factoryChannel();
    ch4.PreamplifierGain = 40;
    ch4.GainCorrectionValue = {1.5F, 1.0F, 0.25F};
    ch4.LowPassFilter = 9;
    sim.settingsStore().writeChannel(3, ch4);

    settings.requestReadAll();
    // Right after the call the read is pending as request 100; it clears only once settle()
    // delivers the answers.
    EXPECT_EQ(settings.PendingRequest(), 100);
    settle();
    EXPECT_EQ(readsCompleted, 1);
    EXPECT_EQ(settings.PendingRequest(), 0);

    EXPECT_EQ(window.grid(3)->value("Preamplifier Gain"), "40");
    // Z is the third component of the gain correction, shown with four decimals (0.25 becomes
    // "0.2500").
    EXPECT_EQ(window.grid(3)->value("Gain Correction Value Z"), "0.2500");
    // The stored filter value 9 is shown as its enumeration text; the caption's trailing space is
    // part of the name the grid looks up.
    EXPECT_EQ(window.grid(3)->value("Low Pass Filter "), "Moving Average 32");
    // Page 0 was not written, so it shows the factory gain.
    EXPECT_EQ(window.grid(0)->value("Preamplifier Gain"), "31");
    EXPECT_EQ(window.grid(7)->value("Phase Correction Value Y"), "590");
    EXPECT_EQ(window.grid(8)->value("Field Signals Magnitude"), "100 %");
    // The degree sign is built from QChar 0xB0, so the expected text does not depend on the source
    // file's encoding.
    EXPECT_EQ(window.grid(8)->value("Main Board Temperature"), QStringLiteral("38 ") + QChar(0xB0) + "C");
    EXPECT_EQ(window.grid(8)->value("Preamplifier Supply Voltage -5V"), "-4.98 V");
    // After the read, no item on any page is left at "?".
    for (int page = 0; page < 9; ++page)
        for (const SettingValue& v : settings.pageValues(page))
            EXPECT_NE(v.text, "?") << page << " " << v.caption.toStdString();
}

TEST_F(SettingsWindowTest, AnEditIsSentAndItsEchoEndsTheWait)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    // The edit is sent at once: the store already holds filter value 3 before any event is
    // processed, and request 3 stays pending until page 2's echo arrives.
    window.grid(2)->commitEdit("Low Pass Filter ", "Bessel 50 Hz");
    EXPECT_EQ(settings.PendingRequest(), 3);
    EXPECT_EQ(sim.settingsStore().channel(2).LowPassFilter, 3);
    expectControls("waiting");

    // The echo of another Channel does not end the wait.
    emit sim.ChannelSettingsReceived(1, sim.settingsStore().channel(1));
    EXPECT_EQ(settings.PendingRequest(), 3);
    expectControls("waiting");

    // The real echo for channel 2 is delivered here and clears the wait.
    settle();
    EXPECT_EQ(settings.PendingRequest(), 0);
    expectControls("enabled");
    EXPECT_EQ(window.grid(2)->value("Low Pass Filter "), "Bessel 50 Hz");
    // A valid edit raises no dialog.
    EXPECT_TRUE(prompter.asked.isEmpty());

    // An edit on page 8 goes out as request 9, and the store receives contrast value 2 for the
    // text "30 %".
    window.grid(8)->commitEdit("Contrast", "30 %");
    EXPECT_EQ(settings.PendingRequest(), 9);
    settle();
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_EQ(sim.settingsStore().generic().Contrast, 2);
}

TEST_F(SettingsWindowTest, RefusedEntriesAreNotSentAndTheOldValueReturns)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    // Each case gives the page, the caption, the entered text and the expected message fragment. A
    // null message means the entry equals the shown text, so nothing is sent and no dialog
    // appears.
    const struct {
        int page;
        const char* caption;
        const char* entered;
        const char* message;
    } cases[] = {
        {0, "Preamplifier Gain", "0", "Please enter a value within the specified range."},
        {4, "Gain Correction Value X", "20.00001", "Please enter a value within the specified range."},
        {8, "Field Signals Magnitude", "100 %", nullptr},  // unchanged: nothing happens
    };
    for (const auto& c : cases) {
        prompter.asked.clear();
        // The shown text is kept so the test can check that it returns after the entry is refused.
        const QString before = window.grid(c.page)->value(c.caption);
        window.grid(c.page)->commitEdit(c.caption, c.entered);
        EXPECT_EQ(settings.PendingRequest(), 0) << c.caption;
        EXPECT_EQ(window.grid(c.page)->value(c.caption), before) << c.caption;
        if (c.message == nullptr) {
            EXPECT_TRUE(prompter.asked.isEmpty());
            continue;
        }
        ASSERT_EQ(prompter.asked.size(), 1) << c.caption;
        // Each refusal is an exclamation dialog titled like the window, whose text starts with
        // "Invalid setting for " and the caption.
        EXPECT_EQ(prompter.asked[0].title, window.windowTitle());
        EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
        EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("Invalid setting for ") + c.caption))
            << prompter.asked[0].text.toStdString();
        EXPECT_TRUE(prompter.asked[0].text.contains(c.message));
    }
    // Not a number at all.
    prompter.asked.clear();
    // Text that is not a number gets its own message, and the item returns to its read value "0".
    window.grid(5)->commitEdit("Offset Correction Value Y", "12a");
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_TRUE(prompter.asked[0].text.contains("Please enter a numeric value within the valid range."));
    EXPECT_EQ(window.grid(5)->value("Offset Correction Value Y"), "0");
    expectControls("enabled");
}

TEST_F(SettingsWindowTest, AGainChangeIsFollowedByAFullRead)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    // From here on the spy counts every channel echo.
    QSignalSpy echoes(&sim, &KvxZL604Comm::ChannelSettingsReceived);
    window.grid(1)->commitEdit("Preamplifier Gain", "12.6");
    // "12.6" is rounded to 13 before it is sent, and the grid shows the rounded value.
    EXPECT_EQ(window.grid(1)->value("Preamplifier Gain"), "13");
    EXPECT_EQ(sim.settingsStore().channel(1).PreamplifierGain, 13);
    // After a gain change the pending request is the full read (100), not the page's own request.
    EXPECT_EQ(settings.PendingRequest(), 100);
    settle();
    // One echo comes from the edited channel and eight from the following read, one per channel.
    EXPECT_EQ(echoes.count(), 1 + 8);  // the Channel's echo, then the read
    // The read that follows the gain change is the second read completed since SetUp.
    EXPECT_EQ(readsCompleted, 2);
    EXPECT_EQ(settings.PendingRequest(), 0);
    expectControls("enabled");
}

TEST_F(SettingsWindowTest, MemoryCommandsWaitForTheirCompletion)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    // The edit is echoed before saving, so the memory receives the new offset.
    window.grid(6)->commitEdit("Offset Correction Value X", "-1234");
    settle();
    // Saving to user memory 4 is pending as request 102 and keeps the controls disabled until it
    // completes.
    action("mnuDeviceSaveToUserMemory_4")->trigger();
    EXPECT_EQ(settings.PendingRequest(), 102);
    expectControls("waiting");
    settle();
    EXPECT_EQ(settings.PendingRequest(), 0);
    // Channel 6's first offset component in memory 4 holds the edited value.
    EXPECT_EQ(sim.settingsStore().memory(4).channels[6].OffsetCorrectionValue[0], -1234);

    // Loading the factory settings is pending as request 101; once it completes, page 6 shows the
    // factory offset 0.
    action("mnuDeviceLoadFromFactorySettings")->trigger();
    EXPECT_EQ(settings.PendingRequest(), 101);
    settle();
    EXPECT_EQ(settings.PendingRequest(), 0);
    expectControls("enabled");
    EXPECT_EQ(window.grid(6)->value("Offset Correction Value X"), "0");

    // Loading user memory 4 brings the saved -1234 back onto the page.
    action("mnuDeviceLoadFromUserMemory_4")->trigger();
    settle();
    EXPECT_EQ(window.grid(6)->value("Offset Correction Value X"), "-1234");
}

TEST_F(SettingsWindowTest, PagesCanBeSentOneAfterAnother)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    // Each channel page gets gain page+10, so 10 to 17, and page 8 gets brightness "Bright".
    for (int page = 0; page < 8; ++page)
        settings.setPageValues(page, {{"Preamplifier Gain", QString::number(page + 10)}});
    settings.setPageValues(8, {{"Brightness", "Bright"}});

    // Records each echo as "C" plus the channel index, or "G" for the generic record, to check the
    // send order.
    QStringList order;
    QObject::connect(&sim, &KvxZL604Comm::ChannelSettingsReceived, &window,
                     [&](long c, const ChannelSettingsRecord&) { order << "C" + QString::number(c); });
    QObject::connect(&sim, &KvxZL604Comm::GenericSettingsReceived, &window,
                     [&](const GenericSettingsRecord&) { order << "G"; });
    // sendAllPages starts a setup transfer, which reports itself as active (1).
    settings.sendAllPages();
    EXPECT_EQ(settings.SetupTransferActive(), 1);
    // Up to twelve event passes, stopping as soon as nothing is pending, so that all nine pages
    // can go out one after another.
    for (int i = 0; i < 12 && settings.PendingRequest() != 0; ++i)
        settle();
    // Channels go out in order 0 to 7, with the generic page last.
    EXPECT_EQ(order, (QStringList{"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "G"}));
    EXPECT_EQ(settings.SetupTransferActive(), 0);
    EXPECT_EQ(settings.PendingRequest(), 0);
    expectControls("enabled");
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(sim.settingsStore().channel(c).PreamplifierGain, c + 10);
    // "Bright" is stored as brightness value 3.
    EXPECT_EQ(sim.settingsStore().generic().Brightness, 3);
}

TEST_F(SettingsWindowTest, ARequestWithoutAnswerTimesOutAfterFiveSeconds)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    // Counts the status texts the model emits.
    QSignalSpy status(&settings, &DeviceSettings::connectionStatusText);
    // With NoAnswer injected, the read below stays pending even after settle().
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::NoAnswer);
    action("mnuDeviceSettingsRd")->trigger();
    settle();
    EXPECT_EQ(settings.PendingRequest(), 100);

    // Hidden, the window does not count.
    window.hide();
    // While the window is hidden, sixty ticks do not advance the time-out.
    for (int i = 0; i < 60; ++i)
        window.TimeoutTick();
    EXPECT_EQ(settings.PendingRequest(), 100);
    window.show();

    // Once the window is shown again, 49 ticks leave the request pending and the 50th ends it.
    for (int i = 1; i < 50; ++i)
        window.TimeoutTick();
    EXPECT_EQ(settings.PendingRequest(), 100);
    EXPECT_TRUE(prompter.asked.isEmpty());
    window.TimeoutTick();
    EXPECT_EQ(settings.PendingRequest(), 0);
    ASSERT_EQ(prompter.asked.size(), 1);
    // The time-out raises a single error dialog with the fixed text, titled like the window.
    EXPECT_EQ(prompter.asked[0].text, "Communication Error.\nError: The System is not responding.\n\n"
                                      "Please check the USB connection to the System\n"
                                      "and ensure that the System is operating.");
    EXPECT_EQ(prompter.asked[0].title, window.windowTitle());
    // Exactly one status text is emitted, carrying the error codes shown.
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), "Communication Error (ErrSr: 300, ErrNr: 1000)");
    // After the time-out only the Device menu is usable, with Setup and Auto Tuning off.
    expectControls("partly");

    // Only a read is left, and a good one brings everything back.
    action("mnuDeviceSettingsRd")->trigger();
    settle();
    expectControls("enabled");
}

TEST_F(SettingsWindowTest, WithoutAConnectionTheTimeOutDoesNotRun)
{
    // The window is shown without a completed read. A read is started under NoAnswer, and then the
    // link is disconnected.
    window.show();
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::NoAnswer);
    settings.SettingsReadAll();
    ASSERT_EQ(sim.Disconnect(), 0);
    settle();
    for (int i = 0; i < 60; ++i)
        window.TimeoutTick();
    // Without a connection the ticks leave the counter at 0 and raise no dialog.
    EXPECT_EQ(settings.timeoutCounter(), 0);
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(SettingsWindowTest, AnErrorOfTheRequestEndsItAndLeavesOnlyARead)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::CommunicationError);
    // The edit on page 0 goes out as request 1, and the injected error ends it during settle(),
    // leaving only the Device menu usable.
    window.grid(0)->commitEdit("Search Coil Polarity", "Reversed");
    EXPECT_EQ(settings.PendingRequest(), 1);
    settle();
    EXPECT_EQ(settings.PendingRequest(), 0);
    expectControls("partly");
}

TEST_F(SettingsWindowTest, AnErrorOfAnotherRequestEndsTheLoadWithoutEnablingTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::NoAnswer);
    // Loading user memory 0 is pending as request 101.
    action("mnuDeviceLoadFromUserMemory_0")->trigger();
    EXPECT_EQ(settings.PendingRequest(), 101);
    // An error reported for request 100 still ends the pending load at once, without any event
    // processing.
    emit sim.CommunicationError(100, SimulatedSystem::kErrTransfer);
    EXPECT_EQ(settings.PendingRequest(), 0);
    // Pages, File, Options, Setup and tuning stay disabled; a read can still be started.
    expectControls("partly");

    // The load's own completion, arriving late, finds nothing to complete.
    emit sim.SettingsLoadedFromMemory(0);
    expectControls("partly");
}

TEST_F(SettingsWindowTest, CriticalItemsCannotBeEditedWhileLocked)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    // With the lock on, as built, phase correction values and field signal polarity are read-only,
    // while the magnitude stays editable.
    EXPECT_TRUE(window.grid(0)->isItemReadOnly("Phase Correction Value X"));
    EXPECT_TRUE(window.grid(8)->isItemReadOnly("Field Signal Polarity Y"));
    EXPECT_FALSE(window.grid(8)->isItemReadOnly("Field Signals Magnitude"));
    // A commit to a locked item sends nothing, and the read value 620 stays.
    window.grid(0)->commitEdit("Phase Correction Value X", "100");
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_EQ(window.grid(0)->value("Phase Correction Value X"), "620");

    // Triggering the checked action unlocks, and the model's lock flag follows.
    action("mnuOptionsLockCriticalSettings")->trigger();
    EXPECT_FALSE(settings.lockCriticalSettings());
    for (int page = 0; page < 8; ++page)
        EXPECT_FALSE(window.grid(page)->isItemReadOnly("Phase Correction Mode")) << page;
    // Unlocked, the critical items on every channel page and on page 8 become editable, but
    // "Display Board Revision" stays read-only.
    EXPECT_FALSE(window.grid(8)->isItemReadOnly("Field Signal Value Z2"));
    EXPECT_TRUE(window.grid(8)->isItemReadOnly("Display Board Revision"));
    window.grid(0)->commitEdit("Phase Correction Value X", "100");
    // The same edit now goes out as request 1 and reaches the store at once.
    EXPECT_EQ(settings.PendingRequest(), 1);
    EXPECT_EQ(sim.settingsStore().channel(0).PhaseCorrectionValue[0], 100);
    settle();

    // Locking again makes critical items read-only on every page, including pages not touched
    // before.
    action("mnuOptionsLockCriticalSettings")->trigger();
    EXPECT_TRUE(window.grid(5)->isItemReadOnly("Phase Correction Value Z"));
    EXPECT_TRUE(window.grid(8)->isItemReadOnly("Field Signal Phasing X2"));
}

TEST_F(SettingsWindowTest, StatusButtonsAskForTheStatusWindow)
{
    // An immediately invoked lambda builds the information record with SystemStatus 3.
    sim.settingsStore().setInformation([] {
        SystemInformation info = SimulatedSettings::defaultInformation();
        info.SystemStatus = 3;
        return info;
    }());
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    QSignalSpy requested(&window, &SettingsWindow::statusInformationRequested);
    // The "Preamplifier Status" button requests tab 1 and the "System Status" button requests tab
    // 0.
    window.grid(8)->pressButton("Preamplifier Status");
    window.grid(8)->pressButton("System Status");
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested.at(0).at(0).toInt(), 1);
    EXPECT_EQ(requested.at(1).at(0).toInt(), 0);
    EXPECT_EQ(settings.statusWord("System Status"), 3);
    // The status text itself cannot be changed.
    window.grid(8)->commitEdit("System Status", "0");
    EXPECT_EQ(window.grid(8)->value("System Status"), "3");
    EXPECT_EQ(settings.PendingRequest(), 0);
}

// The status items show what the System reported and cannot be typed into;
// only their "..." button acts.
struct StatusItemCase {
    // Caption of the status item on page 8.
    const char* caption;
    // Index that the item's button is expected to pass with statusInformationRequested.
    int tab;
};

// The fixture combined with a StatusItemCase parameter.
class SettingsWindowStatusItem : public SettingsWindowTest, public ::testing::WithParamInterface<StatusItemCase> {};

TEST_P(SettingsWindowStatusItem, IsNeverEditableButItsButtonActs)
{
    const StatusItemCase& tc = GetParam();
    const QString caption = QString::fromLatin1(tc.caption);
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    // Makes the generic page current before one of its items is selected.
    window.findChild<QTabWidget*>("SmartTab1")->setCurrentIndex(8);
    PropertyGrid* generic = window.grid(8);
    const QString shown = generic->value(caption);

    EXPECT_TRUE(generic->isItemReadOnly(caption));
    ASSERT_TRUE(generic->selectItem(caption));
    // Objects deleted with deleteLater remain children until deferred deletes run; flushing them
    // keeps findChild from finding an editor that is about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* edit = generic->findChild<QLineEdit*>("valueEdit");
    auto* button = generic->findChild<QToolButton*>("itemButton");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(button->isEnabled());

    QSignalSpy requested(&window, &SettingsWindow::statusInformationRequested);
    button->click();
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toInt(), tc.tab);

    // A commit made directly on the grid, past the read-only editor, leaves the value, the pending
    // request and the prompter untouched.
    generic->commitEdit(caption, "12");
    EXPECT_EQ(generic->value(caption), shown);
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_TRUE(prompter.asked.isEmpty());
}

// The name generator turns the tab index into the test names "system" and "preamplifier".
INSTANTIATE_TEST_SUITE_P(Cases, SettingsWindowStatusItem,
                         ::testing::Values(StatusItemCase{"System Status", 0}, StatusItemCase{"Preamplifier Status", 1}),
                         [](const auto& info) { return std::string(info.param.tab == 0 ? "system" : "preamplifier"); });

TEST_F(SettingsWindowTest, ClosingHidesTheWindowUnlessARequestIsOutstanding)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::NoAnswer);
    // The read stays unanswered, so the close is refused and the window stays visible.
    settings.SettingsReadAll();
    window.close();
    EXPECT_TRUE(window.isVisible());
    // An error for request 100 ends the read; after that, closing hides the window.
    emit sim.CommunicationError(100, 9);
    window.close();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SettingsWindowTest, AutomaticTuningCommandIsPassedOn)
{
    QSignalSpy tuning(&window, &SettingsWindow::autoTuningRequested);
    // The Auto Tuning action only emits autoTuningRequested; no read is needed first.
    action("mnuDeviceAutoTuning")->trigger();
    EXPECT_EQ(tuning.count(), 1);
}

TEST_F(SettingsWindowTest, WhileAValueIsTypedNothingElseCanBeStarted)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    PropertyGrid* grid = window.grid(3);
    // On a locked item, editBegins leaves the controls as they were.
    emit grid->editBegins("Phase Correction Value Y");  // locked: no edit happens
    expectControls("enabled");

    // While a value is typed, menus and tabs are disabled but the model is not busy.
    emit grid->editBegins("Preamplifier Gain");
    EXPECT_FALSE(menuEnabled("mnuFile"));
    EXPECT_FALSE(menuEnabled("mnuDevice"));
    EXPECT_FALSE(menuEnabled("mnuOptions"));
    EXPECT_FALSE(tabsEnabled());
    EXPECT_FALSE(settings.busy());
    emit grid->editEnds("Preamplifier Gain");
    expectControls("enabled");

    // An edit that sends its page ends with the window waiting for the echo.
    emit grid->editBegins("Offset Correction Mode");
    // The commit falls inside the edit, so once the edit ends the window is waiting for the echo
    // rather than re-enabled.
    grid->commitEdit("Offset Correction Mode", "Enabled");
    emit grid->editEnds("Offset Correction Mode");
    expectControls("waiting");
    settle();
    expectControls("enabled");
}

TEST_F(SettingsWindowTest, ConnectReadsAndDisconnectEndsTheRequestAndHides)
{
    // systemConnected sets the title and starts the read (request 100).
    settings.systemConnected(kName);
    EXPECT_TRUE(window.windowTitle().endsWith(" - Settings of System " + kName));
    EXPECT_EQ(settings.PendingRequest(), 100);
    settle();
    EXPECT_EQ(readsCompleted, 1);

    window.show();
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::NoAnswer);
    settings.setPageValues(0, {{"Preamplifier Gain", "20"}});
    settings.sendAllPages();
    // Disconnecting while the transfer is unanswered hides the window and clears both the request
    // and the transfer.
    settings.systemDisconnected();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_EQ(settings.SetupTransferActive(), 0);

    // The next connection's read makes the window usable again.
    ASSERT_EQ(sim.Disconnect(), 0);
    ASSERT_EQ(sim.Connect(kName), 0);
    settle();
    settings.systemConnected(kName);
    settle();
    EXPECT_EQ(readsCompleted, 2);
    expectControls("enabled");
}

// A window made when the settings were already read, unlocked and left with
// only a read after a failed request shows what the window open all along shows.
TEST_F(SettingsWindowTest, AWindowMadeLaterShowsWhatTheWindowOpenAllAlongShows)
{
    ASSERT_NO_FATAL_FAILURE(readAndShow());
    // The lock is taken off, and then a failed edit leaves only a read available.
    action("mnuOptionsLockCriticalSettings")->trigger();
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::CommunicationError);
    window.grid(0)->commitEdit("Search Coil Polarity", "Reversed");
    settle();
    expectControls("partly");
    settings.setSystemName(kName);

    // A second window on the same model must match the first in its title, each page's categories,
    // the enabled and checked state of the listed actions, and its tab bar.
    SettingsWindow later(settings, prompter);
    EXPECT_EQ(later.windowTitle(), window.windowTitle());
    for (int page = 0; page < 9; ++page)
        EXPECT_EQ(later.grid(page)->categories(), window.grid(page)->categories()) << page;
    for (const char* name : {"mnuFile", "mnuDevice", "mnuOptions", "mnuDeviceSetup", "mnuDeviceAutoTuning",
                             "mnuOptionsLockCriticalSettings"}) {
        auto* shown = later.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_EQ(shown->isEnabled(), action(name)->isEnabled()) << name;
        EXPECT_EQ(shown->isChecked(), action(name)->isChecked()) << name;
    }
    EXPECT_EQ(later.findChild<QTabWidget*>("SmartTab1")->tabBar()->isEnabled(), tabsEnabled());
}
