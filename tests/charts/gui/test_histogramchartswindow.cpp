// frmHistogramCharts: a new set from the noise analysis (tabs, bar charts,
// statistics grids, the too-wide message), the bar read-out in the status
// label, the Y-scale control, the title edits, and Save As / Open with their
// checks and messages.
#include "charts/gui/histogramchartswindow.h"
#include "charts/gui/chartlayout.h"
#include "charts/gui/histogrambarsitem.h"
#include "legibility.h"
#include "core/versioninfo.h"
#include "qtprinters.h"
#include "scriptedlineinput.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zl604;
using zl604::testing::ScriptedLineInput;
using zl604::testing::ScriptedPrompter;
using zl604::testing::legibilityFindings;

namespace {

// Sorts the samples before passing them to buildNoiseHistogram, then marks the result valid by
// hand.
NoiseHistogram histogram(std::vector<qint32> samples)
{
    std::sort(samples.begin(), samples.end());
    NoiseHistogram h = buildNoiseHistogram(samples);
    h.HistogramValid = true;
    return h;
}

class HistogramChartsWindowTest : public ::testing::Test {
protected:
    HistogramChartsWindowTest() : window(prompter, lineInput)
    {
        // A fixed English (US) locale keeps decimal points in texts like "0.5" and "1.0"; the
        // destructor restores the system locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The first trace spans 2900 to 11600 with 5800 three times; the second spans 0 to 2 with
        // 2 six times; the third is left default and empty.
        noise = {histogram({5800, 5800, 5800, 11600, 2900}), histogram({0, 1, 1, 2, 2, 2, 2, 2, 2}), {}};
    }
    ~HistogramChartsWindowTest() override { QLocale::setDefault(QLocale::system()); }

    void trigger(const char* action)
    {
        auto* a = window.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    template <typename T>
    [[nodiscard]] T* child(const QString& name) const
    {
        // Finds a child of the window by object name; the result is null if there is no such child
        // or it is of another type.
        return window.findChild<T*>(name);
    }
    [[nodiscard]] QString status() const { return child<QLabel>("lblStatus")->text(); }
    [[nodiscard]] QChart* chart(int i) const { return child<QChartView>(QStringLiteral("MSChart_%1").arg(i))->chart(); }
    [[nodiscard]] double yMaxShown(int i) const
    {
        // The maximum of the chart's first vertical axis, i.e. the Y top as currently drawn.
        return qobject_cast<QValueAxis*>(chart(i)->axes(Qt::Vertical).value(0))->max();
    }
    [[nodiscard]] QString caption() const { return versionInfo().productName + " - Histogram Charts"; }

    ScriptedPrompter prompter;
    ScriptedLineInput lineInput;
    // Declared after the prompter and line input it is handed, so both exist when it is built.
    HistogramChartsWindow window;
    std::array<NoiseHistogram, kTraceCount> noise;
    QTemporaryDir dir;
};

} // namespace

TEST_F(HistogramChartsWindowTest, ANewSetHasATabPerTraceWithItsBarsAndStatistics)
{
    EXPECT_EQ(window.objectName(), "frmHistogramCharts");
    EXPECT_EQ(window.windowTitle(), caption());
    // The 200 reaches the chart title and "Main" is the caption for any message; an empty returned
    // list means every trace could be drawn.
    const QStringList messages = window.newFromNoise(noise, 0, 200, "Main");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(status(), "Untitled.his *");
    EXPECT_TRUE(window.isDirty());

    auto* tabs = child<QTabWidget>("SmartTab1");
    // Only two tabs: the default third trace gets none.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Angular Data (Horizontal)");
    EXPECT_EQ(tabs->tabText(1), "Angular Data (Vertical)");

    EXPECT_EQ(chart(0)->title(), "Noise Distribution, based on  200 Readings");
    // A largest count of 3 is expected to give a Y top of 5, and in the second trace a count of 6
    // gives 10.
    EXPECT_DOUBLE_EQ(yMaxShown(0), 5.0);
    const HistogramBarsItem* bars = window.bars(0);
    ASSERT_NE(bars, nullptr);
    // One row per value from 2900 to 11600: 11600 − 2900 + 1 = 8701. Row 0 is 2900 (one reading),
    // row 2900 is 5800 (three readings), row 1 is 2901 (none).
    ASSERT_EQ(bars->counts().size(), 8701U);  // 2900 .. 11600
    EXPECT_DOUBLE_EQ(bars->counts()[0], 1.0);
    EXPECT_DOUBLE_EQ(bars->counts()[2900], 3.0);
    EXPECT_DOUBLE_EQ(bars->counts()[1], 0.0);
    EXPECT_DOUBLE_EQ(yMaxShown(1), 10.0);  // 6 readings of one value

    auto* grid = child<QTableWidget>("MSFlexGridStat_1");
    ASSERT_NE(grid, nullptr);
    // Ten statistics rows of name and value; the value column is the text stored in the set's
    // stats.
    ASSERT_EQ(grid->rowCount(), 10);
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "Number of Readings");
    EXPECT_EQ(grid->item(0, 1)->text(), "9");
    EXPECT_EQ(grid->item(9, 0)->text(), "Variance");
    EXPECT_EQ(grid->item(4, 1)->text(), window.charts().tabs[1].stats[4]);
}

