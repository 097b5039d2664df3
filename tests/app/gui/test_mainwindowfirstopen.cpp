// The main window's other windows opened for the first time after the work
// they show was done without them: the settings window after the System's
// settings answers, the status and tuning windows after the System reported,
// the properties window during a capture and after a drift measurement, the
// chart windows from a finished measurement. Each shows what it would have
// shown had it been open all along.
#include "mainwindowfixture.h"
#include "qtprinters.h"

#include "charts/gui/driftchartswindow.h"
#include "core/numberforms.h"
#include "properties/gui/propertieswindow.h"
#include "properties/gui/propertygrid.h"
#include "settings/devicesettings.h"
#include "settings/gui/settingswindow.h"
#include "settings/gui/statusinfowindow.h"
#include "views/plotmenu.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

using namespace zl604;

namespace {

// Each helper below triggers the real menu action and then waits or looks the new window up by its
// object name.
class MainWindowFirstOpenTest : public zl604::testing::MainWindowFixture {
protected:
    MainWindowFirstOpenTest() : MainWindowFixture(QStringLiteral(ZL604_SOURCE_DIR "/resources")) {}

    // Connected, and the read that follows the connect answered.
    void connectAndRead()
    {
        ASSERT_NO_FATAL_FAILURE(connectSystem());
        // Settings becomes enabled only once the read after the connect has answered. The wait is
        // limited to 1 second.
        ASSERT_TRUE(QTest::qWaitFor([this] { return action("Settings")->isEnabled(); }, 1000));
    }
    // The window is made by the command that shows it, not before.
    template <typename T> T* openedBy(const char* command, const char* name)
    {
        // Fails if the window exists before its command, which would let the test pass without
        // checking a first open.
        EXPECT_EQ(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name << " made before";
        action(command)->trigger();
        T* opened = child<T>(QString::fromLatin1(name));
        EXPECT_TRUE(opened != nullptr && opened->isVisible()) << name;
        return opened;
    }
};

TEST_F(MainWindowFirstOpenTest, TheSettingsWindowShowsEveryAnswerThatArrivedBeforeIt)
{
    // Written into the System's store before the connect, so it arrives through the read that
    // follows. Index 3 is Channel 4.
    ChannelSettingsRecord channel4 = SimulatedSettings::factoryChannel();
    channel4.PreamplifierGain = 40;
    system.settingsStore().writeChannel(3, channel4);
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    // A later answer of the System, while the window was never open.
    ChannelSettingsRecord channel6 = SimulatedSettings::factoryChannel();
    channel6.PreamplifierGain = 12;
    // Emitted directly, as an answer that comes after the read and never passes through the store.
    emit system.ChannelSettingsReceived(5, channel6);

    auto* settings = openedBy<SettingsWindow>("Settings", "frmSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->windowTitle().endsWith(QStringLiteral(" - Settings of System ") +
                                                 QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)));
    // Grid index = zero-based Channel, so grid(3) shows the 40 and grid(5) the 12.
    EXPECT_EQ(settings->grid(3)->value(QStringLiteral("Preamplifier Gain")), QStringLiteral("40"));
    EXPECT_EQ(settings->grid(5)->value(QStringLiteral("Preamplifier Gain")), QStringLiteral("12"));
    // Channel 1 was never written and shows the store's own value.
    EXPECT_EQ(settings->grid(0)->value(QStringLiteral("Preamplifier Gain")), QStringLiteral("31"));
    // Page 8 comes after the eight Channel pages and holds the System-wide settings.
    EXPECT_EQ(settings->grid(8)->value(QStringLiteral("Field Signals Magnitude")), QStringLiteral("100 %"));
    // Each of the nine pages is checked. No item may keep the "?" it shows before an answer.
    for (int page = 0; page < 9; ++page)
        for (const GridCategory& category : settings->grid(page)->categories())
            for (const GridItem& item : category.items)
                EXPECT_NE(item.value, QStringLiteral("?")) << page << " " << item.caption.toStdString();
    // Nothing outstanding: every control usable, the critical settings locked.
    EXPECT_FALSE(settings->settings().busy());
    EXPECT_TRUE(settings->findChild<QTabWidget*>(QStringLiteral("SmartTab1"))->tabBar()->isEnabled());
    for (const char* menu : {"mnuFile", "mnuDevice", "mnuOptions", "mnuDeviceSetup", "mnuDeviceAutoTuning"})
        EXPECT_TRUE(settings->findChild<QAction*>(QString::fromLatin1(menu))->isEnabled()) << menu;
    // The lock is on by default, which is why the phase correction item is read-only.
    EXPECT_TRUE(settings->findChild<QAction*>(QStringLiteral("mnuOptionsLockCriticalSettings"))->isChecked());
    EXPECT_TRUE(settings->grid(0)->isItemReadOnly(QStringLiteral("Phase Correction Value X")));
}

