#include "settings/settingstransfer.h"

#include "settings/parametertable.h"

namespace zl604 {

void SettingsTransfer::begin(qint16 request)
{
    m_counter = 0;
    m_pending = request;
}

TransferStep SettingsTransfer::complete(ControlsStep controls)
{
    m_pending = request::kNone;
    return {controls, std::nullopt, true};
}

TransferStep SettingsTransfer::channelReceived(long channel)
{
    // Only the echo of the Channel that was written ends the wait.
    if (!request::isChannelWrite(m_pending) || m_pending != channel + 1)
        return {};
    if (m_setupActive != 1)
        return complete(ControlsStep::EnableAll);
    // A setup file goes out page by page: each echo sends the next page,
    // the last Channel's echo the generic page.
    TransferStep step = complete(ControlsStep::Keep);
    const int next = static_cast<int>(channel) + 1;
    step.sendPage = next < kSettingsChannelPages ? next : kSettingsGenericPage;
    return step;
}

TransferStep SettingsTransfer::genericReceived()
{
    if (m_pending != request::kGenericWrite)
        return {};
    m_setupActive = 0;
    return complete(ControlsStep::EnableAll);
}

TransferStep SettingsTransfer::readComplete()
{
    return m_pending == request::kReadAll ? complete(ControlsStep::EnableAll) : TransferStep{};
}

TransferStep SettingsTransfer::loadedFromMemory()
{
    return m_pending == request::kLoadFromMemory ? complete(ControlsStep::EnableAll) : TransferStep{};
}

TransferStep SettingsTransfer::savedToMemory()
{
    return m_pending == request::kSaveToMemory ? complete(ControlsStep::EnableAll) : TransferStep{};
}

TransferStep SettingsTransfer::communicationError(long source)
{
    const qint16 pending = m_pending;
    bool matches = false;
    if (request::isChannelWrite(source))
        matches = request::isChannelWrite(pending);
    else if (source == request::kGenericWrite || source == request::kReadAll ||
             source == request::kLoadFromMemory || source == request::kSaveToMemory)
        matches = pending == source;
    else if (source == request::kAutoTuneSource)
        matches = pending != request::kNone;

    // Every error ends whatever was outstanding. One that ends another
    // request than its own still leaves the window usable for a new read:
    // the request's own answer would find nothing outstanding any more and
    // could not enable the controls again, so without this the window would
    // stay locked (and could not even be closed) until the next connect.
    // A setup transfer never survives an error, for the same reason.
    m_pending = request::kNone;
    if (pending == request::kNone)
        return {};
    m_setupActive = 0;
    return {ControlsStep::EnablePartly, std::nullopt, matches};
}

bool SettingsTransfer::timeoutTick(bool connected, bool windowVisible)
{
    if (!connected || m_pending == request::kNone || !windowVisible)
        return false;
    if (m_counter < kTimeoutTicks)
        ++m_counter;
    if (m_counter < kTimeoutTicks)
        return false;
    m_pending = request::kNone;
    // A setup transfer that lost its answer is over; a later echo must not resume it.
    m_setupActive = 0;
    return true;
}

QString noAnswerMessage()
{
    return QStringLiteral("Communication Error.\nError: The System is not responding.\n\n"
                          "Please check the USB connection to the System\nand ensure that the System is operating.");
}

} // namespace zl604
