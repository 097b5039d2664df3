// The drift measurement as the controller runs it, without the main window:
// the menu item starts and stops at once, the button asks first, a change of
// slot length, view or data kind asks before it ends a running measurement,
// the progress comes with the status tick, and a complete measurement is
// handed on for its chart after the batch that completed it.
#include "processing/gui/driftcontroller.h"

#include "core/tickclock.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "views/gui/ytview.h"

#include "nullintakeviews.h"
#include "scriptedprompter.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

// This is the button's wording. confirmAbort asks the same thing with its two lines in the other
// order.
const QString kAbortFromButton =
    QStringLiteral("Do you want to abort Drift Measurement?\nDrift Measurement is currently active.");

// The intake starts in the PlotDrift view. The member order matters, because each member uses the
// ones declared before it: props, clock and views feed intake, intake feeds strips, and all of
// them feed drift.
class DriftControllerTest : public ::testing::Test {
protected:
    DriftControllerTest()
    {
        owner.setWindowTitle(QStringLiteral("ZL604Tools"));
        intake.setViewMode(ViewMode::PlotDrift);
    }

    // One record of every Channel at each of the next `instants` times, 500 ms apart.
    void feed(int instants)
    {
        // Each instant advances the clock by 500 ms and sends one batch that holds one record for
        // each Channel from 0 to kChannelCount - 1.
        for (int i = 0; i < instants; ++i) {
            clock.advance(500);
            std::vector<MeasurementRecord> batch(kChannelCount);
            for (int c = 0; c < kChannelCount; ++c)
                batch[static_cast<std::size_t>(c)].Channel = static_cast<qint16>(c);
            intake.processBatch(batch);
        }
    }

    DisplayProperties props = defaultDisplayProperties(QString());
    ManualClock clock{10000};
    zl604::testing::NullIntakeViews views;
    PacketIntake intake{props, clock, views};
    YtView strips{props, intake};
    ScriptedPrompter prompter;
    QWidget owner;
    DriftController drift{props, clock, prompter, intake, strips, owner};
};

} // namespace

TEST_F(DriftControllerTest, TheMenuItemStartsAndStopsAtOnceTheButtonAsksBeforeItStops)
{
    QSignalSpy stopped(&drift, &DriftController::stopped);
    QSignalSpy started(&drift, &DriftController::started);
    QSignalSpy progress(&drift, &DriftController::progressChanged);
    // The menu path starts at once: it sets driftRunning in the intake and emits started, but
    // progressChanged waits for the next statusTick.
    drift.startStop();
    EXPECT_TRUE(drift.active());
    EXPECT_TRUE(drift.measurement().isRunning());
    EXPECT_TRUE(intake.switches().driftRunning);
    EXPECT_EQ(started.count(), 1) << "the running icon";
    EXPECT_EQ(progress.count(), 0) << "the bars wait for the status tick";

    prompter.answers = {PromptAnswer::No};
    // While running, the button asks with the title of the owner window. Answering No keeps the
    // measurement going.
    drift.startStopAsking();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, kAbortFromButton);
    EXPECT_EQ(prompter.asked[0].title, QStringLiteral("ZL604Tools"));
    EXPECT_TRUE(drift.active()) << "No keeps it running";

    prompter.answers = {PromptAnswer::Yes};
    // Yes stops the measurement, clears driftRunning, emits stopped once and reports idle in the
    // second argument of progressChanged.
    drift.startStopAsking();
    EXPECT_FALSE(drift.active());
    EXPECT_FALSE(intake.switches().driftRunning);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(progress.last().at(1).toBool()) << "idle again";

    // The button only asks when there is something to stop, and the menu item never asks, so the
    // count of prompts stays at 2.
    drift.startStopAsking();  // starts without a question
    drift.startStop();        // and the menu item stops without one
    EXPECT_FALSE(drift.active());
    EXPECT_EQ(prompter.asked.size(), 2);
}