TEST_F(MainWindowFirstOpenTest, TheStatusWindowShowsTheStatusWordsOfTheLastAnswer)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    GenericSettingsRecord generic = SimulatedSettings::factoryGeneric();
    generic.Information.SystemStatus = 5;
    generic.Information.PreamplifierStatus = 2;
    // Status words 5 and 2 arrive before the settings window exists.
    emit system.GenericSettingsReceived(generic);

    auto* settings = openedBy<SettingsWindow>("Settings", "frmSettings");
    ASSERT_NE(settings, nullptr);
    // The status window is made only by the button press below.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("frmSettingsStatusInfo")), nullptr);
    settings->grid(8)->pressButton(QStringLiteral("Preamplifier Status"));
    auto* status = child<StatusInfoWindow>(QStringLiteral("frmSettingsStatusInfo"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    // Pressing "Preamplifier Status" selects the Preamplifier tab.
    EXPECT_EQ(status->currentTab(), StatusWord::Preamplifier);
    // As a window given the two words directly shows them.
    StatusInfoWindow expected;
    expected.RefreshStatusInfo(5, 2);
    for (const char* summary : {"txtStatusActual_0", "txtStatusActual_1"}) {
        const QString name = QString::fromLatin1(summary);
        EXPECT_EQ(status->findChild<QLineEdit*>(name)->text(), expected.findChild<QLineEdit*>(name)->text()) << summary;
    }
}

// A tuning the System starts by itself brings the settings window and, once it
// is active, the tuning window with the tuning's mode and Channel.
TEST_F(MainWindowFirstOpenTest, ATuningStartedByTheSystemShowsInTheTuningWindow)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    // startEnabled starts true and shown false, so a reader that never ran fails the checks
    // instead of passing by default.
    struct Seen {
        bool shown = false;
        QString status;
        int mode = -1;
        int channel = -1;
        bool startEnabled = true;
    } seen;
    // The tuning window is modal: it is read, and the tuning ended, from inside.
    QTimer reader;
    // The modal window's own event loop blocks the test, so this timer, which runs inside that
    // loop, reads the window every 20 ms.
    reader.setInterval(20);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* tuning = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Other modal widgets are ignored until the tuning window is the active one.
        if (tuning == nullptr || tuning->objectName() != QLatin1String("frmSettingsAutoTune"))
            return;
        // Stopped first so that the window is read once, even while close() below spins events.
        reader.stop();
        seen = {true, tuning->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
                tuning->findChild<QComboBox*>(QStringLiteral("cboMode"))->currentIndex(),
                tuning->findChild<QComboBox*>(QStringLiteral("cboAffectedChannel"))->currentIndex(),
                tuning->findChild<QAction*>(QStringLiteral("Start"))->isEnabled()};
        // Status 7 ends the tuning before close(), since a running tuning keeps its window open.
        emit system.AutoTuneStatus(3, 7);  // the tuning has ended
        tuning->close();
    });
    reader.start();
    emit system.AutoTuneStatus(3, 2);  // Offset Correction XYZ of Channel 4 runs
    auto* settings = child<SettingsWindow>(QStringLiteral("frmSettings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    // Activating the settings window is what brings up the tuning window.
    settings->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.shown; }, 3000));
    EXPECT_EQ(seen.status, QStringLiteral("Running Automatic Tuning. Please wait ..."));
    // Mode index 1 and Channel index 3 follow from AutoTuneStatus(3, 2).
    EXPECT_EQ(seen.mode, 1);
    EXPECT_EQ(seen.channel, 3);
    EXPECT_FALSE(seen.startEnabled);
}

