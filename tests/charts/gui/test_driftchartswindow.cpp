// frmDriftCharts: its tabs, charts and menus, a new set from a drift
// measurement, the Edit commands through the input dialog, the point
// read-out, Save As and Open with their checks and messages, and the question
// on closing.
#include "charts/gui/driftchartswindow.h"
#include "core/userfolders.h"
#include "core/versioninfo.h"
#include "processing/driftmeasurement.h"
#include "properties/displayproperties.h"
#include "qtprinters.h"
#include "scriptedlineinput.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <optional>

using namespace zl604;
using zl604::testing::ScriptedLineInput;
using zl604::testing::ScriptedPrompter;

namespace {

// Builds a drift measurement with data in two channels and a drift window wired to scripted
// dialogs, shared by every test below.
class DriftChartsWindowTest : public ::testing::Test {
protected:
    // The initializer list follows declaration order: props first, then drift from props.Drift,
    // then the window with the prompter and line input declared above it.
    DriftChartsWindowTest()
        : props(defaultDisplayProperties(QStringLiteral("/tmp"))), drift(props.Drift), window(prompter, lineInput)
    {
        // A fixed English (US) locale makes number texts such as "0.5", "90.0" and "250.5" use a
        // dot; the destructor puts the system locale back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Channel 0 and 1 close 61 one-second slots; X drifts by p, Y by 2p, Z by 3p.
        drift.setDataKind(1);
        drift.setIntervalIndex(0);
        drift.start(0);
        for (int p = 0; p < kDriftSlots; ++p) {
            for (int c : {0, 1}) {
                MeasurementRecord r;
                r.Channel = static_cast<qint16>(c);
                r.VectorLengthX = 100 + p;
                r.VectorLengthY = 100 + 2 * p;
                r.VectorLengthZ = 100 + 3 * p;
                // Both channels share the timestamp (p + 1) * 1000, so they close the same slot.
                // Worked number: at slot 60 the Y drift is 2 * 60 = 120, the value the chart test
                // reads at index 60.
                drift.accumulateDriftRecord(r, (p + 1) * 1000);
            }
        }
    }
    // Restores the process-wide default locale so later tests in the same run are not affected.
    ~DriftChartsWindowTest() override { QLocale::setDefault(QLocale::system()); }

    // ASSERT_NE inside a void helper records the failure and returns from this helper only; the
    // calling test then carries on.
    void trigger(const char* action)
    {
        auto* a = window.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    // Reads the status label, which holds the file name or "Untitled.dri", followed by " *" while
    // the set has unsaved changes.
    [[nodiscard]] QString status() const { return window.findChild<QLabel*>("lblStatus")->text(); }
    [[nodiscard]] QChart* chart(int c) const
    {
        // Chart views are named MSChart_<index> with a zero-based channel index, while the tab
        // texts count from 1.
        return window.findChild<QChartView*>(QStringLiteral("MSChart_%1").arg(c))->chart();
    }
    [[nodiscard]] QValueAxis* yAxis(int c) const
    {
        // The first vertical axis cast to QValueAxis; the result is null if there is no axis or it
        // is of another kind.
        return qobject_cast<QValueAxis*>(chart(c)->axes(Qt::Vertical).value(0));
    }
    // The caption that the window's prompts and input dialogs are expected to carry.
    [[nodiscard]] QString caption() const { return versionInfo().productName + " - Drift Charts"; }

    ScriptedPrompter prompter;
    ScriptedLineInput lineInput;
    DisplayProperties props;
    DriftMeasurement drift;
    DriftChartsWindow window;
    QTemporaryDir dir;
};

} // namespace

TEST_F(DriftChartsWindowTest, EightChannelTabsWithAChartEachAndTheMenus)
{
    EXPECT_EQ(window.objectName(), "frmDriftCharts");
    EXPECT_EQ(window.windowTitle(), caption());
    auto* tabs = window.findChild<QTabWidget*>("SmartTab1");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 8);
    for (int c = 0; c < 8; ++c) {
        // Tab texts are one-based ("Channel 1" for index 0), while the object names of the frames
        // and views are zero-based.
        EXPECT_EQ(tabs->tabText(c), QStringLiteral("Channel %1").arg(c + 1));
        EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("frpChartBorder_%1").arg(c)), nullptr);
        EXPECT_NE(window.findChild<QChartView*>(QStringLiteral("MSChart_%1").arg(c)), nullptr);
    }
    for (const char* name : {"mnuFileOpen", "mnuFileSaveAs", "mnuFileExit", "mnuEditTitleChart", "mnuEditTitleX",
                             "mnuEditTitleY", "mnuEditTopY", "mnuEditBotY", "mnuEditCopy"})
        EXPECT_NE(window.findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // A fresh window is clean and shows "Untitled.dri" without the change mark.
    EXPECT_FALSE(window.isDirty());
    EXPECT_EQ(status(), "Untitled.dri");
}

