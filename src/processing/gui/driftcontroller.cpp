/*
 * Runs the drift measurement for the main window. The constructor makes the DriftPlot and gives
 * the owned DriftMeasurement to the packet intake as its drift sink. The intake then feeds it
 * records and calls back through the DriftViews overrides. The commands (startStop,
 * startStopAsking, confirmAbort, chooseInterval) all lead into start() and stop(), which keep
 * m_active, the intake's driftRunning switch and the signals in step. m_active can stay true after
 * the measurement has stopped running, while its completion waits in the event queue.
 */
#include "processing/gui/driftcontroller.h"

#include "core/gui/prompter.h"
#include "core/tickclock.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "views/gui/driftplot.h"

#include <QWidget>

namespace zl604 {

namespace {
const QString kAbortQuestion = QStringLiteral("Do you want to abort Drift Measurement?\n"
                                              "Drift Measurement is currently active.");
} // namespace

DriftController::DriftController(DisplayProperties& properties, const TickClock& clock, Prompter& prompter,
                                 PacketIntake& intake, YtView& strips, QWidget& owner)
    : QObject(&owner),
      m_clock(clock),
      m_prompter(prompter),
      m_intake(intake),
      m_owner(owner),
      m_measurement(properties.Drift, this)
{
    // Parented to this controller, so it is deleted with it; it is built after m_measurement,
    // which it is handed.
    m_plot = new DriftPlot(properties, m_measurement, strips, this);
    m_intake.setDriftSink(&m_measurement);
}

DriftController::~DriftController()
{
    // The intake holds a plain pointer to m_measurement, which is destroyed with this object, so
    // that pointer is taken back first.
    m_intake.setDriftSink(nullptr);
}

void DriftController::setDataKind(int kind) { m_measurement.setDataKind(kind); }

void DriftController::setActive(bool active)
{
    m_active = active;
    // The switch follows the measurement, not the argument. start() runs the measurement before
    // calling this, so the switch reads true; stop() stops it first, so it reads false.
    m_intake.switches().driftRunning = m_measurement.isRunning();
    emit activeChanged(active);
}

bool DriftController::askAbort(const QString& text)
{
    return m_prompter.ask(&m_owner, yesNoQuestion(m_owner.windowTitle(), text)) == PromptAnswer::Yes;
}

void DriftController::start()
{
    m_measurement.start(m_clock.nowMs());
    m_plot->resetStrips();
    setActive(true);
    emit started();
}

void DriftController::startStop()
{
    if (m_measurement.isRunning())
        stop();
    else
        start();
}

void DriftController::startStopAsking()
{
    // Only a running measurement needs the question. A stopped one starts again at once, even
    // while it is still active and waiting for its chart.
    if (m_measurement.isRunning() && !askAbort(kAbortQuestion))
        return;
    startStop();
}

void DriftController::stop()
{
    // An active measurement that no longer runs (complete, chart pending) still gets past this
    // check, so its stop signals still go out.
    if (!m_measurement.isRunning() && !m_active)
        return;
    m_measurement.stop();
    setActive(false);
    emit progressChanged(DriftMeasurement::idleProgress(), false);
    emit stopped(m_measurement.dataKind());
}

bool DriftController::confirmAbort()
{
    // Asks according to m_active, so a complete measurement waiting for its chart is asked about
    // too.
    if (!m_active)
        return true;
    if (!askAbort(QStringLiteral("Drift Measurement is currently active.\nDo you want to abort Drift Measurement?")))
        return false;
    stop();
    return true;
}

bool DriftController::confirmClear()
{
    return !m_active ||
           askAbort(QStringLiteral("Drift Measurement is currently active.\nDo you want to clear Drift Measurement?"));
}

bool DriftController::chooseInterval(int index)
{
    if (m_measurement.isRunning() && index != m_measurement.intervalIndex()) {
        if (!askAbort(kAbortQuestion))
            return false;
        stop();
    }
    m_measurement.setIntervalIndex(index);
    return true;
}

void DriftController::reset()
{
    m_measurement.reset(m_clock.nowMs());
    m_plot->resetStrips();
}

void DriftController::statusTick(bool captureRunning)
{
    if (m_measurement.isRunning())
        emit progressChanged(m_measurement.statusTick(m_clock.nowMs(), captureRunning), true);
}

void DriftController::driftSlotCompleted(int kind, int channel)
{
    if (kind == m_measurement.dataKind() && m_driftViewShown)
        m_plot->slotCompleted(kind, channel);
}

void DriftController::driftMeasurementComplete()
{
    // The complete measurement becomes a new drift chart once the batch that
    // completed it is through: the chart window's save question lets further
    // batches in, and they must not overtake the rest of this one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Stopped or started again meanwhile: that command has had its say.
            if (m_measurement.isRunning() || !m_active)
                return;
            stop();
            emit completed();
        },
        Qt::QueuedConnection);
}

} // namespace zl604
