/*
 * Shows a DriftChartSet as kDriftChartCount tabs, each a QChartView whose chart drawChart rebuilds
 * whole from m_set.charts whenever data, a title or a Y bound changes. The set comes from
 * buildDriftCharts or loadDriftChartFile, or is empty after clearCharts. The base class handles
 * files, titles and the dirty mark through the overridden hooks. Clicking a series point maps its
 * x value back to a row and reports it through showPoint.
 */
#include "charts/gui/driftchartswindow.h"

#include "charts/gui/categoryaxisfit.h"
#include "charts/gui/chartlayout.h"
#include "charts/gui/charttheme.h"
#include "core/numberforms.h"
#include "core/versioninfo.h"
#include "properties/displayproperties.h"

#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zl604 {

namespace {
// Longest text accepted when entering a Y-axis bound.
constexpr int kBoundLength = 30;

} // namespace

DriftChartsWindow::DriftChartsWindow(Prompter& prompter, LineInput& lineInput, QWidget* parent)
    : ChartWindow(prompter, lineInput,
                  FileKind{QStringLiteral("Drift Chart"), QStringLiteral("Drift Charts"),
                           QString::fromLatin1(kDriftChartSuffix), QString::fromLatin1(kDriftChartUntitled)},
                  parent)
{
    setObjectName(QStringLiteral("frmDriftCharts"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SmartTab1"));
    // One tab per chart in index order, so a tab index is also an index into m_views and
    // m_set.charts.
    for (int c = 0; c < kDriftChartCount; ++c) {
        auto* border = new QFrame(m_tabs);
        border->setObjectName(QStringLiteral("frpChartBorder_%1").arg(c));
        border->setFrameShape(QFrame::StyledPanel);
        auto* view = new QChartView(border);
        view->setObjectName(QStringLiteral("MSChart_%1").arg(c));
        view->setRenderHint(QPainter::Antialiasing);
        auto* layout = new QVBoxLayout(border);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(view);
        m_views[c] = view;
        m_tabs->addTab(border, channelPrefix(c));
    }
    setCentralWidget(m_tabs);
    // buildCommon runs after the tabs exist and before the Edit menu gets its bound commands,
    // which go in front of Copy.
    buildCommon();

    QAction* top = new QAction(QStringLiteral("Y-Axis To&p..."), editMenu());
    top->setObjectName(QStringLiteral("mnuEditTopY"));
    connect(top, &QAction::triggered, this, [this] { editBound(Bound::Top); });
    QAction* bottom = new QAction(QStringLiteral("Y-Axis &Bot..."), editMenu());
    bottom->setObjectName(QStringLiteral("mnuEditBotY"));
    connect(bottom, &QAction::triggered, this, [this] { editBound(Bound::Bottom); });
    editMenu()->insertActions(copyAction(), {top, bottom});
    editMenu()->insertSeparator(copyAction());

    resize(800, 560);
    // Draws every tab once with the set as it stands, before any data arrives.
    drawAll();
}

DriftChartsWindow::~DriftChartsWindow() = default;

void DriftChartsWindow::newFromDrift(const DriftMeasurement& measurement, const DriftProperties& properties, int kind)
{
    // clearCharts draws empty charts first; the new set then replaces them and is drawn again, and
    // markNewSet leaves it untitled and unsaved.
    clearCharts();
    m_set = buildDriftCharts(measurement, properties, kind, QLocale());
    drawAll();
    markNewSet();
}

void DriftChartsWindow::clearCharts()
{
    m_set = DriftChartSet{};
    drawAll();
}

int DriftChartsWindow::currentChart() const { return m_tabs->currentIndex(); }
void DriftChartsWindow::setCurrentChart(int index) { m_tabs->setCurrentIndex(index); }

void DriftChartsWindow::showPoint(int series, int row)
{
    const int c = currentChart();
    // currentIndex is -1 while the tab widget has no tab, so each per-chart method returns early
    // then.
    if (c < 0)
        return;
    const QString text = driftPointText(m_set.charts[c], series, row, QLocale());
    // An empty text means there is nothing to report for that point, and no box appears.
    if (!text.isEmpty())
        prompter().ask(this, information(windowTitle(), text));
}

ChartWindow::FileOutcome DriftChartsWindow::readChartFile(const QString& path)
{
    DriftChartSet read;
    const DriftChartFileResult result = loadDriftChartFile(path, read);
    // The message's warning flag later picks an exclamation or an information box in
    // ChartWindow::openFile.
    if (!result.ok()) {
        const DriftChartFileMessage m = driftChartFileMessage(result, path);
        return {false, m.text, m.warning};
    }
    m_set = std::move(read);
    drawAll();
    return {};
}

ChartWindow::FileOutcome DriftChartsWindow::writeChartFile(const QString& path)
{
    const DriftChartFileResult result =
        saveDriftChartFile(path, m_set, versionInfo().productName, QDateTime::currentDateTime(), QLocale());
    if (!result.ok()) {
        const DriftChartFileMessage m = driftChartFileMessage(result, path);
        return {false, m.text, m.warning};
    }
    return {};
}

bool DriftChartsWindow::isValidChartFileName(const QString& path) const { return isValidDriftChartFileName(path); }
QString DriftChartsWindow::invalidChartFileNameText(const QString& path) const
{
    return invalidDriftChartFileNameText(path);
}
QString DriftChartsWindow::overwriteQuestion(const QString& path) const { return driftChartOverwriteQuestion(path); }

QChartView* DriftChartsWindow::currentChartView() const
{
    const int c = currentChart();
    return c >= 0 ? m_views[c] : nullptr;
}

QString DriftChartsWindow::currentTabCaption() const { return m_tabs->tabText(m_tabs->currentIndex()); }

std::optional<QString> DriftChartsWindow::chartTitle(TitleField field) const
{
    const int c = currentChart();
    if (c < 0)
        return std::nullopt;
    const DriftChart& chart = m_set.charts[c];
    switch (field) {
    case TitleField::Chart: return chart.title;
    case TitleField::XAxis: return chart.xTitle;
    case TitleField::YAxis: return chart.yTitle;
    }
    // Reached only with a value outside the three fields.
    return std::nullopt;
}

void DriftChartsWindow::setChartTitle(TitleField field, const QString& text)
{
    const int c = currentChart();
    if (c < 0)
        return;
    DriftChart& chart = m_set.charts[c];
    switch (field) {
    case TitleField::Chart: chart.title = text; break;
    case TitleField::XAxis: chart.xTitle = text; break;
    case TitleField::YAxis: chart.yTitle = text; break;
    }
    // Only the edited chart is rebuilt; the other tabs keep their views.
    drawChart(c);
}

void DriftChartsWindow::editBound(Bound bound)
{
    const int c = currentChart();
    if (c < 0)
        return;
    DriftChart& chart = m_set.charts[c];
    const bool top = bound == Bound::Top;
    const QString prompt = top ? QStringLiteral("Please enter the new value of Y-Axis top of the Chart:")
                               : QStringLiteral("Please enter the new value of Y-Axis bottom of the Chart:");
    const std::optional<QString> text =
        askLine(prompt, forms::doubleText(top ? chart.top : chart.bottom, QLocale()), kBoundLength);
    if (!text)
        return;
    const DriftBoundEdit edit = checkDriftBound(chart, top ? DriftBound::Top : DriftBound::Bottom, *text, QLocale());
    // checkDriftBound gives no value for text it rejects and a message that is shown as a warning;
    // the bound and the mark stay untouched.
    if (!edit.value) {
        prompter().ask(this, exclamation(windowTitle(), edit.message));
        return;
    }
    (top ? chart.top : chart.bottom) = *edit.value;
    drawChart(c);
    setDirty();
}

void DriftChartsWindow::drawAll()
{
    for (int c = 0; c < kDriftChartCount; ++c)
        drawChart(c);
}

void DriftChartsWindow::drawChart(int index)
{
    const DriftChart& model = m_set.charts[index];
    // Each draw builds a complete new QChart; the view's old chart is deleted only after the new
    // one is set.
    auto* chart = new QChart;
    applyChartTheme(chart, palette());
    chart->setTitle(model.title);

    auto* xAxis = new QCategoryAxis;
    xAxis->setTitleText(model.xTitle);
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(model.yTitle);
    yAxis->setRange(model.bottom, model.top);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    QStringList rowLabels;
    for (int s = 0; s < kDriftSeriesCount; ++s) {
        const DriftChartSeries& data = model.series[s];
        auto* series = new QLineSeries;
        series->setName(data.label);
        series->setColor(QColor(data.red, data.green, data.blue));
        series->setPointsVisible(true);
        // Points sit at x = row index, which the click handler rounds back to find the row.
        for (int row = 0; row < static_cast<int>(data.points.size()); ++row)
            series->append(row, data.points[row].value);
        // The row labels come from the longest series, so a 5-point series replaces the labels of
        // a 3-point series seen before it.
        if (data.points.size() > static_cast<std::size_t>(rowLabels.size())) {
            rowLabels.clear();
            for (const DriftChartPoint& p : data.points)
                rowLabels << p.rowLabel;
        }
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        series->setVisible(data.visible);
        // A series without a name (a set not built yet) has nothing to say in the legend.
        for (QLegendMarker* marker : chart->legend()->markers(series))
            marker->setVisible(data.visible && !data.label.isEmpty());
        // s is captured by value, so each series reports its own index; a click at x = 2.4 reports
        // row 2.
        connect(series, &QXYSeries::clicked, this, [this, s](const QPointF& point) {
            showPoint(s, static_cast<int>(std::lround(point.x())));
        });
    }
    // Categories end at their row value and labels sit on those values, so a start of -1 lets row
    // 0 be the first category.
    xAxis->setStartValue(-1.0);
    if (rowLabels.isEmpty()) {
        // No slot yet: the axis still shows its line, a label row and its
        // title in their places, only with nothing on it.
        xAxis->append(QStringLiteral(" "), 0.0);
    } else {
        // The fit object is parented to the chart and goes with it when the chart is deleted; it
        // fills the categories now and on each plot-area change.
        new CategoryAxisFit(chart, xAxis, rowLabels);
    }
    // Six labels give a range of 0 to 5; one label or none gives 0 to 1, so the range is never
    // empty.
    xAxis->setRange(0.0, std::max<double>(1.0, static_cast<double>(rowLabels.size() - 1)));

    QChart* old = m_views[index]->chart();
    m_views[index]->setChart(chart);
    m_views[index]->setMinimumSize(chartMinimumSize(chart));
    // setChart releases but does not delete the previous chart, so it is deleted here, together
    // with its series, axes and fit object.
    delete old;
}

} // namespace zl604