TEST_F(DriftChartsWindowTest, ANewSetShowsTheDriftOfEveryChannelUnsavedAsUntitled)
{
    // The colour is stored with red in its low byte, so 0x00FF8040 is expected to show as red
    // 0x40, green 0x80, blue 0xFF.
    props.Drift.ColTrace[1][1] = 0x00FF8040U;
    window.newFromDrift(drift, props.Drift, 1);
    EXPECT_TRUE(window.isDirty());
    // A new set has no file name yet, so the status shows "Untitled.dri *".
    EXPECT_TRUE(window.fileName().isEmpty());
    EXPECT_EQ(status(), "Untitled.dri *");

    QChart* c1 = chart(1);
    // Channel index 1 is titled with its one-based number, "Channel 2".
    EXPECT_EQ(c1->title(), "Channel 2: Drift of Vector Length");
    const auto series = c1->series();
    // One series each for X, Y and Z, in that order, so index 1 is Y.
    ASSERT_EQ(series.size(), 3);
    auto* y = qobject_cast<QLineSeries*>(series[1]);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->name(), "Vector Length Y");
    EXPECT_EQ(y->color(), QColor(0x40, 0x80, 0xFF));
    // 61 points, one per closed slot.
    ASSERT_EQ(y->count(), 61);
    EXPECT_DOUBLE_EQ(y->at(60).y(), 120.0);
    // The expected Y range is 0 to 200 for data whose largest drift is Z at 3 * 60 = 180.
    EXPECT_DOUBLE_EQ(yAxis(1)->min(), 0.0);
    EXPECT_DOUBLE_EQ(yAxis(1)->max(), 200.0);
    auto* x = qobject_cast<QCategoryAxis*>(c1->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->titleText(), "Time (Minutes)");
    // The row labels that fit come with the chart's layout on the screen.
    window.setCurrentChart(1);
    // The category labels are chosen only once the chart is laid out on screen, hence the show and
    // the wait before the check.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    // The X axis labels time in minutes, so "0.5" marks 30 one-second slots.
    EXPECT_TRUE(x->categoriesLabels().contains("0.5"));
    // Channels that sent nothing have empty charts.
    EXPECT_EQ(qobject_cast<QLineSeries*>(chart(5)->series()[0])->count(), 0);
}

TEST_F(DriftChartsWindowTest, EditCommandsAskForTheActiveChartAndMarkTheSetUnsaved)
{
    window.newFromDrift(drift, props.Drift, 1);
    window.setCurrentChart(2);
    // Three answers are used in order by the three edits below; std::nullopt stands for a
    // cancelled dialog.
    lineInput.answers = {QString("Run 7"), std::nullopt, QString("Minutes")};
    trigger("mnuEditTitleChart");
    ASSERT_EQ(lineInput.asked.size(), 1);
    // The caption adds the active chart's tab name, here channel index 2 shown as "Channel 3".
    EXPECT_EQ(lineInput.asked[0].caption, caption() + " (Channel 3)");
    EXPECT_EQ(lineInput.asked[0].prompt, "Please enter the new title of the Chart:");
    EXPECT_EQ(lineInput.asked[0].initial, "Channel 3: Drift of Vector Length");
    EXPECT_EQ(lineInput.asked[0].maxLength, 70);
    // The accepted answer reaches both the stored set and the title of the visible chart.
    EXPECT_EQ(window.charts().charts[2].title, "Run 7");
    EXPECT_EQ(chart(2)->title(), "Run 7");

    // With the nullopt answer the X title keeps its value, yet the prompt is still recorded as
    // asked[1].
    trigger("mnuEditTitleX");  // cancelled
    EXPECT_EQ(window.charts().charts[2].xTitle, "Time (Seconds)");
    EXPECT_EQ(lineInput.asked[1].prompt, "Please enter the new X-Axis title of the Chart:");
    trigger("mnuEditTitleY");
    EXPECT_EQ(lineInput.asked[2].prompt, "Please enter the new Y-Axis title of the Chart:");
    EXPECT_EQ(window.charts().charts[2].yTitle, "Minutes");
    EXPECT_EQ(chart(2)->axes(Qt::Vertical)[0]->titleText(), "Minutes");
}

