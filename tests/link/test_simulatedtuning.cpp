// The simulated System's automatic tuning as the program sees it: the status
// events of a tuning (running mode, end), the confirmation on the System, the
// injected faults and the refused requests.
#include "link/simulatedsystem.h"

#include "firmware/uploadframes.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using zl604::KvxZL604Comm;
using zl604::SimulatedSystem;
using zl604::SimulatedTuning;

namespace {

using Event = std::pair<long, long>;

// Each test starts from a fresh simulated System with streaming switched off, a confirm delay of
// -1 so that only the test's confirm() call moves a waiting tuning on, and a run length of 0 so
// that a confirmed run ends within settle(); tests that change these values do so after SetUp.
class SimulatedTuningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.setAutoStream(false);
        sim.tuning().setConfirmDelay(-1);   // the test presses <Start> on the System
        // A zero-length run makes the start and end events follow one another through timers
        // alone, with no wall-clock wait; WaitsForConfirmationThenRunsAndEnds raises this to 300
        // so that it can observe the Running phase between them.
        sim.tuning().setRunDuration(0);
    }

    // This helper uses ASSERT, so it can only abort itself; callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that a failed Connect also stops the test. processEvents delivers
    // whatever Connect queued before any spy is attached.
    void connectSim()
    {
        ASSERT_EQ(sim.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
        QCoreApplication::processEvents();
    }

    // Turns each captured emission into a pair of its first two arguments. For AutoTuneStatus this
    // is (channel selection, status) and for CommunicationError it is (source, error code), so a
    // tuning of 8 with mode 4 that ends reads {{8, 4}, {8, 7}}.
    static std::vector<Event> events(const QSignalSpy& spy)
    {
        std::vector<Event> out;
        for (const QList<QVariant>& args : spy)
            out.emplace_back(args.at(0).value<long>(), args.at(1).value<long>());
        return out;
    }

    // The program's request: channel selection first, then the mode, both
    // passed by reference as the component takes them.
    void request(long channelSelection, long mode) { sim.AutoTuneStart(channelSelection, mode); }

    // Lets every timer of a zero-length step run.
    static void settle()
    {
        // Five rounds of processEvents plus a 1 ms wait let timers that are started by other
        // zero-delay timers also fire, so a whole chain of start, run and end completes before the
        // test looks.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(1);
        }
    }

    SimulatedSystem sim;
};

// The status stays empty until confirm(). The first event repeats the requested mode 4 as its
// status, and after the 300 ms run the end arrives with status 7 while the channel selection 8
// stays the same.
TEST_F(SimulatedTuningTest, WaitsForConfirmationThenRunsAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy status(&sim, &KvxZL604Comm::AutoTuneStatus);
    QSignalSpy errors(&sim, &KvxZL604Comm::CommunicationError);
    sim.tuning().setRunDuration(300);

    request(8, 4);
    settle();
    EXPECT_EQ(status.count(), 0);   // nobody pressed <Start> on the System yet
    EXPECT_EQ(sim.tuning().phase(), SimulatedTuning::Phase::WaitingForConfirmation);

    // confirm() succeeds here because the request is waiting. The second call further down fails
    // because the tuning is then Running and no longer waiting.
    ASSERT_TRUE(sim.tuning().confirm());
    EXPECT_EQ(status.count(), 0);   // reported later, never inside the call
    // qWaitFor spins the event loop for at most 1000 ms. The start status is queued, which is why
    // the count was still 0 right after confirm().
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.count() >= 1; }, 1000));
    EXPECT_EQ(events(status), (std::vector<Event>{{8, 4}}));
    EXPECT_EQ(sim.tuning().phase(), SimulatedTuning::Phase::Running);
    EXPECT_FALSE(sim.tuning().confirm());

    // The 2000 ms bound leaves room for the 300 ms run that was set above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.count() == 2; }, 2000));
    EXPECT_EQ(events(status), (std::vector<Event>{{8, 4}, {8, 7}}));
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(sim.tuning().phase(), SimulatedTuning::Phase::Idle);
}

// The request names the Channel selection first and the mode second; a
// component that took them the other way round would tune the wrong thing.
struct RequestCase {
    const char* name;
    long channelSelection;
    long mode;
};

