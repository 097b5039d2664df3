#pragma once
// The chart windows of the main window: the drift charts and the histogram
// charts, each made when first needed. A new chart from the noise analysis or
// a drift measurement replaces the one on screen only after its changes were
// saved or given up; File -> Open takes a .dri or .his file into its window;
// at the end every window asks about its unsaved changes.

#include "core/gui/ondemand.h"
#include "processing/measurementrecord.h"
#include "processing/noisestatistics.h"

#include <QObject>

#include <array>

class QWidget;

namespace zl604 {

class ChartWindow;
class DriftChartsWindow;
class DriftMeasurement;
class HistogramChartsWindow;
class LineInput;
class Prompter;
struct DriftProperties;

class ChartsController final : public QObject {
    Q_OBJECT
public:
    // `owner` (the main window) parents the windows and the messages.
    ChartsController(Prompter& prompter, LineInput& lineInput, QWidget& owner);
    ~ChartsController() override;

    // The windows, made on first use.
    [[nodiscard]] DriftChartsWindow* driftChartsWindow();
    [[nodiscard]] HistogramChartsWindow* histogramChartsWindow();

    // New histogram charts from the noise analysis's last sets of data kind `kind`.
    void newFromNoise(const std::array<NoiseHistogram, kTraceCount>& histograms, int kind, int readings);
    // New drift charts from the measurement's slots of data kind `kind`.
    void newFromDrift(const DriftMeasurement& measurement, const DriftProperties& properties, int kind);
    // File -> Open: the dialog, then the file into the window of its suffix.
    void openFile();
    // A chart file into its window, shown; false when it was not read (or the
    // window's unsaved changes were kept).
    bool openChartFile(const QString& name, bool drift);
    // Closes the windows on screen; false when one kept its unsaved changes (Cancel).
    [[nodiscard]] bool closeAll();

private:
    // A new set replaces what the window shows once its changes were saved or given up.
    [[nodiscard]] bool mayReplace(ChartWindow& window);
    static void present(ChartWindow& window);

    Prompter& m_prompter;
    LineInput& m_lineInput;
    QWidget& m_owner;
    OnDemand<DriftChartsWindow> m_drift;
    OnDemand<HistogramChartsWindow> m_histogram;
};

} // namespace zl604