TEST_F(DriftChartsWindowTest, TopAndBottomTakeANumberThatKeepsTheScaleTheRightWayUpAndSayWhyNot)
{
    window.newFromDrift(drift, props.Drift, 1);
    window.setCurrentChart(0);
    // Five answers in order: top 250.5 and bottom -10 are accepted; "abc" for the bottom is not a
    // number; -20 for the top is below the bottom of -10; 300 for the bottom is above the top of
    // 250.5.
    lineInput.answers = {QString("250.5"), QString("-10"), QString("abc"), QString("-20"), QString("300")};
    trigger("mnuEditTopY");
    EXPECT_EQ(lineInput.asked[0].prompt, "Please enter the new value of Y-Axis top of the Chart:");
    // The dialog starts from the current top, written without decimals as "200".
    EXPECT_EQ(lineInput.asked[0].initial, "200");
    EXPECT_DOUBLE_EQ(yAxis(0)->max(), 250.5);
    trigger("mnuEditBotY");
    EXPECT_EQ(lineInput.asked[1].prompt, "Please enter the new value of Y-Axis bottom of the Chart:");
    EXPECT_DOUBLE_EQ(yAxis(0)->min(), -10.0);
    // Accepted values raise no message.
    EXPECT_TRUE(prompter.asked.isEmpty());
    const QString header = QStringLiteral("Invalid setting for Vertical Axis.\r\n");
    const QString condition = QStringLiteral("\r\nPlease meet the following condition:\r\n");
    const QString refusals[] = {
        header + "Please enter a numeric value.",                 // "abc" for the bottom
        header + condition + "Y-Axis Top > Y-Axis Bot",           // a top below the bottom
        header + condition + "Y-Axis Bot < Y-Axis Top",           // a bottom above the top
    };
    // The three refused commands use the last three answers in the order listed in refusals.
    for (const char* command : {"mnuEditBotY", "mnuEditTopY", "mnuEditBotY"})
        trigger(command);
    ASSERT_EQ(prompter.asked.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(prompter.asked[i].text, refusals[i]);
        EXPECT_EQ(prompter.asked[i].title, caption());
        EXPECT_EQ(prompter.asked[i].icon, PromptIcon::Exclamation);
    }
    // Every refusal leaves both the stored limits and the visible axis at the last accepted
    // values.
    EXPECT_DOUBLE_EQ(window.charts().charts[0].top, 250.5);
    EXPECT_DOUBLE_EQ(window.charts().charts[0].bottom, -10.0);
    EXPECT_DOUBLE_EQ(yAxis(0)->max(), 250.5);
    EXPECT_DOUBLE_EQ(yAxis(0)->min(), -10.0);
}

TEST_F(DriftChartsWindowTest, ClickingAPointShowsTraceTimeAndDrift)
{
    window.newFromDrift(drift, props.Drift, 1);
    window.setCurrentChart(0);
    auto* z = qobject_cast<QLineSeries*>(chart(0)->series()[2]);
    // Emitting clicked directly stands in for a mouse click at chart coordinates. X 29.8 is shown
    // in minutes with one decimal, 29.8 / 60 ≈ 0.497 → "0.5"; the Y of the click, 90, is shown as
    // "90.0" rather than the series value 3 * 29.8 = 89.4.
    emit z->clicked(QPointF(29.8, 90.0));
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].title, caption());
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.asked[0].text, "Trace: Vector Length Z\nTime: 0.5\nDrift: 90.0 ");  // minutes
}