// Combines the shared fixture with one RequestCase per instance, so each case gets its own fresh
// SimulatedSystem.
class SimulatedTuningRequest : public SimulatedTuningTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SimulatedTuningRequest, TakesTheChannelSelectionThenTheMode)
{
    const RequestCase& tc = GetParam();
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy errors(&sim, &KvxZL604Comm::CommunicationError);
    request(tc.channelSelection, tc.mode);
    // The phase and the stored values are checked before settle(), so the request must be recorded
    // synchronously inside AutoTuneStart.
    ASSERT_EQ(sim.tuning().phase(), SimulatedTuning::Phase::WaitingForConfirmation);
    EXPECT_EQ(sim.tuning().channelSelection(), tc.channelSelection);
    EXPECT_EQ(sim.tuning().mode(), tc.mode);
    settle();
    EXPECT_EQ(errors.count(), 0);
}

// The name lambda turns each case's name into the test-name suffix, for example .../channel1Gain.
// The four cases use distinct pairs, so a swap of selection and mode shows up in at least one of
// them.
INSTANTIATE_TEST_SUITE_P(Cases, SimulatedTuningRequest,
                         ::testing::Values(RequestCase{"allChannelsPhase", 8, 4}, RequestCase{"channel1Gain", 0, 1},
                                           RequestCase{"channel4Offset", 3, 2}, RequestCase{"channel2Gain", 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A confirm delay of 0 lets the simulation confirm on its own, so no confirm() call is made and
// both events, {2, 1} and then {2, 7}, arrive through the event loop.
TEST_F(SimulatedTuningTest, ConfirmsByItselfAfterTheDelay)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy status(&sim, &KvxZL604Comm::AutoTuneStatus);
    sim.tuning().setConfirmDelay(0);
    request(2, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.count() == 2; }, 1000));
    EXPECT_EQ(events(status), (std::vector<Event>{{2, 1}, {2, 7}}));
}

TEST_F(SimulatedTuningTest, NotStartedReportsSixAndNothingElse)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy status(&sim, &KvxZL604Comm::AutoTuneStatus);
    QSignalSpy errors(&sim, &KvxZL604Comm::CommunicationError);
    // With NotStarted, a confirmed request reports status 6 as its only event: the requested mode
    // 2 is never reported, no error is raised, and the tuning returns to Idle.
    sim.tuning().setFault(SimulatedTuning::Fault::NotStarted);
    request(0, 2);
    ASSERT_TRUE(sim.tuning().confirm());
    settle();
    EXPECT_EQ(events(status), (std::vector<Event>{{0, 6}}));
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(sim.tuning().phase(), SimulatedTuning::Phase::Idle);
}

TEST_F(SimulatedTuningTest, FailedRunIsACommunicationErrorOfTheTuning)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy status(&sim, &KvxZL604Comm::AutoTuneStatus);
    QSignalSpy errors(&sim, &KvxZL604Comm::CommunicationError);
    // The Error fault carries its own code. The run reports its start, but in place of the end
    // status 7 the error arrives as CommunicationError with source kSourceAutoTune and code 1234.
    sim.tuning().setFault(SimulatedTuning::Fault::Error, 1234);
    request(5, 3);
    ASSERT_TRUE(sim.tuning().confirm());
    settle();
    EXPECT_EQ(events(status), (std::vector<Event>{{5, 3}}));   // it ran, but did not end
    EXPECT_EQ(events(errors), (std::vector<Event>{{SimulatedSystem::kSourceAutoTune, 1234}}));

    // Once the fault is cleared the next tuning ends normally.
    sim.tuning().setFault(SimulatedTuning::Fault::None);
    // Clearing the status spy keeps the earlier {5, 3} out of the comparison. The errors spy is
    // not cleared, and it is not checked again.
    status.clear();
    request(5, 3);
    ASSERT_TRUE(sim.tuning().confirm());
    settle();
    EXPECT_EQ(events(status), (std::vector<Event>{{5, 3}, {5, 7}}));
}

TEST_F(SimulatedTuningTest, TuningStartedOnTheSystemNeedsNoConfirmation)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy status(&sim, &KvxZL604Comm::AutoTuneStatus);
    sim.tuning().setFault(SimulatedTuning::Fault::NotStarted);   // concerns the confirmation only
    // startOnSystem returns 0 and emits nothing synchronously, and it goes straight to running
    // without a confirmation, so the NotStarted fault has no effect on it.
    ASSERT_EQ(sim.tuning().startOnSystem(3, 2), 0);
    EXPECT_EQ(status.count(), 0);
    settle();
    EXPECT_EQ(events(status), (std::vector<Event>{{3, 2}, {3, 7}}));
}

// Describes one refused request: the mode and channel it sends, whether the System is connected
// first, whether an earlier request is already waiting, and the error code expected with source
// kSourceAutoTune.
struct RefusedCase {
    const char* name;
    long mode;
    long channel;
    bool connected;
    bool busy;
    long error;
};

