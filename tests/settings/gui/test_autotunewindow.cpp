// The automatic-tuning window over the tuning of the simulated System: what
// Start sends, the progress the System reports, the ignored states, the
// faults, the ticker and the refused close while a tuning runs.
#include "settings/gui/autotunewindow.h"

#include "core/versioninfo.h"
#include "link/simulatedsystem.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// The objects are built in declaration order: the simulated System first, then the tuning over it,
// then the window over the tuning. The window and tuning hold on to what they were built over, so
// this order must not change.
class AutoTuneWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Configures the simulated tuning before connecting. Each test gives the confirmation
        // itself with confirm(). With a run duration of 0, a confirmed tuning ends at once unless
        // the test sets a longer duration.
        sim.setAutoStream(false);
        sim.tuning().setConfirmDelay(-1);
        sim.tuning().setRunDuration(0);
        ASSERT_EQ(sim.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
        // Lets the events raised by Connect run before the window's children are looked up.
        QCoreApplication::processEvents();
        // Controls are found by their object names. If any is missing, the ASSERT below ends
        // SetUp, and gtest then skips the test body.
        mode = window.findChild<QComboBox*>(QStringLiteral("cboMode"));
        channel = window.findChild<QComboBox*>(QStringLiteral("cboAffectedChannel"));
        start = window.findChild<QAction*>(QStringLiteral("Start"));
        status = window.findChild<QLabel*>(QStringLiteral("lblStatus"));
        timer = window.findChild<QTimer*>(QStringLiteral("tmrAutoTune"));
        ASSERT_TRUE(mode && channel && start && status && timer);
    }

    // Five rounds of event processing with 1 ms waits, giving the simulated System's reports time
    // to reach the window before the test checks it.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(1);
        }
    }

    void expectControlsEnabled(bool enabled)
    {
        EXPECT_EQ(mode->isEnabled(), enabled);
        EXPECT_EQ(channel->isEnabled(), enabled);
        EXPECT_EQ(start->isEnabled(), enabled);
    }

    // The running display: running text, the three controls disabled, the combos showing the
    // reported mode and channel, and the ticker at 100 ms.
    void expectRunning(int modeIndex, int channelIndex)
    {
        EXPECT_EQ(status->text(), QStringLiteral("Running Automatic Tuning. Please wait ..."));
        EXPECT_TRUE(tuning.tuningRuns());
        expectControlsEnabled(false);
        EXPECT_EQ(mode->currentIndex(), modeIndex);
        EXPECT_EQ(channel->currentIndex(), channelIndex);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 100);
    }

    // The ended display: the given text, the controls usable again, and the ticker stopped.
    void expectEnded(const char* text)
    {
        EXPECT_EQ(status->text(), QString::fromLatin1(text));
        EXPECT_FALSE(tuning.tuningRuns());
        expectControlsEnabled(true);
        EXPECT_FALSE(timer->isActive());
    }

    SimulatedSystem sim;
    AutoTuning tuning{sim};
    AutoTuneWindow window{tuning};
    QComboBox* mode = nullptr;
    QComboBox* channel = nullptr;
    QAction* start = nullptr;
    QLabel* status = nullptr;
    QTimer* timer = nullptr;
};

// The fixed setup of the window: its names and title, four modes, eight channels plus "All
// Channels" at index 8, the Start action's "key" property, and the Idle state before anything is
// sent.
TEST_F(AutoTuneWindowTest, NamesListsAndIdleStart)
{
    EXPECT_EQ(window.objectName(), QStringLiteral("frmSettingsAutoTune"));
    EXPECT_EQ(window.windowTitle(), versionInfo().productName + QStringLiteral(" - Settings - Automatic Tuning"));
    ASSERT_EQ(mode->count(), 4);
    EXPECT_EQ(mode->itemText(0), QStringLiteral("Preamplifier Gain"));
    EXPECT_EQ(mode->itemText(3), QStringLiteral("Phase Correction XYZ"));
    ASSERT_EQ(channel->count(), 9);
    EXPECT_EQ(channel->itemText(0), QStringLiteral("Channel 1"));
    EXPECT_EQ(channel->itemText(7), QStringLiteral("Channel 8"));
    EXPECT_EQ(channel->itemText(8), QStringLiteral("All Channels"));
    EXPECT_EQ(start->property("key").toString(), QStringLiteral("Start"));
    EXPECT_NE(window.findChild<QObject*>(QStringLiteral("tbrStart")), nullptr);
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("picTicker")), nullptr);
    expectEnded("Idle");
}