TEST_F(DriftChartsWindowTest, SaveAsChecksTheNameAsksBeforeOverwritingAndWritesTheFile)
{
    window.newFromDrift(drift, props.Drift, 1);
    // Cancelled dialog: nothing happens.
    EXPECT_FALSE(window.fileSaveAs());
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_EQ(prompter.fileDialogs[0].title, versionInfo().productName + " Drift Charts - Save File As");
    EXPECT_EQ(prompter.fileDialogs[0].filter, versionInfo().modelName + " Drift Chart File (*.dri)|*.dri");
    // With no file name yet, the dialog starts at Untitled.dri in the user's documents folder.
    EXPECT_EQ(prompter.fileDialogs[0].start,
              QDir(userDocumentsFolder()).filePath("Untitled.dri"));

    const QString txt = dir.filePath("run.txt");
    prompter.files = {txt};
    // A name without the .dri suffix is refused with an information message; nothing is written
    // and the set stays unsaved.
    EXPECT_FALSE(window.fileSaveAs());
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.asked[0].text,
              "No or invalid Drift Chart File selected:\r\n" + txt + "\r\n\r\nPlease select a valid filename with the suffix '.dri'.");
    EXPECT_FALSE(QFile::exists(txt));
    EXPECT_TRUE(window.isDirty());

    // The upper-case suffix is accepted, so the suffix check ignores case.
    const QString name = dir.filePath("run.DRI");
    prompter.files = {name};
    EXPECT_TRUE(window.fileSaveAs());
    EXPECT_FALSE(window.isDirty());
    EXPECT_EQ(window.fileName(), name);
    // After saving, the status shows the full path and no change mark.
    EXPECT_EQ(status(), name);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first line written is the file header, which Open later checks.
    EXPECT_TRUE(file.readLine().contains(" Drift Chart File, created at:"));
    file.close();

    // An existing file: No keeps it, Yes replaces it.
    QFile::resize(name, 10);
    prompter.files = {name};
    prompter.answers = {PromptAnswer::No};
    // No to the overwrite question returns false and leaves the 10-byte file untouched.
    EXPECT_FALSE(window.fileSaveAs());
    EXPECT_EQ(prompter.asked.last().text,
              "The selected Drift Chart File already exists:\r\n" + name + "\r\n\r\nDo you want to overwrite the file?");
    EXPECT_EQ(prompter.asked.last().buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter.asked.last().icon, PromptIcon::Question);
    EXPECT_EQ(QFileInfo(name).size(), 10);
    prompter.files = {name};
    prompter.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(window.fileSaveAs());
    // Yes rewrites the whole file, which grows back past 1000 bytes.
    EXPECT_GT(QFileInfo(name).size(), 1000);
}

TEST_F(DriftChartsWindowTest, OpenAsksAboutUnsavedChangesAndReadsOnlyValidFiles)
{
    window.newFromDrift(drift, props.Drift, 1);
    const QString good = dir.filePath("good.dri");
    // Written straight through saveDriftChartFile rather than through the window, so the window
    // keeps its file name empty and stays dirty.
    ASSERT_TRUE(saveDriftChartFile(good, window.charts(), "X", QDateTime::currentDateTime()).ok());
    const DriftChartSet saved = window.charts();

    // Cancel keeps everything and shows no dialog.
    prompter.answers = {PromptAnswer::Cancel};
    // Cancel on the save question stops Open before any file dialog appears.
    trigger("mnuFileOpen");
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, "Do you want to save the File?");
    EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_TRUE(prompter.fileDialogs.isEmpty());

    // No: the dialog, then a file with a foreign header is refused.
    const QString bad = dir.filePath("bad.dri");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A first line that is not the expected header.
    f.write("Something else\r\n");
    f.close();
    prompter.answers = {PromptAnswer::No};
    prompter.files = {bad};
    window.setCurrentChart(3);
    // This answer changes chart 3's title before Open runs, so the checks below can show that the
    // refused file left the edit in place.
    lineInput.answers = {QString("Changed")};
    trigger("mnuEditTitleChart");
    // Open first raises the save question (answered No), then the file dialog returns bad.dri.
    trigger("mnuFileOpen");
    EXPECT_EQ(prompter.fileDialogs.last().title, versionInfo().productName + " Drift Charts - Open File");
    EXPECT_TRUE(prompter.fileDialogs.last().mustExist);
    // The window has no file name yet, so the open dialog starts in the documents folder.
    EXPECT_EQ(prompter.fileDialogs.last().start, userDocumentsFolder())
        << "no file used yet: the user's documents";
    EXPECT_EQ(prompter.asked.last().icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompter.asked.last().text, "The selected Drift Chart File is not valid:\r\n" + bad + "\r\n\r\nInvalid header.");
    // The refused file leaves the unsaved edit and the dirty flag as they were.
    EXPECT_EQ(window.charts().charts[3].title, "Changed");
    EXPECT_TRUE(window.isDirty());

    // The main window's Open: a valid file replaces the set and is clean.
    EXPECT_TRUE(window.openFile(good));
    EXPECT_EQ(window.charts(), saved);
    EXPECT_FALSE(window.isDirty());
    EXPECT_EQ(status(), good);
    EXPECT_EQ(window.fileName(), good);
}

