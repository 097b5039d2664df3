/*
 * Holds the texts of the nine settings pages, starting from unread placeholder texts, and keeps
 * them in step with the System. Each request is recorded with m_transfer.begin before the
 * component call goes out. Answers arrive through the connected component signals, update the
 * pages and pass to the transfer. The transfer returns a TransferStep, which apply() turns into a
 * controls state and possibly the next page to send. This chain is what lets sendAllPages write
 * Channel 1 and then each further page after the previous echo.
 */
#include "settings/devicesettings.h"

#include "core/numberforms.h"
#include "link/linkstatus.h"
#include "link/zl604comm.h"
#include "settings/parametertable.h"

namespace zl604 {

namespace {

SettingValues unreadPage(int page)
{
    SettingValues values;
    for (const SettingParameter* p : settingParameters(settingsPageKind(page)))
        values.push_back({p->caption, unreadSettingText(*p)});
    return values;
}

} // namespace

DeviceSettings::DeviceSettings(KvxZL604Comm& comm, QObject* parent) : QObject(parent), m_comm(comm)
{
    // Every page is filled up front, so that pageValues and value work before the first read.
    for (int page = 0; page < kSettingsPageCount; ++page)
        m_pages[static_cast<std::size_t>(page)] = unreadPage(page);
    connect(&m_comm, &KvxZL604Comm::ChannelSettingsReceived, this, &DeviceSettings::onChannelSettingsReceived);
    connect(&m_comm, &KvxZL604Comm::GenericSettingsReceived, this, &DeviceSettings::onGenericSettingsReceived);
    connect(&m_comm, &KvxZL604Comm::SettingsReadComplete, this, &DeviceSettings::onSettingsReadComplete);
    connect(&m_comm, &KvxZL604Comm::SettingsLoadedFromMemory, this,
            [this](long) { apply(m_transfer.loadedFromMemory()); });
    connect(&m_comm, &KvxZL604Comm::SettingsSavedToMemory, this, [this](long) { apply(m_transfer.savedToMemory()); });
    connect(&m_comm, &KvxZL604Comm::CommunicationError, this, &DeviceSettings::onCommunicationError);
}

// ---- pages ---------------------------------------------------------------------------------

const SettingValues& DeviceSettings::pageValues(int page) const
{
    // at() throws std::out_of_range for a page outside the array.
    return m_pages.at(static_cast<std::size_t>(page));
}

QString DeviceSettings::value(int page, const QString& caption) const
{
    // The first item with the caption wins.
    for (const SettingValue& v : pageValues(page))
        if (v.caption == caption)
            return v.text;
    return {};
}

void DeviceSettings::setPageValues(int page, const SettingValues& values)
{
    SettingValues& shown = m_pages.at(static_cast<std::size_t>(page));
    // Only captions already on the page are updated; pageChanged is emitted even when none
    // matched.
    for (const SettingValue& value : values)
        for (SettingValue& item : shown)
            if (item.caption == value.caption)
                item.text = value.text;
    emit pageChanged(page);
}

qint32 DeviceSettings::statusWord(const QString& caption) const
{
    // Reads the generic page's text as a number and rounds it to a 32-bit integer.
    return forms::roundToInt32(settingNumber(value(kSettingsGenericPage, caption)));
}

void DeviceSettings::setLockCriticalSettings(bool locked)
{
    // Setting the same state again emits nothing.
    if (locked == m_lockCritical)
        return;
    m_lockCritical = locked;
    emit lockChanged(locked);
}

void DeviceSettings::setSystemName(const QString& name)
{
    m_systemName = name;
    emit systemNameChanged(name);
}

SettingLookup DeviceSettings::lookup(int page) const
{
    return [this, page](const QString& caption) { return value(page, caption); };
}

// ---- controls --------------------------------------------------------------------------------

void DeviceSettings::ControlsEnaDis(bool enable)
{
    m_controls = enable ? Controls::Enabled : Controls::Disabled;
    // Busy holds only while everything is disabled; Enabled and Partly both clear it.
    m_busy = !enable;
    emit controlsChanged();
}

void DeviceSettings::ControlsEnaPartly()
{
    m_controls = Controls::Partly;
    m_busy = false;
    emit controlsChanged();
}

// ---- requests ------------------------------------------------------------------------------

void DeviceSettings::SettingsChannelWrite(int page)
{
    // Pages outside 0..7 are ignored, and no request is recorded for them.
    if (page < 0 || page >= kSettingsChannelPages)
        return;
    const ChannelSettingsRecord record = channelRecordFromTexts(lookup(page));
    // The request number is the Channel number: page 2 begins request 3.
    m_transfer.begin(static_cast<qint16>(page + 1));
    m_comm.SettingsChannelWrite(page, record);
}

void DeviceSettings::SettingsGenericWrite()
{
    const GenericSettingsRecord record = genericRecordFromTexts(lookup(kSettingsGenericPage));
    m_transfer.begin(request::kGenericWrite);
    m_comm.SettingsGenericWrite(record);
}

void DeviceSettings::SettingsReadAll()
{
    m_transfer.begin(request::kReadAll);
    // Read Out disables the controls until the transfer enables them again; requestReadAll leaves
    // them as they are.
    ControlsEnaDis(false);
    m_comm.SettingsRead();
}

void DeviceSettings::requestReadAll()
{
    m_transfer.begin(request::kReadAll);
    m_comm.SettingsRead();
}

void DeviceSettings::SettingsLoadFromMemory(long memory)
{
    m_transfer.begin(request::kLoadFromMemory);
    ControlsEnaDis(false);
    long slot = memory;
    m_comm.SettingsLoadFromMemory(slot);
}

void DeviceSettings::SettingsSaveToMemory(long memory)
{
    m_transfer.begin(request::kSaveToMemory);
    ControlsEnaDis(false);
    long slot = memory;
    m_comm.SettingsSaveToMemory(slot);
}

void DeviceSettings::sendAllPages()
{
    ControlsEnaDis(false);
    // Set first: the echo of the first page finds the transfer running.
    m_transfer.setSetupTransferActive(1);
    // Only Channel 1 goes out here; each later page comes from the TransferStep of the previous
    // echo.
    SettingsChannelWrite(0);
}

void DeviceSettings::sendPage(int page)
{
    if (page == kSettingsGenericPage)
        SettingsGenericWrite();
    else
        SettingsChannelWrite(page);
}

SettingVerdict DeviceSettings::enter(int page, const QString& caption, const QString& text)
{
    const SettingsPageKind kind = settingsPageKind(page);
    // An unknown caption gets a default verdict with an empty message.
    if (findSetting(kind, caption) == nullptr)
        return {};
    const SettingVerdict verdict = validateSettingEntry(kind, caption, text);
    if (!verdict.accepted)
        return verdict;
    // The page is updated before sending because the record is built from the page texts.
    setPageValues(page, {{caption, verdict.text}});
    ControlsEnaDis(false);
    sendPage(page);
    // The System derives further settings from the gain: read them all; the
    // read's completion, not the Channel's echo, ends the wait.
    if (caption == QLatin1String("Preamplifier Gain"))
        SettingsReadAll();
    return verdict;
}

// ---- the connection ------------------------------------------------------------------------

void DeviceSettings::systemConnected(const QString& name)
{
    setSystemName(name);
    // The read is requested only when the component carries settings.
    if (m_comm.carriesSettings())
        requestReadAll();
}

void DeviceSettings::systemDisconnected()
{
    m_transfer.setPendingRequest(request::kNone);
    // A setup transfer cut off by the disconnect must not resume on the next echo.
    m_transfer.setSetupTransferActive(0);
    emit disconnected();
}

// ---- the System's answers ------------------------------------------------------------------

void DeviceSettings::apply(const TransferStep& step)
{
    switch (step.controls) {
    case ControlsStep::Keep: break;
    case ControlsStep::EnableAll: ControlsEnaDis(true); break;
    case ControlsStep::EnablePartly: ControlsEnaPartly(); break;
    }
    if (step.sendPage)
        sendPage(*step.sendPage);
}

void DeviceSettings::onChannelSettingsReceived(long channel, const ChannelSettingsRecord& settings)
{
    // Channel numbers outside 0..7 leave the pages alone but still reach the transfer, so the
    // outstanding request sees the answer.
    if (channel >= 0 && channel < kSettingsChannelPages)
        setPageValues(static_cast<int>(channel), channelSettingTexts(settings));
    apply(m_transfer.channelReceived(channel));
}

void DeviceSettings::onGenericSettingsReceived(const GenericSettingsRecord& settings)
{
    setPageValues(kSettingsGenericPage, genericSettingTexts(settings));
    apply(m_transfer.genericReceived());
}

void DeviceSettings::onSettingsReadComplete()
{
    const TransferStep step = m_transfer.readComplete();
    apply(step);
    // readCompleted is emitted only when the transfer reports the read as complete.
    if (step.completed)
        emit readCompleted();
}

void DeviceSettings::onCommunicationError(long source, long /*number*/)
{
    apply(m_transfer.communicationError(source));
}

bool DeviceSettings::timeoutTick(bool shown)
{
    // Counting and giving up are the transfer's decision. After a time-out, only a new read stays
    // usable (Partly).
    if (!m_transfer.timeoutTick(m_comm.Connected(), shown))
        return false;
    ControlsEnaPartly();
    emit connectionStatusText(
        communicationErrorText(SettingsTransfer::kTimeoutSource, SettingsTransfer::kTimeoutNumber));
    return true;
}

} // namespace zl604