class SimulatedTuningRefused : public SimulatedTuningTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SimulatedTuningRefused, ReportsTheErrorLaterAndStartsNothing)
{
    const RefusedCase& tc = GetParam();
    if (tc.connected) {
        ASSERT_NO_FATAL_FAILURE(connectSim());
    }
    // A first request of (0, 1) is left waiting for confirmation, so the request under test runs
    // into a busy tuning.
    if (tc.busy) {
        request(0, 1);
        ASSERT_EQ(sim.tuning().phase(), SimulatedTuning::Phase::WaitingForConfirmation);
    }
    // The spies are created after the waiting request, so only the refused request's signals are
    // counted.
    QSignalSpy status(&sim, &KvxZL604Comm::AutoTuneStatus);
    QSignalSpy errors(&sim, &KvxZL604Comm::CommunicationError);
    request(tc.channel, tc.mode);
    // No error is seen before settle(), because a refusal is reported through the event loop and
    // never inside AutoTuneStart.
    EXPECT_EQ(errors.count(), 0);
    settle();
    EXPECT_EQ(events(errors), (std::vector<Event>{{SimulatedSystem::kSourceAutoTune, tc.error}}));
    EXPECT_EQ(status.count(), 0);
    // The refused request did not replace the waiting one.
    EXPECT_EQ(sim.tuning().phase(), tc.busy ? SimulatedTuning::Phase::WaitingForConfirmation
                                            : SimulatedTuning::Phase::Idle);
    // The waiting request kept its mode 1 rather than taking the refused request's mode 4.
    if (tc.busy) {
        EXPECT_EQ(sim.tuning().mode(), 1);
    }
}

// The accepted requests in this file use modes 1 to 4 and selections 0 to 8. Modes 0 and 5 and
// selections 9 and -1 lie just outside those values and are refused with kErrInvalidRequest. The
// notConnected case skips connectSim and gets kErrNotConnected.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedTuningRefused,
    ::testing::Values(RefusedCase{"notConnected", 1, 0, false, false, SimulatedSystem::kErrNotConnected},
                      RefusedCase{"modeZero", 0, 0, true, false, SimulatedTuning::kErrInvalidRequest},
                      RefusedCase{"modeFive", 5, 0, true, false, SimulatedTuning::kErrInvalidRequest},
                      RefusedCase{"selectionNine", 1, 9, true, false, SimulatedTuning::kErrInvalidRequest},
                      RefusedCase{"selectionNegative", 1, -1, true, false, SimulatedTuning::kErrInvalidRequest},
                      RefusedCase{"busy", 4, 8, true, true, SimulatedTuning::kErrBusy}),
    [](const auto& info) { return std::string(info.param.name); });

// Disconnecting during the run drops the tuning without any event. The phase returns to Idle, and
// the same spy then sees the complete tuning of the new connection, so nothing from the first run
// leaks into it.
TEST_F(SimulatedTuningTest, ALostLinkEndsTheTuningSilently)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy status(&sim, &KvxZL604Comm::AutoTuneStatus);
    request(0, 1);
    ASSERT_TRUE(sim.tuning().confirm());
    ASSERT_EQ(sim.Disconnect(), 0);
    settle();
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(sim.tuning().phase(), SimulatedTuning::Phase::Idle);

    // A new connection can tune again.
    ASSERT_NO_FATAL_FAILURE(connectSim());
    request(0, 1);
    ASSERT_TRUE(sim.tuning().confirm());
    settle();
    EXPECT_EQ(events(status), (std::vector<Event>{{0, 1}, {0, 7}}));
}

TEST_F(SimulatedTuningTest, NoTuningWhileTheFirmwareDownloaderRuns)
{
    ASSERT_NO_FATAL_FAILURE(connectSim());
    QSignalSpy status(&sim, &KvxZL604Comm::AutoTuneStatus);
    QSignalSpy errors(&sim, &KvxZL604Comm::CommunicationError);
    // The request is already waiting when the upload starts. Although confirm() still returns
    // true, no status ever appears, exactly one kErrNotSupported error arises from the confirm and
    // the second request together, and the tuning ends Idle.
    request(0, 1);   // waiting for confirmation when the upload starts
    ASSERT_EQ(sim.UploadStart(zl604::kUploadStartCode), 0);
    ASSERT_TRUE(sim.tuning().confirm());
    request(0, 1);
    settle();
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(events(errors), (std::vector<Event>{{SimulatedSystem::kSourceAutoTune, SimulatedSystem::kErrNotSupported}}));
    EXPECT_EQ(sim.tuning().phase(), SimulatedTuning::Phase::Idle);
}

} // namespace
