// frmSettings: the requests to the System, what an edit does, the System's
// answers and the time-out.

#include "link/linkstatus.h"
#include "link/zl604comm.h"
#include "properties/gui/propertygrid.h"
#include "settings/gui/settingswindow.h"
#include "settings/parametertable.h"

#include <QAction>

namespace zl604 {

namespace {

// Returns a lambda that reads each setting's current text from the grid by caption. The grid
// pointer must stay valid while the lookup is used.
SettingLookup lookupIn(const PropertyGrid* grid)
{
    return [grid](const QString& caption) { return grid->value(caption); };
}

} // namespace

// ---- requests ------------------------------------------------------------------------------

void SettingsWindow::SettingsChannelWrite(int page)
{
    // Only channel pages 0..kSettingsChannelPages-1 are sent. Any other page number, including the
    // generic page, sends nothing.
    if (page < 0 || page >= kSettingsChannelPages)
        return;
    // The record is built from the texts shown in the grid, not from stored values.
    const ChannelSettingsRecord record = channelRecordFromTexts(lookupIn(grid(page)));
    // The request is tagged with the 1-based channel number, so page 0 → 1.
    m_transfer.begin(static_cast<qint16>(page + 1));
    m_comm.SettingsChannelWrite(page, record);
}

void SettingsWindow::SettingsGenericWrite()
{
    const GenericSettingsRecord record = genericRecordFromTexts(lookupIn(grid(kSettingsGenericPage)));
    m_transfer.begin(request::kGenericWrite);
    m_comm.SettingsGenericWrite(record);
}

void SettingsWindow::SettingsReadAll()
{
    // Unlike requestReadAll, this also disables the controls.
    m_transfer.begin(request::kReadAll);
    ControlsEnaDis(false);
    m_comm.SettingsRead();
}

// Reads everything without touching the controls; systemConnected uses it.
void SettingsWindow::requestReadAll()
{
    m_transfer.begin(request::kReadAll);
    m_comm.SettingsRead();
}

void SettingsWindow::systemConnected(const QString& name)
{
    setSystemName(name);
    requestReadAll();
}

void SettingsWindow::systemDisconnected()
{
    // Clears the pending request so a late answer is not taken for it.
    m_transfer.setPendingRequest(request::kNone);
    // A setup transfer cut off by the disconnect must not resume on the next echo.
    m_transfer.setSetupTransferActive(0);
    hide();
}

void SettingsWindow::SettingsLoadFromMemory(long memory)
{
    m_transfer.begin(request::kLoadFromMemory);
    ControlsEnaDis(false);
    long slot = memory;
    m_comm.SettingsLoadFromMemory(slot);
}

void SettingsWindow::SettingsSaveToMemory(long memory)
{
    m_transfer.begin(request::kSaveToMemory);
    ControlsEnaDis(false);
    long slot = memory;
    m_comm.SettingsSaveToMemory(slot);
}

// Only channel page 0 is sent here. The following pages go out as the answers return, through
// apply's sendPage step.
void SettingsWindow::sendAllPages()
{
    ControlsEnaDis(false);
    // Set first: the echo of the first page finds the transfer running.
    m_transfer.setSetupTransferActive(1);
    SettingsChannelWrite(0);
}

void SettingsWindow::sendPage(int page)
{
    if (page == kSettingsGenericPage)
        SettingsGenericWrite();
    else
        SettingsChannelWrite(page);
}

// ---- editing -------------------------------------------------------------------------------

void SettingsWindow::onEditBegins(int page, const QString& caption)
{
    // Nothing else may be started while a value is half typed.
    if (grid(page)->isItemReadOnly(caption))
        return;
    m_editing = true;
    applyControls();
}

void SettingsWindow::onEditEnds(int /*page*/, const QString& /*caption*/)
{
    if (!m_editing)
        return;
    m_editing = false;
    // Back to what the request state allows: an edit that sent its page
    // leaves the controls disabled until the System has answered.
    applyControls();
}

void SettingsWindow::onValueChanged(int page, const QString& caption, const QString& text)
{
    PropertyGrid* g = grid(page);
    const SettingsPageKind kind = settingsPageKind(page);
    // A caption the table does not know is refused silently, without a message.
    const SettingParameter* parameter = findSetting(kind, caption);
    if (parameter == nullptr) {
        g->refuseChange();
        return;
    }
    // Validation can return different text. It is written into the grid first, so the record built
    // from the grid carries the validated value.
    const SettingVerdict verdict = validateSettingEntry(kind, caption, text);
    if (!verdict.accepted) {
        m_prompter.ask(this, exclamation(windowTitle(), verdict.message));
        g->refuseChange();
        return;
    }
    if (verdict.text != text)
        (void)g->setValue(caption, verdict.text);

    // The controls stay disabled until an answer's TransferStep enables them again.
    ControlsEnaDis(false);
    sendPage(page);
    // The System derives further settings from the gain: read them all; the
    // read's completion, not the Channel's echo, ends the wait.
    if (caption == QLatin1String("Preamplifier Gain"))
        SettingsReadAll();
}

void SettingsWindow::onButtonPressed(const QString& caption)
{
    if (caption == QLatin1String("System Status"))
        emit statusInformationRequested(0);
    else if (caption == QLatin1String("Preamplifier Status"))
        emit statusInformationRequested(1);
}

void SettingsWindow::onLockCriticalSettings()
{
    // This runs after the action has toggled its own check, so isChecked() is the new state.
    const bool locked = m_mnuOptionsLockCriticalSettings->isChecked();
    for (int page = 0; page < kSettingsPageCount; ++page)
        for (const SettingParameter* p : settingParameters(settingsPageKind(page)))
            if (p->critical)
                (void)grid(page)->setItemReadOnly(p->caption, locked);
}

// ---- the System's answers ------------------------------------------------------------------

void SettingsWindow::apply(const TransferStep& step)
{
    // Each answer yields a step: first the controls change, then the next page may be sent.
    switch (step.controls) {
    case ControlsStep::Keep: break;
    case ControlsStep::EnableAll: ControlsEnaDis(true); break;
    case ControlsStep::EnablePartly: ControlsEnaPartly(); break;
    }
    // This is how a setup transfer moves on page by page.
    if (step.sendPage)
        sendPage(*step.sendPage);
}

void SettingsWindow::onChannelSettingsReceived(long channel, const ChannelSettingsRecord& settings)
{
    // A channel number out of range fills no page but still advances the transfer.
    if (channel >= 0 && channel < kSettingsChannelPages)
        setPageValues(static_cast<int>(channel), channelSettingTexts(settings));
    apply(m_transfer.channelReceived(channel));
}

void SettingsWindow::onGenericSettingsReceived(const GenericSettingsRecord& settings)
{
    setPageValues(kSettingsGenericPage, genericSettingTexts(settings));
    apply(m_transfer.genericReceived());
}

bool SettingsWindow::onSettingsReadComplete()
{
    const TransferStep step = m_transfer.readComplete();
    apply(step);
    return step.completed;
}

void SettingsWindow::onSettingsLoadedFromMemory(long /*value*/)
{
    apply(m_transfer.loadedFromMemory());
}

void SettingsWindow::onSettingsSavedToMemory(long /*value*/)
{
    apply(m_transfer.savedToMemory());
}

void SettingsWindow::onCommunicationError(long source, long /*number*/)
{
    apply(m_transfer.communicationError(source));
}

void SettingsWindow::TimeoutTick()
{
    // Passes the connection and visibility state; the rest runs only when timeoutTick reports the
    // request given up.
    if (!m_transfer.timeoutTick(m_comm.Connected(), isVisible()))
        return;
    // Partly enabled, so that Read Out stays available to try again.
    ControlsEnaPartly();
    emit connectionStatusText(
        communicationErrorText(SettingsTransfer::kTimeoutSource, SettingsTransfer::kTimeoutNumber));
    m_prompter.ask(this, exclamation(windowTitle(), noAnswerMessage()));
}

} // namespace zl604
