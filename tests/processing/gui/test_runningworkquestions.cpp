// The questions before the program ends or the link is closed while a capture
// or a drift measurement runs: which are asked, in which order, and what the
// answers decide.
#include "processing/gui/runningworkquestions.h"

#include "core/tickclock.h"
#include "processing/gui/capturecontroller.h"
#include "processing/gui/driftcontroller.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "views/gui/ytview.h"

#include "nullintakeviews.h"
#include "scriptedprompter.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

using Ending = RunningWorkQuestions::Ending;

// Each case drives the real capture and drift controllers against a ScriptedPrompter, which
// records every prompt and answers from a queue. Members are built in declaration order, so dir
// comes before props, props and clock before intake, and capture and drift before questions, which
// takes both.
class RunningWorkQuestionsTest : public ::testing::Test {
protected:
    // The test expects every prompt to carry this title, so it is taken from the owner window
    // rather than set per question.
    RunningWorkQuestionsTest() { owner.setWindowTitle(QStringLiteral("ZL604Tools")); }

    QTemporaryDir dir;
    DisplayProperties props = defaultDisplayProperties(dir.path());
    ManualClock clock{10000};
    zl604::testing::NullIntakeViews views;
    PacketIntake intake{props, clock, views};
    YtView strips{props, intake};
    ScriptedPrompter prompter;
    QWidget owner;
    // The capture runs with a fixed English locale and a lambda that always returns 0.0.
    CaptureController capture{prompter, clock, props, [] { return 0.0; }, &owner,
                              QLocale(QLocale::English, QLocale::UnitedStates)};
    DriftController drift{props, clock, prompter, intake, strips, owner};
    RunningWorkQuestions questions{capture, drift, prompter, owner};
};

} // namespace

TEST_F(RunningWorkQuestionsTest, TheCaptureIsAskedAboutFirstAndNoToEitherKeepsEverything)
{
    const QString captureExit = QStringLiteral("Data Capture is currently active.\nDo you realy want to exit now?");
    const QString driftExit = QStringLiteral("Drift Measurement is currently active.\nDo you realy want to exit now?");
    const QString captureDisconnect =
        QStringLiteral("Data Capture is currently active.\nDo you realy want to disconnect now?");
    const QString driftDisconnect =
        QStringLiteral("Drift Measurement is currently active.\nDo you realy want to disconnect now?");
    // Each row gives what runs, which ending is confirmed, the answers queued in order, the
    // expected result of confirm(), and the prompt texts expected in the order they are asked.
    const struct {
        const char* name;
        bool capturing;
        bool drifting;
        Ending ending;
        std::deque<PromptAnswer> answers;
        bool confirmed;
        QStringList asked;
    } cases[] = {
        {"nothing runs", false, false, Ending::Exit, {}, true, {}},
        {"capture, No", true, false, Ending::Exit, {PromptAnswer::No}, false, {captureExit}},
        {"capture, Yes", true, false, Ending::Disconnect, {PromptAnswer::Yes}, true, {captureDisconnect}},
        {"drift, No", false, true, Ending::Disconnect, {PromptAnswer::No}, false, {driftDisconnect}},
        {"both, No to the capture", true, true, Ending::Exit, {PromptAnswer::No}, false, {captureExit}},
        {"both, Yes then No", true, true, Ending::Exit, {PromptAnswer::Yes, PromptAnswer::No}, false,
         {captureExit, driftExit}},
        {"both, Yes twice", true, true, Ending::Disconnect, {PromptAnswer::Yes, PromptAnswer::Yes}, true,
         {captureDisconnect, driftDisconnect}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are stopped first because the previous case leaves them running: the questions
        // themselves stop nothing.
        capture.stop();
        drift.stop();
        // A new file each time, so that no overwrite question comes between.
        props.Capture.Filename = dir.filePath(QStringLiteral("run%1.dat").arg(++run));
        if (c.capturing) {
            ASSERT_TRUE(capture.start());
        }
        // drift was just stopped, so startStop() here starts it.
        if (c.drifting)
            drift.startStop();
        // Only this case's prompts are compared, so the record of earlier ones is cleared before
        // the answers are queued.
        prompter.asked.clear();
        prompter.answers = c.answers;

        // In "both, No to the capture" one prompt is asked and confirm() returns false at once; in
        // "both, Yes then No" the Yes moves on to the drift question, whose No gives false.
        EXPECT_EQ(questions.confirm(c.ending), c.confirmed);
        QStringList asked;
        for (const PromptRequest& request : prompter.asked) {
            asked << request.text;
            EXPECT_EQ(request.title, QStringLiteral("ZL604Tools"));
            EXPECT_EQ(request.icon, PromptIcon::Exclamation);
            EXPECT_EQ(request.buttons, PromptButtons::YesNo);
            // No is the default button, so a plain Enter keeps the work running.
            EXPECT_EQ(request.defaultButton, PromptAnswer::No);
        }
        EXPECT_EQ(asked, c.asked);
        // These checks show that confirm() only asks and never stops the work it asks about.
        EXPECT_EQ(capture.isRunning(), c.capturing) << "the questions stop nothing";
        EXPECT_EQ(drift.active(), c.drifting);
    }
}
