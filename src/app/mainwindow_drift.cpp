// frmMain's part of the drift measurement: the start/stop command's menu item
// and button, the progress bars and the status icon. The drift controller
// runs the measurement and asks its questions.
#include "app/mainwindow.h"

#include "core/gui/statusimages.h"
#include "processing/gui/driftcontroller.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>

namespace zl604 {

void MainWindow::buildDrift()
{
    m_drift = new DriftController(*m_deps.properties, *m_deps.clock, *m_deps.prompter, m_intake,
                                  *m_areas->ytView(), *this);
    // Qt has flipped the check mark when triggered arrives; the measurement's state decides it.
    connect(m_mnuDispDriftMeasStartStop, &QAction::triggered, this, [this] {
        m_drift->startStop();
        showDriftActive();
    });
    connect(m_tbStartStop, &QAction::triggered, this, [this] {
        m_drift->startStopAsking();
        showDriftActive();
    });
    connect(m_drift, &DriftController::activeChanged, this, &MainWindow::showDriftActive);
    connect(m_drift, &DriftController::started, this, [this] { showDriftIcon(true, kStatusIdleImage + 1); });
    connect(m_drift, &DriftController::progressChanged, this, &MainWindow::showDriftProgress);
    // Auto range may have moved the drift ranges; the editor shows them now.
    connect(m_drift, &DriftController::stopped, this, [this](int kind) {
        for (int c = 0; c < kChannelCount; ++c)
            for (int t = 0; t < visibleTraces(kind); ++t)
                pushRangeToEditor(PlotView::Drift, kind, c, t);
    });
    connect(m_drift, &DriftController::completed, this, &MainWindow::onFileNew);
    showDriftProgress(DriftMeasurement::idleProgress(), false);
}

void MainWindow::showDriftActive()
{
    m_mnuDispDriftMeasStartStop->setChecked(m_drift->active());
    m_tbStartStop->setChecked(m_drift->active());
}

void MainWindow::showDriftProgress(const DriftProgress& progress, bool running)
{
    m_areas->driftTotal()->setValue(progress.totalValue);
    m_areas->driftTotal()->setFormat(progress.totalText);
    m_areas->driftNext()->setValue(progress.nextValue);
    m_areas->driftNext()->setFormat(progress.nextText);
    showDriftIcon(running, running ? progress.iconFrame + 1 : kStatusIdleImage);
}

void MainWindow::showDriftIcon(bool running, int image)
{
    m_picStatusDriftMeas->setToolTip(running ? QStringLiteral("Drift Measurement Active")
                                             : QStringLiteral("Drift Measurement Idle"));
    m_picStatusDriftMeas->setPixmap(statusImage(image));
    m_picStatusDriftMeas->setProperty("statusImage", image);
}

} // namespace zl604
