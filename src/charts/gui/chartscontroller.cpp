/*
 * Routes new chart sets and opened files to the two chart windows, held by OnDemand members whose
 * factories parent each window to the owner. Before a new set replaces a window's content,
 * mayReplace lets a hidden window be overwritten freely but asks a visible one about saving.
 * present then shows, raises and activates the window. closeAll touches only windows that were
 * already made.
 */
#include "charts/gui/chartscontroller.h"

#include "charts/gui/driftchartswindow.h"
#include "charts/gui/histogramchartswindow.h"
#include "core/gui/prompter.h"
#include "core/userfolders.h"
#include "core/versioninfo.h"

#include <QApplication>
#include <QFileInfo>

namespace zl604 {

ChartsController::ChartsController(Prompter& prompter, LineInput& lineInput, QWidget& owner)
    : QObject(&owner),
      m_prompter(prompter),
      m_lineInput(lineInput),
      m_owner(owner),
      m_drift([this] { return new DriftChartsWindow(m_prompter, m_lineInput, &m_owner); }),
      m_histogram([this] { return new HistogramChartsWindow(m_prompter, m_lineInput, &m_owner); })
{
}

ChartsController::~ChartsController() = default;

DriftChartsWindow* ChartsController::driftChartsWindow() { return m_drift.get(); }

HistogramChartsWindow* ChartsController::histogramChartsWindow() { return m_histogram.get(); }

// A hidden window is replaced without asking, even when dirty; a visible one always gets the save
// question, dirty or not, and Cancel or a failed save stops the replacement.
bool ChartsController::mayReplace(ChartWindow& window) { return !window.isVisible() || window.askSaveFile(); }

void ChartsController::present(ChartWindow& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

void ChartsController::newFromNoise(const std::array<NoiseHistogram, kTraceCount>& histograms, int kind, int readings)
{
    HistogramChartsWindow* window = m_histogram.get();
    if (!mayReplace(*window))
        return;
    // No wait cursor here: the build may have to say why a chart stays empty.
    window->newFromNoise(histograms, kind, readings, m_owner.windowTitle());
    present(*window);
}

void ChartsController::newFromDrift(const DriftMeasurement& measurement, const DriftProperties& properties, int kind)
{
    DriftChartsWindow* window = m_drift.get();
    if (!mayReplace(*window))
        return;
    // The override cursor is pushed before the build and popped after it, so it is restored before
    // the window appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window->newFromDrift(measurement, properties, kind);
    QApplication::restoreOverrideCursor();
    present(*window);
}

void ChartsController::openFile()
{
    const QString model = versionInfo().modelName;
    FileDialogRequest request;
    request.title = versionInfo().productName + QStringLiteral(" Open File");
    request.filter = model + QStringLiteral(" Drift Chart File (*.dri)|*.dri|") + model +
                     QStringLiteral(" Histogram Chart File (*.his)|*.his");
    request.start = userDocumentsFolder();
    request.mustExist = true;
    const QString name = m_prompter.openFileName(&m_owner, request);
    if (name.isEmpty())
        return;
    // The suffix comparison ignores case, so NAME.DRI opens as drift charts; any other suffix gets
    // the message below.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("dri") || suffix == QLatin1String("his")) {
        (void)openChartFile(name, suffix == QLatin1String("dri"));
        return;
    }
    m_prompter.ask(&m_owner, exclamation(m_owner.windowTitle(), QStringLiteral("Unknown Filetype:\n") + name +
                                                                    QStringLiteral("\n\nPlease select an existing file.")));
}

bool ChartsController::openChartFile(const QString& name, bool drift)
{
    ChartWindow* window = drift ? static_cast<ChartWindow*>(m_drift.get()) : static_cast<ChartWindow*>(m_histogram.get());
    // Unlike the new-set path, opening a file asks only about unsaved changes, even on a visible
    // window.
    if (!window->askSaveIfDirty() || !window->openFile(name))
        return false;
    present(*window);
    return true;
}

bool ChartsController::closeAll()
{
    // Each window asks about its unsaved changes; Cancel keeps the program running.
    for (ChartWindow* window : {static_cast<ChartWindow*>(m_drift.made()), static_cast<ChartWindow*>(m_histogram.made())})
        if (window != nullptr && window->isVisible() && !window->close())
            return false;
    return true;
}

} // namespace zl604
