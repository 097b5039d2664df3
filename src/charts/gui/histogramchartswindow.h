#pragma once
// frmHistogramCharts: noise distributions kept for later, one tab of SmartTab1
// per trace with a bar chart (MSChart_i) and a statistics grid
// (MSFlexGridStat_i), the Y-scale control and the histogram chart file (.his).
// The chart set and its file live in the core library
// (charts/histogramchartdata); this window draws the set and runs the commands.

#include "charts/gui/chartwindow.h"
#include "charts/histogramchartdata.h"

#include <vector>

class QChartView;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zl604 {

class HistogramBarsItem;

class HistogramChartsWindow final : public ChartWindow {
    Q_OBJECT

public:
    HistogramChartsWindow(Prompter& prompter, LineInput& lineInput, QWidget* parent = nullptr);
    ~HistogramChartsWindow() override;

    // A new unsaved set from the noise analysis of data kind k (the traces
    // whose histograms are valid); `readings` is RefreshRateNoise. A trace whose
    // span is too wide for a chart gets an empty chart, and the "Unable to draw
    // chart" text is shown (information icon) titled `messageTitle`, the
    // caller's caption. The texts are also returned. The window is not shown.
    QStringList newFromNoise(const std::array<NoiseHistogram, kTraceCount>& histograms, int kind, int readings,
                             const QString& messageTitle);

    // ClearCharts: no tabs.
    void clearCharts();

    [[nodiscard]] const HistogramChartSet& charts() const { return m_set; }
    [[nodiscard]] int currentTab() const;
    void setCurrentTab(int index);

    // The read-out of bar `row` of the current chart in the status label (what
    // hovering or clicking a bar shows).
    void showBar(int row);

    // The bars of a tab's chart; none for a chart without rows.
    [[nodiscard]] const HistogramBarsItem* bars(int tab) const { return m_bars.at(static_cast<std::size_t>(tab)); }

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
    [[nodiscard]] bool unchangedTitleIsAnEdit() const override { return false; }

private:
    void rebuildTabs();
    void drawChart(int index);
    void fillGrid(int index);
    void onScaleModeChosen(int item);
    void onScaleYSet();
    void showScale();
    void setYMax(int index, double yMax);

    HistogramChartSet m_set;
    QComboBox* m_scaleMode = nullptr;    // cboScaleYMode
    QLineEdit* m_scaleY = nullptr;       // txtScaleY
    QPushButton* m_scaleYSet = nullptr;  // cmdScaleY
    QTabWidget* m_tabs = nullptr;        // SmartTab1
    std::vector<QChartView*> m_views;    // MSChart_i
    std::vector<QTableWidget*> m_grids;  // MSFlexGridStat_i
    std::vector<HistogramBarsItem*> m_bars;  // owned by the charts
};

} // namespace zl604
