/*
 * Shows a noise histogram set as one tab per entry of m_set.tabs, each holding a chart view and a
 * two-column statistics table, with a shared Y-scale control above the tabs. Whenever the whole
 * set changes (a new noise analysis, a file read, a clear), rebuildTabs recreates every page from
 * m_set. Whenever one tab changes (a title or its maximum), drawChart replaces just that tab's
 * QChart. m_views, m_grids and m_bars are indexed by tab position and are kept in step with
 * m_set.tabs by rebuildTabs. Each chart's HistogramBarsItem reports the row under the pointer, or
 * the row clicked, to showBar.
 */
#include "charts/gui/histogramchartswindow.h"
#include "charts/gui/categoryaxisfit.h"
#include "charts/gui/chartlayout.h"
#include "charts/gui/charttheme.h"
#include "charts/gui/histogrambarsitem.h"

#include "charts/chartfiletext.h"
#include "core/numberforms.h"
#include "core/versioninfo.h"
#include "views/gui/fixedgrid.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

namespace zl604 {

namespace {
// kAutoRange and kManual are the item indexes of cboScaleYMode, in the order that addItems inserts
// them in the constructor.
constexpr int kAutoRange = 0;
// The value column of the statistics keeps room for a figure of this many pixels at least.
constexpr int kStatValueMinimum = 120;
constexpr int kManual = 1;

// A number in the user's locale is tried first; if that fails, the C locale's form (a point as the
// decimal separator) is read instead.
std::optional<double> typedNumber(const QString& text)
{
    if (std::optional<double> v = forms::parseNumber(text, QLocale()))
        return v;
    return forms::parseNumber(text, QLocale::c());
}
} // namespace

HistogramChartsWindow::HistogramChartsWindow(Prompter& prompter, LineInput& lineInput, QWidget* parent)
    : ChartWindow(prompter, lineInput,
                  FileKind{QStringLiteral("Histogram Chart"), QStringLiteral("Histogram Charts"),
                           QString::fromLatin1(kHistogramChartSuffix), QString::fromLatin1(kHistogramChartUntitled)},
                  parent)
{
    // The widgets are created and the central widget set before buildCommon; the signal
    // connections come after, so no handler runs on a half-built window.
    setObjectName(QStringLiteral("frmHistogramCharts"));
    auto* central = new QWidget(this);

    m_scaleMode = new QComboBox(central);
    m_scaleMode->setObjectName(QStringLiteral("cboScaleYMode"));
    m_scaleMode->addItems({QStringLiteral("Auto Range"), QStringLiteral("Manual")});
    m_scaleY = new QLineEdit(central);
    m_scaleY->setObjectName(QStringLiteral("txtScaleY"));
    m_scaleY->setMaximumWidth(120);
    m_scaleYSet = new QPushButton(QStringLiteral("Set"), central);
    m_scaleYSet->setObjectName(QStringLiteral("cmdScaleY"));
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(m_scaleMode);
    scaleRow->addWidget(m_scaleY);
    scaleRow->addWidget(m_scaleYSet);
    scaleRow->addStretch();

    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("SmartTab1"));
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(scaleRow);
    layout->addWidget(m_tabs, 1);
    setCentralWidget(central);
    buildCommon();

    connect(m_scaleMode, &QComboBox::currentIndexChanged, this, &HistogramChartsWindow::onScaleModeChosen);
    connect(m_scaleYSet, &QPushButton::clicked, this, &HistogramChartsWindow::onScaleYSet);
    connect(m_scaleY, &QLineEdit::returnPressed, this, &HistogramChartsWindow::onScaleYSet);
    // Switching tabs only refreshes the field with that tab's maximum; the mode combo is shared by
    // all tabs and is not applied again.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { showScale(); });
    // Called by hand once, because filling the combo emits no change here; with no tabs yet,
    // currentTab is -1, so this only disables the field and the button.
    onScaleModeChosen(m_scaleMode->currentIndex());
    resize(900, 560);
}

HistogramChartsWindow::~HistogramChartsWindow() = default;

QStringList HistogramChartsWindow::newFromNoise(const std::array<NoiseHistogram, kTraceCount>& histograms, int kind,
                                                int readings, const QString& messageTitle)
{
    // The old tabs are emptied first; the built set then replaces m_set, and the tabs are rebuilt
    // from it before the window marks it as a new set.
    clearCharts();
    HistogramBuild build = buildHistogramCharts(histograms, kind, readings, QLocale());
    m_set = std::move(build.set);
    rebuildTabs();
    markNewSet();
    // One message per trace whose span was too wide, each shown as its own box once the tabs
    // already exist.
    for (const QString& text : build.messages)
        prompter().ask(this, information(messageTitle, text));
    return build.messages;
}

void HistogramChartsWindow::clearCharts()
{
    m_set = HistogramChartSet{};
    rebuildTabs();
}

int HistogramChartsWindow::currentTab() const { return m_tabs->currentIndex(); }
void HistogramChartsWindow::setCurrentTab(int index) { m_tabs->setCurrentIndex(index); }

