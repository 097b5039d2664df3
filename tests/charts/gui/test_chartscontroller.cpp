// The chart windows as the controller keeps them, without the main window:
// made on first use, a new set that replaces a shown one only after the save
// question, File -> Open by suffix, and the question of each shown window at the end.
#include "charts/gui/chartscontroller.h"

#include "charts/gui/driftchartswindow.h"
#include "charts/gui/histogramchartswindow.h"
#include "processing/driftmeasurement.h"
#include "properties/displayproperties.h"

#include "scriptedlineinput.h"
#include "scriptedprompter.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zl604;
using zl604::testing::ScriptedLineInput;
using zl604::testing::ScriptedPrompter;

namespace {

// The exact text of the save question. questions() counts only prompts with this text, so any
// other message the prompter records stays out of the count.
const QString kSaveQuestion = QStringLiteral("Do you want to save the File?");

// Members are built in declaration order, so props exists before drift reads props.Drift, and the
// prompter, line input and owner all exist before the controller that is handed them.
class ChartsControllerTest : public ::testing::Test {
protected:
    // The owner's title is set here because the unknown-file test expects both the message title
    // and the open dialog title to be built from it.
    ChartsControllerTest() { owner.setWindowTitle(QStringLiteral("ZL604Tools")); }

    // A drift measurement of Channel 1 with every slot closed.
    void measure()
    {
        // Interval index 0 and start time 0. Each record below is stamped (p + 1) * 1000, so the
        // first record lands at 1000, the last at kDriftSlots * 1000, one step apart.
        drift.setIntervalIndex(0);
        drift.start(0);
        for (int p = 0; p < kDriftSlots; ++p) {
            MeasurementRecord r;
            r.Channel = 0;
            r.AngularDataA = static_cast<float>(p);
            drift.accumulateDriftRecord(r, (p + 1) * 1000);
        }
    }
    // Scans every recorded prompt in any order and counts those carrying the save question text.
    [[nodiscard]] int questions() const
    {
        return static_cast<int>(std::count_if(prompter.asked.begin(), prompter.asked.end(),
                                              [](const auto& r) { return r.text == kSaveQuestion; }));
    }

    QTemporaryDir dir;
    DisplayProperties props = defaultDisplayProperties(QString());
    DriftMeasurement drift{props.Drift};
    ScriptedPrompter prompter;
    ScriptedLineInput lineInput;
    QWidget owner;
    // Declared last, so it is destroyed first, before the owner widget and the scripted dialogs it
    // was given.
    ChartsController charts{prompter, lineInput, owner};
};

} // namespace

TEST_F(ChartsControllerTest, ANewSetReplacesAShownOneOnlyAfterTheSaveQuestion)
{
    // Before any newFromDrift call no drift window hangs under the owner, so the window is made
    // only when first needed.
    EXPECT_EQ(owner.findChild<QWidget*>(QStringLiteral("frmDriftCharts")), nullptr) << "made on first use";
    measure();
    charts.newFromDrift(drift, props.Drift, 0);
    DriftChartsWindow* window = charts.driftChartsWindow();
    EXPECT_EQ(owner.findChild<QWidget*>(QStringLiteral("frmDriftCharts")), window);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(questions(), 0) << "nothing on screen to replace";
    // A copy of the first set, compared after each later replacement attempt.
    const DriftChartSet first = window->charts();

    // After reset the measurement has no slots, so a set made from it must differ from first.
    drift.reset(0);  // a new measurement without slots
    // The scripted answer is used by the save question that the second newFromDrift raises while
    // the first set is still shown.
    prompter.answers = {PromptAnswer::Cancel};
    charts.newFromDrift(drift, props.Drift, 0);
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(window->charts(), first) << "Cancel keeps the chart on screen";

    // No means discard without saving, so this time the new set takes the window's place.
    prompter.answers = {PromptAnswer::No};
    charts.newFromDrift(drift, props.Drift, 0);
    EXPECT_EQ(questions(), 2);
    EXPECT_NE(window->charts(), first);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ChartsControllerTest, FileOpenTakesAChartFileIntoTheWindowOfItsSuffix)
{
    measure();
    charts.newFromDrift(drift, props.Drift, 0);
    // The .dri suffix is what the controller later uses to route the file to the drift window.
    const QString saved = dir.filePath(QStringLiteral("run.dri"));
    prompter.files = {saved};
    ASSERT_TRUE(charts.driftChartsWindow()->fileSaveAs());
    const DriftChartSet set = charts.driftChartsWindow()->charts();
    // Clearing and hiding the window let the checks below prove that openFile both reloaded the
    // set and showed the window again.
    charts.driftChartsWindow()->clearCharts();
    charts.driftChartsWindow()->hide();
    // The record is emptied so the next check sees only prompts raised by openFile.
    prompter.asked.clear();

    prompter.files = {saved};
    charts.openFile();
    // Opening a file of a known suffix must raise no message; on failure the first prompt's text
    // is printed.
    EXPECT_TRUE(prompter.asked.isEmpty()) << prompter.asked.value(0).text.toStdString();
    EXPECT_TRUE(charts.driftChartsWindow()->isVisible());
    EXPECT_EQ(charts.driftChartsWindow()->charts(), set);
    // Opening a drift file must not create the histogram window as a side effect.
    EXPECT_EQ(owner.findChild<QWidget*>(QStringLiteral("frmHistogramCharts")), nullptr);

    // run.txt is never written; the message expected below names it as an unknown file type.
    const QString other = dir.filePath(QStringLiteral("run.txt"));
    prompter.files = {other};
    charts.openFile();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("Unknown Filetype:\n") + other + QStringLiteral("\n\nPlease select an existing file."));
    EXPECT_EQ(prompter.asked[0].title, QStringLiteral("ZL604Tools"));
    // The open dialog's title is the owner's title followed by " Open File".
    EXPECT_EQ(prompter.fileDialogs.back().title, QStringLiteral("ZL604Tools Open File"));
}

TEST_F(ChartsControllerTest, AtTheEndEveryShownWindowAsksAboutItsChanges)
{
    // With no chart window created yet, closeAll has nothing to ask and reports true.
    EXPECT_TRUE(charts.closeAll()) << "no window made, nothing to ask";
    measure();
    charts.newFromDrift(drift, props.Drift, 0);  // unsaved
    prompter.answers = {PromptAnswer::Cancel};
    // Cancel on the save question stops the close, so closeAll reports false and the window stays
    // up.
    EXPECT_FALSE(charts.closeAll());
    EXPECT_TRUE(charts.driftChartsWindow()->isVisible());
    prompter.answers = {PromptAnswer::No};
    EXPECT_TRUE(charts.closeAll());
    EXPECT_FALSE(charts.driftChartsWindow()->isVisible());
    // One question per closeAll call that met the unsaved window: the Cancel and the No.
    EXPECT_EQ(questions(), 2);
}
