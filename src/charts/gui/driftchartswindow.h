#pragma once
// frmDriftCharts: the result of a drift measurement as eight line charts, one
// per Channel on the tabs of SmartTab1, with titles, value-scale bounds and
// the drift chart file (.dri). The chart set and its file live in the core
// library (charts/driftchartdata); this window draws the set and runs the
// commands on it.

#include "charts/driftchartdata.h"
#include "charts/gui/chartwindow.h"

#include <array>

class QChart;
class QChartView;
class QTabWidget;

namespace zl604 {

class DriftMeasurement;
struct DriftProperties;

class DriftChartsWindow final : public ChartWindow {
    Q_OBJECT

public:
    DriftChartsWindow(Prompter& prompter, LineInput& lineInput, QWidget* parent = nullptr);
    ~DriftChartsWindow() override;

    // NewDriftCharts: a new unsaved set ("Untitled.dri *") from the drift
    // measurement's slots of data kind k. The window is not shown by this.
    void newFromDrift(const DriftMeasurement& measurement, const DriftProperties& properties, int kind);

    // ClearCharts: eight empty charts.
    void clearCharts();

    [[nodiscard]] const DriftChartSet& charts() const { return m_set; }
    [[nodiscard]] int currentChart() const;
    void setCurrentChart(int index);

    // What clicking point `row` of series `series` (0..2) on the current chart
    // shows: the message box with trace, time and drift.
    void showPoint(int series, int row);

protected:
    [[nodiscard]] FileOutcome readChartFile(const QString& path) override;
    [[nodiscard]] FileOutcome writeChartFile(const QString& path) override;
    [[nodiscard]] bool isValidChartFileName(const QString& path) const override;
    [[nodiscard]] QString invalidChartFileNameText(const QString& path) const override;
    [[nodiscard]] QString overwriteQuestion(const QString& path) const override;
    [[nodiscard]] QChartView* currentChartView() const override;
    [[nodiscard]] QString currentTabCaption() const override;
    [[nodiscard]] std::optional<QString> chartTitle(TitleField field) const override;
    void setChartTitle(TitleField field, const QString& text) override;
    [[nodiscard]] bool unchangedTitleIsAnEdit() const override { return true; }

private:
    enum class Bound { Top, Bottom };
    void editBound(Bound bound);
    void drawAll();
    void drawChart(int index);

    DriftChartSet m_set;
    QTabWidget* m_tabs = nullptr;                           // SmartTab1
    std::array<QChartView*, kDriftChartCount> m_views{};   // MSChart_0 .. MSChart_7
};

} // namespace zl604