TEST_F(DriftControllerTest, AChangeThatEndsARunningMeasurementAsksFirst)
{
    // Index 0 is the current slot length. A change while idle, or choosing the same length while
    // running, is taken without a question. Another length while running asks first: No refuses it
    // and keeps running, while Yes takes it and ends the measurement.
    const struct {
        const char* name;
        bool running;
        int index;              // the slot length chosen (the current one is 0)
        PromptAnswer answer;
        bool taken;
        int interval;           // afterwards
        bool asked;
        bool runningAfter;
    } cases[] = {
        {"idle, another length", false, 2, PromptAnswer::No, true, 2, false, false},
        {"running, the same length", true, 0, PromptAnswer::No, true, 0, false, true},
        {"running, another length, No", true, 3, PromptAnswer::No, false, 0, true, true},
        {"running, another length, Yes", true, 3, PromptAnswer::Yes, true, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts idle at index 0, so no case inherits the state of the one before it.
        drift.stop();
        drift.setIntervalIndex(0);
        if (c.running)
            drift.startStop();
        prompter.asked.clear();
        prompter.answers = {c.answer};
        EXPECT_EQ(drift.chooseInterval(c.index), c.taken);
        EXPECT_EQ(drift.intervalIndex(), c.interval);
        EXPECT_EQ(prompter.asked.size(), c.asked ? 1 : 0);
        EXPECT_EQ(drift.active(), c.runningAfter);
    }
}

TEST_F(DriftControllerTest, AbortAndClearQuestionsOnlyWhileActive)
{
    // Both questions return true without asking while no measurement is active.
    EXPECT_TRUE(drift.confirmAbort());
    EXPECT_TRUE(drift.confirmClear());
    EXPECT_TRUE(prompter.asked.isEmpty());

    drift.startStop();
    // The three answers are used in order: clear is refused, abort is refused, and the second
    // abort is accepted and stops the measurement.
    prompter.answers = {PromptAnswer::No, PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_FALSE(drift.confirmClear());
    EXPECT_FALSE(drift.confirmAbort());
    EXPECT_TRUE(drift.active());
    EXPECT_TRUE(drift.confirmAbort());
    EXPECT_FALSE(drift.active());
    ASSERT_EQ(prompter.asked.size(), 3);
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("Drift Measurement is currently active.\nDo you want to clear Drift Measurement?"));
    EXPECT_EQ(prompter.asked[1].text,
              QStringLiteral("Drift Measurement is currently active.\nDo you want to abort Drift Measurement?"));
}

TEST_F(DriftControllerTest, TheStatusTickGivesTheProgressWhileRunning)
{
    QSignalSpy progress(&drift, &DriftController::progressChanged);
    drift.statusTick(false);
    EXPECT_EQ(progress.count(), 0) << "nothing while idle";
    drift.startStop();
    // After 1500 ms one progress report arrives with "1.5 s" elapsed and "59.5 s" remaining, so
    // with the default properties the measurement lasts 61 s in total.
    clock.advance(1500);
    drift.statusTick(false);
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress.last().at(0).value<DriftProgress>().totalText,
              QStringLiteral("Drift Measurement Elapsed Time: 1.5 s (Remaining Time: 59.5 s)"));
}

TEST_F(DriftControllerTest, ACompleteMeasurementIsHandedOnOnceItsBatchIsThrough)
{
    QSignalSpy completed(&drift, &DriftController::completed);
    drift.startStop();
    // 2 * 61 + 2 = 124 instants at 500 ms each cover 62 s, enough for every Channel to fill its
    // slots. The measurement stops inside the batch, but the controller stays active until the
    // queued completion is delivered.
    feed(2 * 61 + 2);
    EXPECT_FALSE(drift.measurement().isRunning()) << "every Channel filled its slots";
    EXPECT_TRUE(drift.active());
    EXPECT_EQ(completed.count(), 0) << "not inside the batch";
    QCoreApplication::processEvents();
    EXPECT_EQ(completed.count(), 1);
    EXPECT_FALSE(drift.active());
    // Batches fed after the completion do not hand on a second measurement.
    feed(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(completed.count(), 1);
}