// Start sends the chosen mode and selection and shows the waiting state: controls locked and the
// ticker at 500 ms. The numbers sent differ from the combo indexes: mode index 3 arrives as 4,
// while channel index 8 arrives as 8.
TEST_F(AutoTuneWindowTest, StartSendsModeAndSelectionThenFollowsTheSystem)
{
    mode->setCurrentIndex(3);      // Phase Correction XYZ
    channel->setCurrentIndex(8);   // All Channels
    start->trigger();

    EXPECT_EQ(status->text(), QStringLiteral("Waiting for confirmation... (press <Start> on the System)"));
    EXPECT_FALSE(tuning.tuningRuns());
    expectControlsEnabled(false);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_EQ(sim.tuning().phase(), SimulatedTuning::Phase::WaitingForConfirmation);
    EXPECT_EQ(sim.tuning().mode(), 4);
    EXPECT_EQ(sim.tuning().channelSelection(), 8);

    // The run is made long, so the tuning is still running when settle returns.
    sim.tuning().setRunDuration(60000);
    ASSERT_TRUE(sim.tuning().confirm());
    settle();
    expectRunning(3, 8);
}

// With the zero run duration set in SetUp, a confirmed tuning sends two status reports and then
// ends. The window returns to Idle and keeps the chosen mode and channel.
TEST_F(AutoTuneWindowTest, ATuningEndsIdleAndTheControlsComeBack)
{
    mode->setCurrentIndex(1);
    channel->setCurrentIndex(2);
    start->trigger();
    // The spy is made after Start, so it counts only the reports that follow it.
    QSignalSpy reported(&sim, &KvxZL604Comm::AutoTuneStatus);
    ASSERT_TRUE(sim.tuning().confirm());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.count() == 2; }, 1000));
    expectEnded("Idle");
    EXPECT_EQ(mode->currentIndex(), 1);
    EXPECT_EQ(channel->currentIndex(), 2);
}

// A tuning started on the System is shown in a window that never sent Start. startOnSystem(5, 2)
// appears as channel index 5 and mode index 1.
TEST_F(AutoTuneWindowTest, TuningStartedOnTheSystemTakesOverAnIdleWindow)
{
    sim.tuning().setRunDuration(60000);
    ASSERT_EQ(sim.tuning().startOnSystem(5, 2), 0);
    settle();
    expectRunning(1, 5);   // "Offset Correction XYZ", Channel 6
    EXPECT_EQ(mode->currentText(), QStringLiteral("Offset Correction XYZ"));
}

// The NotStarted fault ends with its own text, not Idle. setIdleUnlessRunning turns an ended
// window back to Idle.
TEST_F(AutoTuneWindowTest, NotStartedEndsWithItsOwnText)
{
    sim.tuning().setFault(SimulatedTuning::Fault::NotStarted);
    start->trigger();
    ASSERT_TRUE(sim.tuning().confirm());
    settle();
    expectEnded("Not started");

    // Opening the window again shows "Idle".
    tuning.setIdleUnlessRunning();
    EXPECT_EQ(status->text(), QStringLiteral("Idle"));
}

// The Error fault raises one CommunicationError with the code checked below, and the window then
// shows Idle.
TEST_F(AutoTuneWindowTest, AFailedTuningGoesBackToIdle)
{
    sim.tuning().setFault(SimulatedTuning::Fault::Error, 17);
    QSignalSpy errors(&sim, &KvxZL604Comm::CommunicationError);
    start->trigger();
    ASSERT_TRUE(sim.tuning().confirm());
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.count() == 1; }, 1000));
    EXPECT_EQ(errors.at(0).at(0).value<long>(), 200);
    expectEnded("Idle");
}

// Status reports are fed in directly. (4, 3) shows running with mode index 2 and channel index 4.
// While running, the listed states change nothing. State 6 ends the run with "Not started", and
// after that the listed states leave that ending in place.
TEST_F(AutoTuneWindowTest, OtherStatesChangeNothing)
{
    tuning.autoTuneStatus(4, 3);
    expectRunning(2, 4);
    for (long state : {0L, -1L, 5L, 8L, 100L}) {
        tuning.autoTuneStatus(0, state);
        expectRunning(2, 4);
    }
    tuning.autoTuneStatus(0, 6);
    expectEnded("Not started");
    for (long state : {0L, 5L, 8L}) {
        tuning.autoTuneStatus(1, state);
        expectEnded("Not started");
    }
}