TEST_F(MainWindowFirstOpenTest, ThePropertiesWindowOpenedDuringACaptureKeepsTheCapturePageLocked)
{
    // A file name is set before the connect so that CaptureData can start without asking. A
    // refusal's text is printed if it does not start.
    props.Capture.Filename = dir.filePath(QStringLiteral("run.dat"));
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    action("CaptureData")->trigger();
    ASSERT_TRUE(action("mnuDeviceCaptureData")->isChecked()) << prompter.asked.value(0).text.toStdString();

    auto* editor = openedBy<PropertiesWindow>("mnuOptionsProperties", "frmProperties");
    ASSERT_NE(editor, nullptr);
    // The Capture page is locked while the capture runs.
    EXPECT_TRUE(editor->capturePageReadOnly());
    EXPECT_TRUE(editor->grid(PageKind::Capture)->isReadOnly());
    action("CaptureData")->trigger();
    ASSERT_FALSE(action("mnuDeviceCaptureData")->isChecked());
    // Stopping the capture unlocks the page in the window that is already open.
    EXPECT_FALSE(editor->capturePageReadOnly());
}

TEST_F(MainWindowFirstOpenTest, ThePropertiesWindowOpenedAfterADriftMeasurementShowsItsMovedRanges)
{
    // Auto range is switched on for every Channel of drift range set 0.
    for (auto& channel : props.Drift.RangeAuto[0])
        channel = 1;
    showView(ViewMode::PlotDrift);
    list("cboDriftMeasDuration")->setCurrentIndex(0);  // slots of a second
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    action("StartStop")->trigger();
    ASSERT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked());
    // The first Channel's Trace A top, kept to prove below that auto range moved it.
    const double before = props.Drift.RangeMax[0][0][0];
    for (int slot = 0; slot < 4; ++slot) {
        // Each of the four slots advances the clock by 1000 ms and then streams 2 records into it.
        clock.advance(1000);
        ASSERT_NO_FATAL_FAILURE(stream(2));
    }
    action("mnuDispDriftMeasStartStop")->trigger();
    ASSERT_FALSE(action("mnuDispDriftMeasStartStop")->isChecked());
    ASSERT_NE(props.Drift.RangeMax[0][0][0], before) << "auto range moved the drift range";

    auto* editor = openedBy<PropertiesWindow>("mnuOptionsProperties", "frmProperties");
    ASSERT_NE(editor, nullptr);
    PropertyGrid* grid = editor->grid(PageKind::Drift, 0);
    for (int c = 0; c < kChannelCount; ++c) {
        const QString channel = QStringLiteral("Channel %1 Y-Axis ").arg(c + 1);
        // Each value is written with the mask from rangeFormat(0). [c][0] is Trace A's top and
        // [c][1] Trace B's bottom.
        EXPECT_EQ(grid->value(channel + QStringLiteral("Top Trace A")),
                  forms::formatMask(props.Drift.RangeMax[0][c][0], rangeFormat(0)))
            << c;
        EXPECT_EQ(grid->value(channel + QStringLiteral("Bot Trace B")),
                  forms::formatMask(props.Drift.RangeMin[0][c][1], rangeFormat(0)))
            << c;
    }
}

TEST_F(MainWindowFirstOpenTest, TheDriftChartsWindowOpensWithTheMeasurementThatCompleted)
{
    showView(ViewMode::PlotDrift);
    list("cboDriftMeasDuration")->setCurrentIndex(0);
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("frmDriftCharts")), nullptr);
    action("StartStop")->trigger();
    // At most 62 slots of a second. The loop stops as soon as the measurement ends by itself.
    for (int slot = 0; slot <= 61 && action("mnuDispDriftMeasStartStop")->isChecked(); ++slot) {
        clock.advance(1000);
        ASSERT_NO_FATAL_FAILURE(stream(1));
    }
    // Lets queued events deliver the end of the measurement and the opening of the charts window.
    QCoreApplication::processEvents();
    ASSERT_FALSE(action("mnuDispDriftMeasStartStop")->isChecked());

    auto* charts = child<DriftChartsWindow>(QStringLiteral("frmDriftCharts"));
    ASSERT_NE(charts, nullptr);
    EXPECT_TRUE(charts->isVisible());
    EXPECT_TRUE(charts->isDirty()) << "a new, unsaved set";
    // Every chart has points in its first series.
    for (const DriftChart& chart : charts->charts().charts)
        EXPECT_FALSE(chart.series[0].points.empty()) << chart.title.toStdString();
}

} // namespace
