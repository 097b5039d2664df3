// The automatic tuning without any window: what Start sends, the progress the
// System reports (also for a tuning it starts by itself), the tuning's own
// errors, and what opening the window does to an ended tuning.
#include "settings/autotuning.h"

#include "link/simulatedsystem.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace zl604;

namespace {

// Automatic streaming is off, so only what a test drives reaches the tuning. With the confirm
// delay at -1, the first test confirms the start itself through confirm(). The long run duration
// keeps a started tuning running during the checks.
class AutoTuningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.setAutoStream(false);
        sim.tuning().setConfirmDelay(-1);
        sim.tuning().setRunDuration(60000);
        ASSERT_EQ(sim.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
        QCoreApplication::processEvents();
    }
    // Five rounds of event processing, each with a 1 ms wait, let the queued signals of the
    // simulated System reach AutoTuning before the test checks it.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(1);
        }
    }

    SimulatedSystem sim;
    // It is declared after sim, so it is built after the System it takes by reference and
    // destroyed before it.
    AutoTuning tuning{sim};
};

} // namespace

TEST_F(AutoTuningTest, StartSendsTheChosenModeAndSelectionAndWaits)
{
    tuning.setMode(3);
    tuning.setChannelSelection(8);
    // Both invalid choices are ignored, so mode 3 and selection 8 stay chosen; after the start
    // AutoTuning shows Waiting with its controls disabled until the System confirms.
    tuning.setMode(4);              // no such mode: the choice stays
    tuning.setChannelSelection(-1);
    tuning.start();
    EXPECT_EQ(tuning.status(), AutoTuning::Status::Waiting);
    EXPECT_EQ(tuning.statusText(), QString::fromLatin1(kAutoTuneWaitingText));
    EXPECT_FALSE(tuning.controlsEnabled());
    EXPECT_EQ(sim.tuning().mode(), 4);
    EXPECT_EQ(sim.tuning().channelSelection(), 8);

    ASSERT_TRUE(sim.tuning().confirm());
    settle();
    EXPECT_TRUE(tuning.tuningRuns());
    EXPECT_EQ(tuning.mode(), 3);
    EXPECT_EQ(tuning.channelSelection(), 8);
}

TEST_F(AutoTuningTest, ATuningTheSystemStartsIsFollowedWithoutAWindow)
{
    QSignalSpy changed(&tuning, &AutoTuning::changed);
    // The System starts the tuning on its own side. AutoTuning still follows it from the System's
    // signals and takes the mode and channel selection the System reports.
    ASSERT_EQ(sim.tuning().startOnSystem(5, 2), 0);
    settle();
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(tuning.tuningRuns());
    EXPECT_EQ(tuning.statusText(), QString::fromLatin1(kAutoTuneRunningText));
    EXPECT_EQ(tuning.mode(), 1);
    EXPECT_EQ(tuning.channelSelection(), 5);
    EXPECT_FALSE(tuning.controlsEnabled());

    tuning.setIdleUnlessRunning();
    EXPECT_TRUE(tuning.tuningRuns()) << "opening the window keeps a running tuning";
    // Only an error from source 200 ends the tuning, returning it to Idle with its controls
    // enabled; an error from source 100 leaves it running.
    emit sim.CommunicationError(100, 3);
    EXPECT_TRUE(tuning.tuningRuns()) << "an error of the settings is not the tuning's";
    emit sim.CommunicationError(200, 3);
    EXPECT_EQ(tuning.status(), AutoTuning::Status::Idle);
    EXPECT_TRUE(tuning.controlsEnabled());
}

TEST_F(AutoTuningTest, StatesOfTheSystem)
{
    // The cases run in order on the same object, so each state replaces the status the one before
    // set: 6 and 8 give NotStarted, 7 gives Idle, and the rest give Running.
    const struct {
        long state;
        AutoTuning::Status status;
    } cases[] = {
        {3, AutoTuning::Status::Running},    {0, AutoTuning::Status::Running},
        {5, AutoTuning::Status::Running},    {6, AutoTuning::Status::NotStarted},
        {8, AutoTuning::Status::NotStarted}, {1, AutoTuning::Status::Running},
        {7, AutoTuning::Status::Idle},
    };
    for (const auto& c : cases) {
        tuning.autoTuneStatus(2, c.state);
        EXPECT_EQ(tuning.status(), c.status) << c.state;
    }
    // After a Not started status, opening the window resets the text to the idle text.
    tuning.autoTuneStatus(0, 6);
    tuning.setIdleUnlessRunning();
    EXPECT_EQ(tuning.statusText(), QString::fromLatin1(kAutoTuneIdleText)) << "opened again after Not started";
}
