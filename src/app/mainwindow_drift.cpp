// frmMain's part of the drift measurement: the start/stop command with its
// question, the slot-length list, the progress bars and icon, and the drift
// plot's hand-offs. The measurement itself keeps the slots.
#include "app/mainwindow.h"

#include "core/gui/statusimages.h"
#include "core/tickclock.h"
#include "processing/driftmeasurement.h"
#include "properties/gui/propertieswindow.h"
#include "views/gui/driftplot.h"
#include "views/gui/ytview.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>

namespace zl604 {

namespace {
const QString kAbortDrift = QStringLiteral("Do you want to abort Drift Measurement?\n"
                                           "Drift Measurement is currently active.");
} // namespace

void MainWindow::buildDrift()
{
    m_drift = std::make_unique<DriftMeasurement>(m_deps.properties->Drift, static_cast<DriftViews*>(this));
    m_driftPlot = new DriftPlot(*m_deps.properties, *m_drift, *m_ytView, this);
    m_intake.setDriftSink(m_drift.get());
    connect(m_mnuDispDriftMeasStartStop, &QAction::triggered, this, [this] {
        // The check mark is the measurement's state; the command decides it.
        m_mnuDispDriftMeasStartStop->setChecked(m_drift->isRunning());
        onDriftStartStop();
    });
    connect(m_tbStartStop, &QAction::triggered, this, [this] {
        m_tbStartStop->setChecked(m_drift->isRunning());
        if (m_drift->isRunning() &&
            m_deps.prompter->ask(this, yesNoQuestion(windowTitle(), kAbortDrift)) != PromptAnswer::Yes)
            return;
        onDriftStartStop();
    });
    showDriftProgress(DriftMeasurement::idleProgress(), false);
}

bool MainWindow::driftRunning() const { return m_drift->isRunning(); }

void MainWindow::onDriftStartStop()
{
    if (m_drift->isRunning()) {
        stopDrift();
        return;
    }
    m_mnuDispDriftMeasStartStop->setChecked(true);
    m_tbStartStop->setChecked(true);
    m_drift->start(m_deps.clock->nowMs());
    m_intake.switches().driftRunning = true;
    m_driftPlot->resetStrips();
    m_picStatusDriftMeas->setToolTip(QStringLiteral("Drift Measurement Active"));
    m_picStatusDriftMeas->setPixmap(statusImage(kStatusIdleImage + 1));
}

void MainWindow::stopDrift()
{
    if (!m_drift->isRunning() && !m_mnuDispDriftMeasStartStop->isChecked())
        return;
    m_drift->stop();
    m_intake.switches().driftRunning = false;
    m_mnuDispDriftMeasStartStop->setChecked(false);
    m_tbStartStop->setChecked(false);
    showDriftProgress(DriftMeasurement::idleProgress(), false);
    // Auto range may have moved the drift ranges; the editor shows them now.
    for (int c = 0; c < kChannelCount; ++c)
        for (int t = 0; t < visibleTraces(m_dataKind); ++t)
            pushRangeToEditor(PlotView::Drift, m_dataKind, c, t);
}

void MainWindow::showDriftProgress(const DriftProgress& progress, bool running)
{
    m_vbapgbDriftMeasTotal->setValue(progress.totalValue);
    m_vbapgbDriftMeasTotal->setFormat(progress.totalText);
    m_vbapgbDriftMeasNext->setValue(progress.nextValue);
    m_vbapgbDriftMeasNext->setFormat(progress.nextText);
    m_picStatusDriftMeas->setToolTip(running ? QStringLiteral("Drift Measurement Active")
                                             : QStringLiteral("Drift Measurement Idle"));
    const int image = running ? progress.iconFrame + 1 : kStatusIdleImage;
    m_picStatusDriftMeas->setPixmap(statusImage(image));
    m_picStatusDriftMeas->setProperty("statusImage", image);
}

void MainWindow::driftStatusTick()
{
    if (!m_drift->isRunning())
        return;
    showDriftProgress(m_drift->statusTick(m_deps.clock->nowMs(), captureRunning()), true);
}

void MainWindow::resetDriftMeasurement()
{
    m_drift->reset(m_deps.clock->nowMs());
    m_driftPlot->resetStrips();
}

bool MainWindow::confirmDriftIntervalChange(int index)
{
    if (!m_drift->isRunning() || index == m_drift->intervalIndex())
        return true;
    if (m_deps.prompter->ask(this, yesNoQuestion(windowTitle(), kAbortDrift)) != PromptAnswer::Yes) {
        const QSignalBlocker block(m_cboDriftMeasDuration);
        m_cboDriftMeasDuration->setCurrentIndex(m_drift->intervalIndex());
        return false;
    }
    stopDrift();
    return true;
}

void MainWindow::driftSlotCompleted(int kind, int channel)
{
    if (kind == m_dataKind && m_viewMode == ViewMode::PlotDrift)
        m_driftPlot->slotCompleted(kind, channel);
}

void MainWindow::driftMeasurementComplete()
{
    // The complete measurement becomes a new drift chart once the batch that
    // completed it is through: the chart window's save question lets further
    // batches in, and they must not overtake the rest of this one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Stopped or started again meanwhile: that command has had its say.
            if (m_drift->isRunning() || !m_mnuDispDriftMeasStartStop->isChecked())
                return;
            stopDrift();
            onFileNew();
        },
        Qt::QueuedConnection);
}

} // namespace zl604
