// The intake fed by the simulated System through the component's event, as the
// main window wires it.
#include "core/tickclock.h"
#include "link/simulatedsystem.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"

#include "nullintakeviews.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace zl604;

namespace {
// Counts text row updates per Channel and leaves every other hand-off to NullIntakeViews.
class CountingViews final : public zl604::testing::NullIntakeViews {
public:
    void textRowUpdate(int c) override { ++textUpdates[c]; }
    std::array<int, kChannelCount> textUpdates{};
};

class IntakeFromSystem : public ::testing::Test {
protected:
    IntakeFromSystem() : props(defaultDisplayProperties(QStringLiteral("/opt/zl604"))), intake(props, clock, views)
    {
        // With auto streaming off, records arrive only through pump, and the connection hands each
        // PacketsReceived to the intake as the main window does.
        system.setAutoStream(false);
        QObject::connect(&system, &KvxZL604Comm::PacketsReceived, [this](int) { intake.receivePackets(system); });
        EXPECT_EQ(system.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
    }
    ~IntakeFromSystem() override { (void)system.Disconnect(); }

    DisplayProperties props;
    ManualClock clock;
    CountingViews views;
    PacketIntake intake;
    SimulatedSystem system;
};
} // namespace

TEST_F(IntakeFromSystem, EveryRecordReachesTheTextView)
{
    intake.setRefreshRateText(50);
    QSignalSpy spy(&system, &KvxZL604Comm::PacketsReceived);
    ASSERT_TRUE(system.pump(100));
    // wait returns at the first signal; processEvents lets events still pending be handled before
    // the queue is checked.
    ASSERT_TRUE(spy.wait(1000));
    QCoreApplication::processEvents();
    EXPECT_EQ(system.queuedRecords(), 0);
    // pump(100) yields 800 records, 100 per Channel, so a text refresh of 50 gives each Channel
    // two row updates.
    EXPECT_DOUBLE_EQ(intake.measuringPacketCount(), 400.0) << "800 records, counted by halves";
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_EQ(views.textUpdates[c], 2) << "Channel " << c;
    EXPECT_GT(intake.textMin()[1][0][0], 1000.0f) << "Vector Length in the hundred-thousands";
}

TEST_F(IntakeFromSystem, HiddenMainWindowStillEmptiesTheQueue)
{
    // Even while hidden, the intake drains the queue, but it counts nothing and calls no view.
    intake.switches().mainWindowVisible = false;
    QSignalSpy spy(&system, &KvxZL604Comm::PacketsReceived);
    ASSERT_TRUE(system.pump(60));
    ASSERT_TRUE(spy.wait(1000));
    QCoreApplication::processEvents();
    EXPECT_EQ(system.queuedRecords(), 0);
    EXPECT_EQ(intake.measuringPacketCount(), 0.0);
    EXPECT_EQ(views.textUpdates[0], 0);
}

TEST_F(IntakeFromSystem, BadChannelRecordIsSkipped)
{
    // The bad record is counted as ignored, and Channel 0's good record in the same batch is still
    // accumulated.
    system.injectBadChannel();
    QSignalSpy spy(&system, &KvxZL604Comm::PacketsReceived);
    ASSERT_TRUE(system.pump(1));
    ASSERT_TRUE(spy.wait(1000));
    QCoreApplication::processEvents();
    EXPECT_EQ(intake.ignoredRecords(), 1);
    EXPECT_EQ(intake.textCount(0), 1);
}
