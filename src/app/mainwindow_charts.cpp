// frmMain's part of the chart windows: the New command in the Histogram and
// Plot Drift views, and opening chart files. The windows own their sets and files.
#include "app/mainwindow.h"

#include "processing/gui/driftcontroller.h"

#include "charts/gui/driftchartswindow.h"
#include "charts/gui/histogramchartswindow.h"
#include "core/gui/inputdialog.h"
#include "views/gui/noiseview.h"

#include <QAction>
#include <QApplication>

namespace zl604 {

void MainWindow::buildCharts()
{
    if (m_deps.lineInput == nullptr) {
        m_ownLineInput = std::make_unique<QtLineInput>();
        m_deps.lineInput = m_ownLineInput.get();
    }
    for (QAction* a : {m_mnuFileNew, m_tbCharts})
        connect(a, &QAction::triggered, this, &MainWindow::onFileNew);
}

DriftChartsWindow* MainWindow::makeDriftCharts()
{
    return new DriftChartsWindow(*m_deps.prompter, *m_deps.lineInput, this);
}

HistogramChartsWindow* MainWindow::makeHistogramCharts()
{
    return new HistogramChartsWindow(*m_deps.prompter, *m_deps.lineInput, this);
}

DriftChartsWindow* MainWindow::driftChartsWindow() { return m_driftCharts.get(); }

HistogramChartsWindow* MainWindow::histogramChartsWindow() { return m_histogramCharts.get(); }

void MainWindow::onFileNew()
{
    ChartWindow* window = nullptr;
    if (m_viewMode == ViewMode::Histogram)
        window = m_histogramCharts.get();
    else if (m_viewMode == ViewMode::PlotDrift)
        window = m_driftCharts.get();
    if (window == nullptr)
        return;
    // A chart on screen is replaced only after its changes were saved or given up.
    if (window->isVisible() && !window->askSaveFile())
        return;
    if (m_viewMode == ViewMode::Histogram) {
        // No wait cursor here: the build may have to say why a chart stays empty.
        m_histogramCharts.made()->newFromNoise(m_areas->noiseView()->histograms(), m_dataKind, m_intake.refreshRateNoise(),
                                               windowTitle());
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_driftCharts.made()->newFromDrift(m_drift->measurement(), m_deps.properties->Drift, m_dataKind);
        QApplication::restoreOverrideCursor();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

bool MainWindow::openChartFile(const QString& name, bool drift)
{
    ChartWindow* window =
        drift ? static_cast<ChartWindow*>(m_driftCharts.get()) : static_cast<ChartWindow*>(m_histogramCharts.get());
    if (!window->askSaveIfDirty() || !window->openFile(name))
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool MainWindow::closeCharts()
{
    // Each window asks about its unsaved changes; Cancel keeps the program running.
    for (ChartWindow* window : {static_cast<ChartWindow*>(m_driftCharts.made()),
                                static_cast<ChartWindow*>(m_histogramCharts.made())})
        if (window != nullptr && window->isVisible() && !window->close())
            return false;
    return true;
}

} // namespace zl604