TEST_F(DriftChartsWindowTest, ClosingWithUnsavedChangesAsksAndCancelOrAnUnsavedYesKeepsTheWindow)
{
    window.newFromDrift(drift, props.Drift, 1);
    window.show();
    prompter.answers = {PromptAnswer::Cancel};
    // close() returns false when the window refuses the close; Cancel keeps it open.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    // Yes leads into Save As, whose dialog has no scripted file and so is cancelled; the window
    // therefore stays.
    prompter.answers = {PromptAnswer::Yes};  // and the save dialog is cancelled
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    prompter.answers = {PromptAnswer::No};
    // The Exit action goes through the same question; No discards the changes, closes the window
    // and leaves it clean.
    trigger("mnuFileExit");
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isDirty());
    // One question for each of the three close attempts.
    EXPECT_EQ(prompter.asked.size(), 3);

    // A saved set closes without a question.
    window.newFromDrift(drift, props.Drift, 1);
    // Saving clears the dirty flag, so the next close needs no question and the count stays at 3.
    prompter.files = {dir.filePath("x.dri")};
    ASSERT_TRUE(window.fileSaveAs());
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(prompter.asked.size(), 3);
}

TEST_F(DriftChartsWindowTest, AskSaveIfDirtyIsWhatTheMainWindowsNewCommandUses)
{
    // A window with nothing unsaved returns true and asks nothing.
    EXPECT_TRUE(window.askSaveIfDirty());  // nothing to save
    EXPECT_TRUE(prompter.asked.isEmpty());
    window.newFromDrift(drift, props.Drift, 1);
    prompter.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(window.askSaveIfDirty());
    prompter.answers = {PromptAnswer::No};
    EXPECT_TRUE(window.askSaveIfDirty());
    const QString name = dir.filePath("kept.dri");
    prompter.answers = {PromptAnswer::Yes};
    prompter.files = {name};
    // Yes with a scripted file name saves first, then returns true; the file exists and the window
    // is clean.
    EXPECT_TRUE(window.askSaveIfDirty());
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_FALSE(window.isDirty());
}

TEST_F(DriftChartsWindowTest, CopyPutsTheActiveChartOnTheClipboard)
{
    window.newFromDrift(drift, props.Drift, 1);
    // A real size gives the grabbed chart a non-empty pixmap.
    window.resize(640, 480);
    QApplication::clipboard()->clear();
    trigger("mnuEditCopy");
    EXPECT_FALSE(QApplication::clipboard()->pixmap().isNull());
}

// A Channel without slots has a chart without points: its axes stand where a
// chart with points has them, the X-axis title under the plot, not beside it.
TEST_F(DriftChartsWindowTest, AChartWithoutPointsShowsItsAxesInPlace)
{
    window.newFromDrift(drift, props.Drift, 1);
    window.resize(800, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Where the chart draws its X-axis title, relative to the plot area.
    const auto titleOffset = [this](int c) -> std::optional<QPointF> {
        // Brings the chart's tab to the front so its chart gets laid out.
        window.setCurrentChart(c);
        QChart* ch = chart(c);
        const QString axisTitle = ch->axes(Qt::Horizontal).value(0)->titleText();
        std::optional<QPointF> offset;
        // The chart of a tab just brought to the front is laid out on the next events.
        QTest::qWaitFor([&] {
            for (QGraphicsItem* item : ch->scene()->items()) {
                const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                if (text && text->isVisible() && text->toPlainText() == axisTitle) {
                    const QRectF title = text->sceneBoundingRect();
                    const QRectF plot = ch->mapRectToScene(ch->plotArea());
                    // x is the title centre minus the plot centre; y is the gap from the plot
                    // bottom to the title top, positive when the title lies below the plot.
                    offset = QPointF(title.center().x() - plot.center().x(), title.top() - plot.bottom());
                }
            }
            return offset.has_value();
        }, 1000);
        return offset;
    };
    const std::optional<QPointF> withPoints = titleOffset(0);
    // Channel index 5 received no records, so its chart has no points.
    const std::optional<QPointF> withoutPoints = titleOffset(5);
    ASSERT_TRUE(withPoints && withoutPoints);
    EXPECT_GT(withoutPoints->y(), 0.0);  // under the plot
    // The title of the empty chart must sit within 2 pixels of where the chart with points puts
    // it.
    EXPECT_NEAR(withoutPoints->y(), withPoints->y(), 2.0);
    EXPECT_NEAR(withoutPoints->x(), 0.0, 2.0);
}
