/*
 * Runs the simulated tuning as a small state machine on one single-shot timer. start or
 * startOnSystem checks the request through accept and moves Idle to WaitingForConfirmation. The
 * confirm delay, confirm() or startOnSystem fires the timer, and step calls run, which moves to
 * Running and schedules finish after the run duration. The fault set by setFault decides whether
 * the program sees state 6, the mode and then 7, or the mode and then failed. Every timeout first
 * asks canReport.
 */
#include "link/simulatedtuning.h"

#include <utility>

namespace zl604 {

namespace {
constexpr long kFirstMode = 1;
constexpr long kLastMode = 4;
constexpr long kAllChannels = 8;
} // namespace

SimulatedTuning::SimulatedTuning(std::function<bool()> canReport, QObject* parent)
    : QObject(parent), m_canReport(std::move(canReport))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SimulatedTuning::step);
}

long SimulatedTuning::accept(long channelSelection, long mode)
{
    if (m_phase != Phase::Idle)
        return kErrBusy;
    // The busy check comes first, so a busy tuning answers kErrBusy even to a bad request.
    // Selection 8 stands for all channels, so mode 5 or selection 9 give kErrInvalidRequest.
    if (mode < kFirstMode || mode > kLastMode || channelSelection < 0 || channelSelection > kAllChannels)
        return kErrInvalidRequest;
    m_mode = mode;
    m_channel = channelSelection;
    return 0;
}

long SimulatedTuning::start(long channelSelection, long mode)
{
    if (const long refused = accept(channelSelection, mode); refused != 0)
        return refused;
    m_phase = Phase::WaitingForConfirmation;
    m_startedOnSystem = false;
    if (m_confirmDelay >= 0)
        m_timer.start(m_confirmDelay);
    return 0;
}

long SimulatedTuning::startOnSystem(long channelSelection, long mode)
{
    if (const long refused = accept(channelSelection, mode); refused != 0)
        return refused;
    // Reported later, like every answer of the System.
    m_phase = Phase::WaitingForConfirmation;
    m_startedOnSystem = true;
    m_timer.start(0);
    return 0;
}

bool SimulatedTuning::confirm()
{
    if (m_phase != Phase::WaitingForConfirmation)
        return false;
    // Restarting with 0 replaces a pending confirm delay, so the run starts once, at the next
    // event-loop pass.
    m_timer.start(0);
    return true;
}

void SimulatedTuning::step()
{
    // When the System cannot report, the tuning falls back to Idle with no signal, so a later
    // start is not refused as busy.
    if (!m_canReport()) {
        m_phase = Phase::Idle;
        return;
    }
    if (m_phase == Phase::WaitingForConfirmation)
        run();
    else if (m_phase == Phase::Running)
        finish();
}

void SimulatedTuning::run()
{
    // A tuning started with the System's keys needs no confirmation, so the NotStarted fault never
    // applies to it.
    if (m_fault == Fault::NotStarted && !m_startedOnSystem) {
        m_phase = Phase::Idle;
        emit status(m_channel, kStateNotStarted);
        return;
    }
    m_phase = Phase::Running;
    m_timer.start(m_runDuration);
    emit status(m_channel, m_mode);
}

void SimulatedTuning::finish()
{
    m_phase = Phase::Idle;
    if (m_fault == Fault::Error)
        emit failed(m_faultNumber);
    else
        emit status(m_channel, kStateEnded);
}

} // namespace zl604
