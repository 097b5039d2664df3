/*
 * Follows the System's automatic tuning as a state of Idle, NotStarted, Waiting or Running, with
 * every status change announced through changed(). start() moves to Waiting and sends the request.
 * The component's AutoTuneStatus then moves the state to Running, NotStarted or Idle, and a
 * communication error from the tuning source drops it back to Idle. Mode is kept as a list index
 * and is sent and reported one higher.
 */
#include "settings/autotuning.h"

#include "link/zl604comm.h"
#include "settings/settingstransfer.h"

namespace zl604 {

namespace {
constexpr long kFirstRunningState = 1;
constexpr long kLastRunningState = 4;
constexpr long kNotStartedState = 6;
constexpr long kEndedState = 7;
} // namespace

AutoTuning::AutoTuning(KvxZL604Comm& comm, QObject* parent) : QObject(parent), m_comm(comm)
{
    connect(&m_comm, &KvxZL604Comm::AutoTuneStatus, this, &AutoTuning::autoTuneStatus);
    // Errors from other request sources are ignored here.
    connect(&m_comm, &KvxZL604Comm::CommunicationError, this, [this](long source, long) {
        if (source == request::kAutoTuneSource)
            autoTuneFailed();
    });
}

QString AutoTuning::statusText() const
{
    switch (m_status) {
    case Status::Idle: return QString::fromLatin1(kAutoTuneIdleText);
    case Status::NotStarted: return QString::fromLatin1(kAutoTuneNotStartedText);
    case Status::Waiting: return QString::fromLatin1(kAutoTuneWaitingText);
    case Status::Running: return QString::fromLatin1(kAutoTuneRunningText);
    }
    return {};
}

void AutoTuning::setMode(int mode)
{
    // Out-of-range or repeated values are dropped without a signal.
    if (mode < 0 || mode >= kModeCount || mode == m_mode)
        return;
    m_mode = mode;
    emit changed();
}

void AutoTuning::setChannelSelection(int selection)
{
    if (selection < 0 || selection >= kSelectionCount || selection == m_selection)
        return;
    m_selection = selection;
    emit changed();
}

void AutoTuning::setStatus(Status status)
{
    // Emits even when the status is unchanged.
    m_status = status;
    emit changed();
}

void AutoTuning::AutoTuneRequestStart(long channelSelection, long mode)
{
    m_comm.AutoTuneStart(channelSelection, mode);
}

void AutoTuning::start()
{
    setStatus(Status::Waiting);
    // Mode index 2, for example, is sent as 3.
    AutoTuneRequestStart(m_selection, m_mode + 1);
}

void AutoTuning::autoTuneStatus(long channelSelection, long state)
{
    if (state >= kFirstRunningState && state <= kLastRunningState) {
        // Reported state 3 sets mode index 2, so the lists follow a tuning started on the System
        // itself.
        m_mode = static_cast<int>(state - 1);
        // A selection the list does not have leaves the list as it is.
        if (channelSelection >= 0 && channelSelection < kSelectionCount)
            m_selection = static_cast<int>(channelSelection);
        setStatus(Status::Running);
    } else if (state == kNotStartedState) {
        setStatus(Status::NotStarted);
    } else if (state == kEndedState) {
        setStatus(Status::Idle);
    }
}

void AutoTuning::autoTuneFailed()
{
    setStatus(Status::Idle);
}

void AutoTuning::setIdleUnlessRunning()
{
    // A request closed while waiting for its confirmation is given up here;
    // should the System still start it, its status brings the running state.
    if (!tuningRuns())
        setStatus(Status::Idle);
}

} // namespace zl604
