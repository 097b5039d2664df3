// frmMain's part of the chart windows: the New command in the Histogram and
// Plot Drift views and File -> Open. The charts controller keeps the windows.
#include "app/mainwindow.h"

#include "charts/gui/chartscontroller.h"
#include "core/gui/inputdialog.h"
#include "processing/gui/driftcontroller.h"
#include "views/gui/noiseview.h"

#include <QAction>

namespace zl604 {

void MainWindow::buildCharts()
{
    if (m_deps.lineInput == nullptr) {
        m_ownLineInput = std::make_unique<QtLineInput>();
        m_deps.lineInput = m_ownLineInput.get();
    }
    m_charts = new ChartsController(*m_deps.prompter, *m_deps.lineInput, *this);
    for (QAction* a : {m_mnuFileNew, m_tbCharts})
        connect(a, &QAction::triggered, this, &MainWindow::onFileNew);
}

void MainWindow::onFileNew()
{
    if (m_view.viewMode() == ViewMode::Histogram)
        m_charts->newFromNoise(m_areas->noiseView()->histograms(), m_view.dataKind(), m_intake.refreshRateNoise());
    else if (m_view.viewMode() == ViewMode::PlotDrift)
        m_charts->newFromDrift(m_drift->measurement(), m_deps.properties->Drift, m_view.dataKind());
}

} // namespace zl604