void HistogramChartsWindow::showBar(int row)
{
    // currentTab is -1 when there are no tabs; histogramReadOut gives an empty text for a row
    // outside the tab, and then the status label keeps its text.
    const int i = currentTab();
    if (i < 0)
        return;
    const QString text = histogramReadOut(m_set.tabs[i], row, m_set.dataMode, QLocale());
    if (!text.isEmpty())
        showStatus(text);
}

ChartWindow::FileOutcome HistogramChartsWindow::readChartFile(const QString& path)
{
    // The file is read into a local set, so a failed read leaves the charts on screen untouched;
    // the error becomes the outcome's text and warning flag.
    HistogramChartSet read;
    const HistogramChartFileResult result = loadHistogramChartFile(path, read);
    if (!result.ok()) {
        const HistogramChartFileMessage m = histogramChartFileMessage(result, path);
        return {false, m.text, m.warning};
    }
    m_set = std::move(read);
    rebuildTabs();
    return {};
}

ChartWindow::FileOutcome HistogramChartsWindow::writeChartFile(const QString& path)
{
    const HistogramChartFileResult result =
        saveHistogramChartFile(path, m_set, versionInfo().productName, QDateTime::currentDateTime(), QLocale());
    if (!result.ok()) {
        const HistogramChartFileMessage m = histogramChartFileMessage(result, path);
        return {false, m.text, m.warning};
    }
    // The file records histogramDataMode (taken from the tab captions), not m_set.dataMode, so the
    // in-memory mode is brought in line with what was written.
    m_set.dataMode = histogramDataMode(m_set);  // what the file now records
    return {};
}

bool HistogramChartsWindow::isValidChartFileName(const QString& path) const
{
    return isValidHistogramChartFileName(path);
}
QString HistogramChartsWindow::invalidChartFileNameText(const QString& path) const
{
    return invalidHistogramChartFileNameText(path);
}
QString HistogramChartsWindow::overwriteQuestion(const QString& path) const
{
    return histogramChartOverwriteQuestion(path);
}

QChartView* HistogramChartsWindow::currentChartView() const
{
    const int i = currentTab();
    // No chart view when there are no tabs.
    return i >= 0 ? m_views[i] : nullptr;
}

QString HistogramChartsWindow::currentTabCaption() const { return m_tabs->tabText(m_tabs->currentIndex()); }

std::optional<QString> HistogramChartsWindow::chartTitle(TitleField field) const
{
    const int i = currentTab();
    if (i < 0)
        return std::nullopt;
    const HistogramTab& tab = m_set.tabs[i];
    switch (field) {
    case TitleField::Chart: return tab.title;
    case TitleField::XAxis: return tab.xTitle;
    case TitleField::YAxis: return tab.yTitle;
    }
    // Reached only for a TitleField value outside the three handled above.
    return std::nullopt;
}

void HistogramChartsWindow::setChartTitle(TitleField field, const QString& text)
{
    const int i = currentTab();
    if (i < 0)
        return;
    HistogramTab& tab = m_set.tabs[i];
    switch (field) {
    case TitleField::Chart: tab.title = text; break;
    case TitleField::XAxis: tab.xTitle = text; break;
    case TitleField::YAxis: tab.yTitle = text; break;
    }
    // The chart is rebuilt so that the new title shows.
    drawChart(i);
}

void HistogramChartsWindow::rebuildTabs()
{
    // Signals are blocked so that removing and adding tabs fires no currentChanged (and no
    // showScale) for each tab; showScale runs once at the end.
    m_tabs->blockSignals(true);
    while (m_tabs->count() > 0) {
        // removeTab does not delete the page; deleting it deletes the view, the table and the
        // view's chart, and with that chart its bars item.
        QWidget* page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete page;
    }
    m_views.clear();
    m_grids.clear();
    // m_bars is sized up front because drawChart stores into it by index, while m_views and
    // m_grids are appended before each drawChart and fillGrid that read them.
    m_bars.assign(m_set.tabs.size(), nullptr);
    const HistogramStatTexts& captions = histogramStatCaptions();
    for (int i = 0; i < static_cast<int>(m_set.tabs.size()); ++i) {
        auto* page = new QWidget(m_tabs);
        auto* view = new QChartView(page);
        view->setObjectName(QStringLiteral("MSChart_%1").arg(i));
        auto* grid = new QTableWidget(kHistogramStatRows, 2, page);
        grid->setObjectName(QStringLiteral("MSFlexGridStat_%1").arg(i));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        for (int r = 0; r < kHistogramStatRows; ++r)
            grid->setItem(r, 0, new QTableWidgetItem(captions[r]));
        grid->horizontalHeader()->setStretchLastSection(true);
        auto* layout = new QHBoxLayout(page);
        layout->addWidget(view, 1);
        layout->addWidget(grid);
        m_views.push_back(view);
        m_grids.push_back(grid);
        m_tabs->addTab(page, m_set.tabs[i].caption);
        drawChart(i);
        fillGrid(i);
    }
    m_tabs->blockSignals(false);
    showScale();
}

