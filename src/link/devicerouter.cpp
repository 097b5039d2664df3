/*
 * Implements DeviceRouter. The constructor relays both devices' signals as the router's own,
 * GetDevices appends the replay's name to the bus list, and Connect picks the device by name. The
 * counter setters write to both devices. Every other call goes through active().
 */
#include "link/devicerouter.h"

namespace zl604 {

DeviceRouter::DeviceRouter(KvxZL604Comm& system, ReplaySystem& replay, QObject* parent)
    : KvxZL604Comm(parent), m_system(system), m_replay(replay)
{
    // The relays stay in place for the router's lifetime and apply no filter by connection state,
    // so an event emitted by either device reaches the router's listeners.
    forwardEvents(m_system);
    forwardEvents(m_replay);
}

void DeviceRouter::forwardEvents(KvxZL604Comm& from)
{
    connect(&from, &KvxZL604Comm::PacketsReceived, this, &KvxZL604Comm::PacketsReceived);
    connect(&from, &KvxZL604Comm::ConnectionChanged, this, &KvxZL604Comm::ConnectionChanged);
    connect(&from, &KvxZL604Comm::GenericSettingsReceived, this, &KvxZL604Comm::GenericSettingsReceived);
    connect(&from, &KvxZL604Comm::ChannelSettingsReceived, this, &KvxZL604Comm::ChannelSettingsReceived);
    connect(&from, &KvxZL604Comm::AutoTuneStatus, this, &KvxZL604Comm::AutoTuneStatus);
    connect(&from, &KvxZL604Comm::SettingsLoadedFromMemory, this, &KvxZL604Comm::SettingsLoadedFromMemory);
    connect(&from, &KvxZL604Comm::SettingsSavedToMemory, this, &KvxZL604Comm::SettingsSavedToMemory);
    connect(&from, &KvxZL604Comm::SettingsReadComplete, this, &KvxZL604Comm::SettingsReadComplete);
    connect(&from, &KvxZL604Comm::CommunicationError, this, &KvxZL604Comm::CommunicationError);
    connect(&from, &KvxZL604Comm::RecordsDropped, this, &KvxZL604Comm::RecordsDropped);
}

KvxZL604Comm& DeviceRouter::active() const
{
    // Only the replay's state is checked; while it is not connected, every call goes to the bus
    // component, whether that is connected or not.
    return m_replay.Connected() ? static_cast<KvxZL604Comm&>(m_replay) : m_system;
}

QString DeviceRouter::GetDevices()
{
    QString devices = m_system.GetDevices();
    const QString replay = m_replay.deviceName();
    if (replay.isEmpty())
        return devices;
    // A text that ends with ";" already closes its last entry.
    if (!devices.isEmpty() && !devices.endsWith(u';'))
        devices += u';';
    return devices + replay;
}

long DeviceRouter::Connect(const QString& deviceName)
{
    if (Connected())
        return active().Connect(deviceName);   // the connected device refuses a second connection
    // A matching name goes to the replay only while the replay is offered; otherwise the name is
    // passed to the bus component.
    if (m_replay.offered() && deviceName == m_replay.deviceName())
        return m_replay.Connect(deviceName);
    return m_system.Connect(deviceName);
}

// A reset of the counters (InitializeMinMax) holds for whichever device connects next.
void DeviceRouter::setTimeStampInconsistencies(long value)
{
    m_system.setTimeStampInconsistencies(value);
    m_replay.setTimeStampInconsistencies(value);
}

void DeviceRouter::setPacketNumberInconsistencies(long value)
{
    m_system.setPacketNumberInconsistencies(value);
    m_replay.setPacketNumberInconsistencies(value);
}

} // namespace zl604