// A first argument outside the 0 to 8 list, such as 9 or -1, keeps the current channel index 3,
// while the mode still follows the state.
TEST_F(AutoTuneWindowTest, ASelectionOutsideTheListKeepsTheChannel)
{
    channel->setCurrentIndex(3);
    tuning.autoTuneStatus(9, 1);
    expectRunning(0, 3);
    tuning.autoTuneStatus(-1, 2);
    expectRunning(1, 3);
}

// While a tuning runs, both close() and Escape are refused, and reopening keeps the running text.
// Once state 7 is reported, the window can be closed.
TEST_F(AutoTuneWindowTest, WhileRunningTheWindowCannotBeClosed)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    tuning.setIdleUnlessRunning();
    tuning.autoTuneStatus(0, 1);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    tuning.setIdleUnlessRunning();
    EXPECT_TRUE(tuning.tuningRuns());   // opening again keeps the running text

    tuning.autoTuneStatus(0, 7);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

// Closed while it waits for the confirmation, by the close box or Escape: the
// ticker stops, and opened again (as the settings window opens it) the window
// is idle with its controls usable. A confirmation given on the System later
// still shows the running tuning.
class AutoTuneWindowClosedWhileWaiting : public AutoTuneWindowTest, public ::testing::WithParamInterface<bool> {};

// The wait of 600 ms is longer than the 500 ms waiting interval. An unchanged tickerFrame
// therefore shows that the ticker really stopped. After reopening, a later confirmation still
// shows the run, with the default mode and channel indexes of 0.
TEST_P(AutoTuneWindowClosedWhileWaiting, StopsTheTickerAndReopensIdle)
{
    const bool byEscape = GetParam();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    start->trigger();
    ASSERT_TRUE(timer->isActive());
    if (byEscape)
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(timer->isActive());
    const int frame = window.tickerFrame();
    QTest::qWait(600);
    EXPECT_EQ(window.tickerFrame(), frame);

    tuning.setIdleUnlessRunning();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectEnded("Idle");

    sim.tuning().setRunDuration(60000);
    ASSERT_TRUE(sim.tuning().confirm());
    settle();
    expectRunning(0, 0);
}

// Names the two instances "closeBox" and "escape" in the test output.
INSTANTIATE_TEST_SUITE_P(Cases, AutoTuneWindowClosedWhileWaiting, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "escape" : "closeBox"); });

// The test's own timeout connection counts the same timeouts the window receives. After at least 9
// ticks, the frame must equal ticks % 8: for example, 9 ticks gives frame 1. After state 7, the
// frame holds for 250 ms, more than two 100 ms intervals.
TEST_F(AutoTuneWindowTest, TickerRunsThroughEightFramesAndWraps)
{
    int ticks = 0;
    QObject::connect(timer, &QTimer::timeout, &window, [&] { ++ticks; });
    tuning.autoTuneStatus(0, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 9; }, 5000));
    EXPECT_EQ(window.tickerFrame(), ticks % 8);
    tuning.autoTuneStatus(0, 7);
    const int frame = window.tickerFrame();
    QTest::qWait(250);
    EXPECT_EQ(window.tickerFrame(), frame);   // stopped
}

// A window made while the System's tuning runs shows it as the window open
// all along does, ticker included.
TEST_F(AutoTuneWindowTest, AWindowMadeDuringATuningShowsIt)
{
    // The window under test is built after the running status has already arrived. It must match
    // the fixture's window, which saw the status come in.
    tuning.autoTuneStatus(5, 3);
    AutoTuneWindow later(tuning);
    EXPECT_EQ(later.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), status->text());
    EXPECT_EQ(later.findChild<QComboBox*>(QStringLiteral("cboMode"))->currentIndex(), 2);
    EXPECT_EQ(later.findChild<QComboBox*>(QStringLiteral("cboAffectedChannel"))->currentIndex(), 5);
    EXPECT_FALSE(later.findChild<QAction*>(QStringLiteral("Start"))->isEnabled());
    auto* ticker = later.findChild<QTimer*>(QStringLiteral("tmrAutoTune"));
    EXPECT_TRUE(ticker->isActive());
    EXPECT_EQ(ticker->interval(), 100);
    expectRunning(2, 5);
}

} // namespace