void HistogramChartsWindow::fillGrid(int index)
{
    // fillGrid writes the figures in column 1 beside the captions that rebuildTabs put in column
    // 0.
    QTableWidget* grid = m_grids[index];
    for (int r = 0; r < kHistogramStatRows; ++r)
        grid->setItem(r, 1, new QTableWidgetItem(m_set.tabs[index].stats[r]));
    // Captions and figures whole, every row in view.
    const std::vector<int> widths = fittingColumnWidths(grid, {0, kStatValueMinimum});
    // Column 0 is as wide as its captions, and column 1 is at least kStatValueMinimum pixels; the
    // table's fixed width is both columns plus the frame on each side.
    grid->setColumnWidth(0, widths[0]);
    // Minimum height is the sum of every row plus the top and bottom frame, so all the statistics
    // rows show without scrolling.
    int height = 2 * grid->frameWidth();
    for (int r = 0; r < kHistogramStatRows; ++r)
        height += grid->rowHeight(r);
    grid->setFixedWidth(widths[0] + widths[1] + 2 * grid->frameWidth());
    grid->setMinimumHeight(height);
}

void HistogramChartsWindow::drawChart(int index)
{
    const HistogramTab& tab = m_set.tabs[index];
    // Each draw builds a whole new chart; the old one is deleted only after the view has switched
    // to the new one.
    auto* chart = new QChart;
    applyChartTheme(chart, palette());
    chart->setTitle(tab.title);
    chart->legend()->hide();

    auto* xAxis = new QCategoryAxis;
    xAxis->setTitleText(tab.xTitle);
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(tab.yTitle);
    yAxis->setRange(0.0, tab.yMax);
    // The maximum is a multiple of 5 (unless set by hand): five steps give whole counts.
    yAxis->setTickCount(6);
    yAxis->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    const int rows = static_cast<int>(tab.points.size());
    HistogramBarsItem* bars = nullptr;
    if (rows > 0) {
        QStringList labels;
        labels.reserve(rows);
        std::vector<double> counts;
        counts.reserve(static_cast<std::size_t>(rows));
        for (const HistogramPoint& p : tab.points) {
            labels << p.label;
            // An empty or unreadable value counts as 0, and histogramBars gives no bar to a count
            // that is not above 0.
            counts.push_back(charts::readValue(p.value).value_or(0.0));  // an empty value: no readings
        }
        bars = new HistogramBarsItem(chart, std::move(counts), tab.yMax, barColour(chart));
        connect(bars, &HistogramBarsItem::rowHovered, this, &HistogramChartsWindow::showBar);
        connect(bars, &HistogramBarsItem::rowClicked, this, &HistogramChartsWindow::showBar);
        // The bars item and the category fitting are attached to the chart, so the view's deletion
        // of the chart takes them along.
        xAxis->setStartValue(-1.0);
        new CategoryAxisFit(chart, xAxis, labels);
    }
    // Row r sits at x = r, with half a row spare on each side; for example, 3 rows span -0.5..2.5,
    // and a chart without rows still gets -0.5..0.5.
    xAxis->setRange(-0.5, std::max(0.5, rows - 0.5));

    QChart* old = m_views[index]->chart();
    m_views[index]->setChart(chart);
    m_views[index]->setMinimumSize(chartMinimumSize(chart));
    delete old;
    // A tab without rows stores nullptr, which bars() returns.
    m_bars[static_cast<std::size_t>(index)] = bars;
}

void HistogramChartsWindow::onScaleModeChosen(int item)
{
    const bool manual = item == kManual;
    m_scaleY->setEnabled(manual);
    m_scaleYSet->setEnabled(manual);
    const int i = currentTab();
    // Choosing Auto Range recomputes the current tab's maximum from its counts; choosing Manual
    // keeps the present maximum until Set is used.
    if (item == kAutoRange && i >= 0)
        setYMax(i, autoHistogramYMax(m_set.tabs[i]));
}

void HistogramChartsWindow::onScaleYSet()
{
    const int i = currentTab();
    const std::optional<double> value = typedNumber(m_scaleY->text());
    // A value is refused when there is no tab, when the mode is not Manual, when the text does not
    // parse, or when it is infinite, NaN, zero or negative; the field then goes back to the
    // current maximum.
    if (i < 0 || m_scaleMode->currentIndex() != kManual || !value || !std::isfinite(*value) || *value <= 0.0) {
        showScale();  // a value that cannot be a maximum is not taken
        return;
    }
    setYMax(i, *value);
}

void HistogramChartsWindow::setYMax(int index, double yMax)
{
    HistogramTab& tab = m_set.tabs[index];
    // An equal value causes no redraw and does not mark the set changed, but the field is still
    // rewritten in the locale's number form.
    if (tab.yMax != yMax) {
        tab.yMax = yMax;
        drawChart(index);
        setDirty();
    }
    showScale();
}

void HistogramChartsWindow::showScale()
{
    const int i = currentTab();
    // The field is empty when there are no tabs.
    m_scaleY->setText(i >= 0 ? forms::doubleText(m_set.tabs[i].yMax, QLocale()) : QString());
}

} // namespace zl604
