// The device settings without any window: the System's answers fill the pages,
// an entry is checked, taken and sent, the time-out runs only while the
// settings are shown, and a disconnect ends what was outstanding.
#include "settings/devicesettings.h"

#include "link/simulatedsystem.h"
#include "settings/parametertable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

using namespace zl604;

namespace {

// The fixture connects to a simulated System with automatic streaming off, so only the requests
// the test makes are answered.
class DeviceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.setAutoStream(false);
        ASSERT_EQ(sim.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
        settle();
    }
    // Twenty rounds of event processing let the queued answers of the simulated System arrive
    // before a test checks them.
    static void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    SimulatedSystem sim;
    // It is declared after sim, so it is built after the System it takes by reference and
    // destroyed before it.
    DeviceSettings settings{sim};
};

} // namespace

TEST_F(DeviceSettingsTest, TheAnswersFillEveryPage)
{
    // The stored gain of channel index 3 changes before any read; the page keeps showing "?" until
    // the System's answer arrives.
    ChannelSettingsRecord channel4 = SimulatedSettings::factoryChannel();
    channel4.PreamplifierGain = 40;
    sim.settingsStore().writeChannel(3, channel4);
    EXPECT_EQ(settings.value(3, QStringLiteral("Preamplifier Gain")), QStringLiteral("?")) << "not read yet";

    QSignalSpy pages(&settings, &DeviceSettings::pageChanged);
    QSignalSpy completed(&settings, &DeviceSettings::readCompleted);
    // systemConnected stores the name and starts a read of everything at once, so kReadAll is
    // outstanding even before any event is processed.
    settings.systemConnected(QStringLiteral("ZL604 A"));
    EXPECT_EQ(settings.systemName(), QStringLiteral("ZL604 A"));
    EXPECT_EQ(settings.PendingRequest(), request::kReadAll);
    settle();
    EXPECT_EQ(completed.count(), 1);
    // A complete read emits one pageChanged per page and one readCompleted. It then leaves no "?"
    // on any page and enables all controls.
    EXPECT_EQ(pages.count(), kSettingsPageCount);
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_EQ(settings.value(3, QStringLiteral("Preamplifier Gain")), QStringLiteral("40"));
    for (int page = 0; page < kSettingsPageCount; ++page)
        for (const SettingValue& v : settings.pageValues(page))
            EXPECT_NE(v.text, QStringLiteral("?")) << page << " " << v.caption.toStdString();
    EXPECT_EQ(settings.controls(), DeviceSettings::Controls::Enabled);
}

TEST_F(DeviceSettingsTest, AnEntryIsCheckedTakenAndSent)
{
    settings.requestReadAll();
    settle();
    // The cases run in order on one object, and each is settled so that no request is outstanding
    // before the next. An accepted entry is rounded ("12.6" becomes 13) and leaves a request
    // outstanding. A refused entry keeps the value already shown and gives a message, except for
    // an unknown caption, which shows an empty text and no message.
    const struct {
        int page;
        const char* caption;
        const char* entered;
        bool accepted;
        const char* shown;       // the item's text afterwards
        qint16 pending;          // the request it leaves outstanding
        bool message;            // a refusal says why
    } cases[] = {
        {1, "Preamplifier Gain", "12.6", true, "13", request::kReadAll, false},  // a read of everything follows
        {2, "Low Pass Filter ", "Bessel 50 Hz", true, "Bessel 50 Hz", 3, false},
        {8, "Contrast", "30 %", true, "30 %", request::kGenericWrite, false},
        {0, "Preamplifier Gain", "0", false, "31", 0, true},
        {5, "Offset Correction Value Y", "12a", false, "0", 0, true},
        {0, "No Such Item", "1", false, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const SettingVerdict verdict =
            settings.enter(c.page, QString::fromLatin1(c.caption), QString::fromLatin1(c.entered));
        EXPECT_EQ(verdict.accepted, c.accepted);
        EXPECT_EQ(!verdict.message.isEmpty(), c.message);
        EXPECT_EQ(settings.value(c.page, QString::fromLatin1(c.caption)), QString::fromLatin1(c.shown));
        EXPECT_EQ(settings.PendingRequest(), c.pending);
        // busy() is true exactly when the entry was accepted and a request went out.
        EXPECT_EQ(settings.busy(), c.accepted);
        settle();
        EXPECT_EQ(settings.PendingRequest(), 0);
    }
    // The sent entries reach the store: gain 13 on channel 1, "Bessel 50 Hz" as filter code 3 on
    // channel 2, and "30 %" as Contrast code 2, counting from "10 %" at code 0.
    EXPECT_EQ(sim.settingsStore().channel(1).PreamplifierGain, 13);
    EXPECT_EQ(sim.settingsStore().channel(2).LowPassFilter, 3);
    EXPECT_EQ(sim.settingsStore().generic().Contrast, 2);
}

TEST_F(DeviceSettingsTest, TheTimeOutRunsOnlyWhileTheSettingsAreShown)
{
    QSignalSpy status(&settings, &DeviceSettings::connectionStatusText);
    // With this fault the System never answers, so only the time-out can end the read.
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::NoAnswer);
    settings.SettingsReadAll();
    settle();
    // While the settings are not shown, ticks never expire the request, even after twice the
    // limit.
    for (int i = 0; i < 2 * SettingsTransfer::kTimeoutTicks; ++i)
        EXPECT_FALSE(settings.timeoutTick(false));
    EXPECT_EQ(settings.PendingRequest(), request::kReadAll);

    // While shown, the first kTimeoutTicks - 1 ticks return false and the last returns true. The
    // expiry clears the request, enables the controls only partly and reports a single status
    // text.
    for (int i = 1; i < SettingsTransfer::kTimeoutTicks; ++i)
        EXPECT_FALSE(settings.timeoutTick(true));
    EXPECT_TRUE(settings.timeoutTick(true));
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_EQ(settings.controls(), DeviceSettings::Controls::Partly);
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("Communication Error (ErrSr: 300, ErrNr: 1000)"));
}

TEST_F(DeviceSettingsTest, ADisconnectEndsTheRequestAndTheSetupTransfer)
{
    // sendAllPages starts the setup transfer with request 1 as its first page write; the fault
    // keeps that request outstanding.
    sim.injectSettingsFault(SimulatedSystem::SettingsFault::NoAnswer);
    settings.sendAllPages();
    ASSERT_EQ(settings.SetupTransferActive(), 1);
    ASSERT_EQ(settings.PendingRequest(), 1);
    QSignalSpy disconnected(&settings, &DeviceSettings::disconnected);
    // A disconnect clears both the outstanding request and the setup transfer, and emits
    // disconnected once.
    settings.systemDisconnected();
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_EQ(settings.SetupTransferActive(), 0);
    EXPECT_EQ(disconnected.count(), 1);
}

TEST_F(DeviceSettingsTest, TheLockOfTheCriticalSettingsIsKeptAndSignalled)
{
    // The lock is on by default. Setting the value it already has emits nothing, and each real
    // change emits lockChanged once with the new value.
    EXPECT_TRUE(settings.lockCriticalSettings());
    QSignalSpy lock(&settings, &DeviceSettings::lockChanged);
    settings.setLockCriticalSettings(true);
    EXPECT_EQ(lock.count(), 0);
    settings.setLockCriticalSettings(false);
    ASSERT_EQ(lock.count(), 1);
    EXPECT_FALSE(lock.at(0).at(0).toBool());
    EXPECT_FALSE(settings.lockCriticalSettings());
}