TEST_F(HistogramChartsWindowTest, ATooWideSpanIsReportedUnderTheCallersCaptionAndLeavesAnEmptyChart)
{
    // −20000 to 20000 needs 40001 rows and is refused, while the 30000 rows in the next test are
    // drawn.
    noise[0] = histogram({-20000, 20000});
    // With the second argument 1, the message names the first trace "Vector Length X".
    const QStringList messages = window.newFromNoise(noise, 1, 500, "Main Caption");
    ASSERT_EQ(messages.size(), 1);
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].title, "Main Caption");
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.asked[0].text, "Unable to draw chart:\r\nVector Length X\r\n\r\nToo many points in Histogram.");
    EXPECT_EQ(chart(0)->title(), "Empty Chart (too many points in Histogram)");
    // The refused trace has no bars item, while the second trace still gets one.
    EXPECT_EQ(window.bars(0), nullptr);
    EXPECT_NE(window.bars(1), nullptr);
}

TEST_F(HistogramChartsWindowTest, TheWidestDrawableSpanIsDrawnQuicklyWithEveryBarVisible)
{
    // Readings spread thinly over 30,000 values, a lone one at each end.
    std::vector<qint32> samples{0, 29999};
    // Every 37th value between the two ends gets one reading, so most rows hold none.
    for (qint32 v = 1; v < 29999; v += 37)
        samples.push_back(v);
    noise[0] = histogram(samples);
    QElapsedTimer timer;
    timer.start();
    window.newFromNoise(noise, 1, 200, "Main");
    window.resize(900, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = child<QChartView>("MSChart_0");
    const QImage picture = view->grab().toImage();
    // Building, showing and grabbing the widest drawable chart must take less than 5 seconds in
    // all.
    EXPECT_LT(timer.elapsed(), 5000);

    const HistogramBarsItem* bars = window.bars(0);
    ASSERT_NE(bars, nullptr);
    // 30000 rows, one per value from 0 to 29999.
    EXPECT_EQ(bars->counts().size(), 30000U);
    const QRect plot = bars->plotRect();
    ASSERT_GT(plot.width(), 100);
    // Far more rows than pixel columns: one bar per column that holds
    // readings, each a pixel wide at least; no reading is without its bar.
    ASSERT_FALSE(bars->bars().empty());
    // Rows are merged per pixel column, so there are never more bars than the plot is wide.
    EXPECT_LE(static_cast<int>(bars->bars().size()), plot.width());
    for (qint32 v : samples)
        EXPECT_GE(histogramBarAt(bars->bars(), static_cast<int>(v * static_cast<double>(plot.width()) / 30000)), 0)
            << v;
    // Pixels of the plot as the view shows them (whole pixels map to whole pixels).
    auto pixel = [&](int x, int y) { return picture.pixelColor(view->mapFromScene(bars->mapToScene(QPointF(x, y)))); };
    // A point near the top-left of the plot shows background, which must differ from the bar
    // colour.
    EXPECT_NE(bars->colour(), pixel(plot.left() + 2, plot.top() + 2));  // a clear colour on the background
    for (const HistogramBar& bar : bars->bars()) {
        EXPECT_GE(bar.width, 1);
        // Every column of every bar has the bar's colour on the screen, also
        // for a single reading.
        for (int x = bar.left; x < bar.left + bar.width; ++x)
            EXPECT_EQ(pixel(plot.left() + x, plot.bottom()), bars->colour()) << bar.row;
    }
}

TEST_F(HistogramChartsWindowTest, AxisLabelsAreThinnedToWholeLabelsThatDoNotTouch)
{
    // Two readings at the ends of 30000 rows give the widest axis to label.
    noise[0] = histogram({0, 29999});
    window.newFromNoise(noise, 1, 200, "Main");
    for (const QSize& size : {QSize(900, 560), QSize(500, 400)}) {
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        auto* axis = qobject_cast<QCategoryAxis*>(chart(0)->axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        // Labels must be dropped as a whole rather than cut short.
        EXPECT_FALSE(axis->truncateLabels());
        const QStringList labels = axis->categoriesLabels();
        ASSERT_GE(labels.size(), 2) << size.width();
        const QFontMetrics fm(axis->labelsFont());
        // The width of one row in pixels, used to turn the distance between label end values into
        // pixels.
        const double rowWidth = chart(0)->plotArea().width() / 30000.0;
        for (int i = 1; i < labels.size(); ++i) {
            const double apart = (axis->endValue(labels[i]) - axis->endValue(labels[i - 1])) * rowWidth;
            // Centred labels do not touch when their distance exceeds half the sum of their two
            // widths.
            EXPECT_GT(apart, (fm.horizontalAdvance(labels[i]) + fm.horizontalAdvance(labels[i - 1])) / 2.0)
                << size.width() << " " << qPrintable(labels[i]);
        }
    }
}

TEST_F(HistogramChartsWindowTest, AtItsSmallestTheWindowKeepsTheChartAndTheStatisticsLegible)
{
    window.newFromNoise(noise, 0, 200, "Main");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Shrinks the window to its minimum size, then lets the layout settle before measuring.
    window.resize(window.minimumSize());
    QCoreApplication::processEvents();
    auto* view = child<QChartView>("MSChart_0");
    // chartMinimumSize gives the size at which the chart is still legible; the view must not be
    // smaller.
    const QSize legible = chartMinimumSize(view->chart());
    EXPECT_GE(view->width(), legible.width());
    EXPECT_GE(view->height(), legible.height());
    // The chart's title and its X-axis title fit the chart's width.
    const QFontMetrics title(view->chart()->titleFont());
    EXPECT_GT(legible.width(), title.horizontalAdvance(view->chart()->title()));
    // legibilityFindings lists every legibility problem found in the window; the list must be
    // empty.
    const QStringList found = legibilityFindings(&window);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(QLatin1Char('\n')));
}

TEST_F(HistogramChartsWindowTest, HoveringOrClickingABarShowsItsCountAndValue)
{
    window.newFromNoise(noise, 0, 200, "Main");
    window.resize(900, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const HistogramBarsItem* bars = window.bars(0);
    ASSERT_NE(bars, nullptr);
    auto* view = child<QChartView>("MSChart_0");
    // Finds the bar of a row and maps the bottom of its left edge to viewport coordinates.
    auto barPoint = [&](int row) {
        const auto bar = std::find_if(bars->bars().begin(), bars->bars().end(),
                                      [row](const HistogramBar& b) { return b.row == row; });
        EXPECT_NE(bar, bars->bars().end()) << row;
        const QRect plot = bars->plotRect();
        return view->mapFromScene(bars->mapToScene(QPointF(plot.left() + bar->left, plot.bottom())));
    };
    // 8,701 rows on a few hundred columns: the bar of a column is its largest count.
    QTest::mouseMove(view->viewport(), barPoint(2900));
    EXPECT_EQ(status(), "Number of Readings: 3\nValue: 1.0 *");
    // A click on row 0 (value 2900) shows its single reading.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, barPoint(0));
    EXPECT_EQ(status(), "Number of Readings: 1\nValue: 0.5 *");
    // Over a column without readings the read-out stays.
    const QRect plot = bars->plotRect();
    // A point 20 pixels left of the plot centre lies in a column without readings.
    QTest::mouseMove(view->viewport(),
                     view->mapFromScene(bars->mapToScene(QPointF(plot.center().x() - 20, plot.bottom()))));
    EXPECT_EQ(status(), "Number of Readings: 1\nValue: 0.5 *");
}

TEST_F(HistogramChartsWindowTest, ManualScaleSetsTheMaximumOfTheCurrentChartAndAutoRangeTakesItBack)
{
    window.newFromNoise(noise, 0, 200, "Main");
    const QString file = dir.filePath("clean.his");
    prompter.files = {file};
    // Saving first makes the set clean, so the dirty check below comes from the scale change
    // alone.
    ASSERT_TRUE(window.fileSaveAs());
    window.setCurrentTab(1);

    auto* mode = child<QComboBox>("cboScaleYMode");
    auto* text = child<QLineEdit>("txtScaleY");
    auto* set = child<QPushButton>("cmdScaleY");
    EXPECT_EQ(mode->itemText(0), "Auto Range");
    EXPECT_EQ(mode->itemText(1), "Manual");
    EXPECT_FALSE(text->isEnabled());
    // In Auto Range the text shows the current tab's automatic top, 10, and cannot be edited.
    EXPECT_EQ(text->text(), "10");

    mode->setCurrentIndex(1);
    EXPECT_TRUE(text->isEnabled());
    text->setText("40");
    set->click();
    EXPECT_DOUBLE_EQ(yMaxShown(1), 40.0);
    EXPECT_DOUBLE_EQ(window.charts().tabs[1].yMax, 40.0);
    EXPECT_TRUE(window.isDirty());
    EXPECT_TRUE(status().endsWith(" *"));
    // Only the current tab changes; tab 0 keeps its automatic top of 5.
    EXPECT_DOUBLE_EQ(yMaxShown(0), 5.0);  // the other tab keeps its own

    // Non-numeric, zero and negative values are refused: the stored top stays at 40 and the text
    // is set back to "40".
    for (const char* wrong : {"abc", "0", "-5"}) {
        text->setText(wrong);
        set->click();
        EXPECT_DOUBLE_EQ(window.charts().tabs[1].yMax, 40.0) << wrong;
        EXPECT_EQ(text->text(), "40");
    }

    // Switching back to Auto Range brings back the automatic top of 10 and disables the text.
    mode->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(yMaxShown(1), 10.0);
    EXPECT_FALSE(text->isEnabled());
}

TEST_F(HistogramChartsWindowTest, TitleEditsNameTheTabAndOnlyAChangedTitleCountsAsAChange)
{
    window.newFromNoise(noise, 0, 200, "Main");
    prompter.files = {dir.filePath("t.his")};
    ASSERT_TRUE(window.fileSaveAs());
    window.setCurrentTab(1);
    const QString title = window.charts().tabs[1].title;
    // The first answer repeats the current title, so that edit changes nothing.
    lineInput.answers = {title, QString("Calm night"), QString("Readings")};
    trigger("mnuEditTitleChart");
    ASSERT_EQ(lineInput.asked.size(), 1);
    EXPECT_EQ(lineInput.asked[0].caption, caption() + " (Angular Data (Vertical))");
    EXPECT_EQ(lineInput.asked[0].prompt, "Please enter the new title of the Chart:");
    EXPECT_EQ(lineInput.asked[0].initial, title);
    // Accepting an unchanged title leaves the saved set clean.
    EXPECT_FALSE(window.isDirty());

    trigger("mnuEditTitleChart");
    EXPECT_EQ(chart(1)->title(), "Calm night");
    // A different title marks the set dirty.
    EXPECT_TRUE(window.isDirty());
    trigger("mnuEditTitleY");
    EXPECT_EQ(lineInput.asked[2].prompt, "Please enter the new Y-Axis title of the Chart:");
    EXPECT_EQ(chart(1)->axes(Qt::Vertical)[0]->titleText(), "Readings");
}

TEST_F(HistogramChartsWindowTest, SaveAsAndOpenGoThroughTheChecksAndMessages)
{
    window.newFromNoise(noise, 0, 200, "Main");
    const QString txt = dir.filePath("noise.txt");
    prompter.files = {txt};
    EXPECT_FALSE(window.fileSaveAs());
    EXPECT_EQ(prompter.fileDialogs[0].title, versionInfo().productName + " Histogram Charts - Save File As");
    EXPECT_EQ(prompter.fileDialogs[0].filter, versionInfo().modelName + " Histogram Chart File (*.his)|*.his");
    EXPECT_EQ(prompter.asked.last().text, "No or invalid Histogram Chart File selected:\r\n" + txt +
                                              "\r\n\r\nPlease select a valid filename with the suffix '.his'.");
    EXPECT_FALSE(QFile::exists(txt));

    // A mixed-case .His suffix is accepted.
    const QString name = dir.filePath("noise.His");
    prompter.files = {name};
    ASSERT_TRUE(window.fileSaveAs());
    EXPECT_EQ(status(), name);
    const HistogramChartSet saved = window.charts();

    // A file with a malformed number is refused and the window stays as it was.
    QFile in(name);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromLocal8Bit(in.readAll());
    in.close();
    const QString bad = dir.filePath("bad.his");
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Replaces one count field with a word so the file keeps its header but holds invalid data.
    out.write(text.replace("\"2900\",\"1\"", "\"2900\",\"one\"").toLocal8Bit());
    out.close();
    prompter.files = {bad};
    trigger("mnuFileOpen");
    EXPECT_EQ(prompter.fileDialogs.last().title, versionInfo().productName + " Histogram Charts - Open File");
    EXPECT_EQ(prompter.asked.last().text,
              "The selected Histogram Chart File is not valid:\r\n" + bad + "\r\n\r\nInvalid data.");
    // The refused file leaves the shown set and the file name as they were.
    EXPECT_EQ(window.charts(), saved);
    EXPECT_EQ(window.fileName(), name);

    // clearCharts removes every tab, so the reopen below must rebuild both.
    window.clearCharts();
    EXPECT_EQ(child<QTabWidget>("SmartTab1")->count(), 0);
    // openFile by name rebuilds both tabs from the saved file and leaves the window clean.
    EXPECT_TRUE(window.openFile(name));
    EXPECT_EQ(window.charts(), saved);
    EXPECT_EQ(child<QTabWidget>("SmartTab1")->count(), 2);
    EXPECT_FALSE(window.isDirty());
}
