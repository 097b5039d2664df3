/*
 * Keeps the device list and the chosen index. It runs search, connect and disconnect through the
 * component and shows a message for each failure. The constructor counts the settings packets and
 * sets per-slot flags; statusTick consumes these flags and the intake's per-Channel flags, so each
 * tick's lamps cover only what arrived since the previous tick. resetCounters clears the counts
 * here, in the intake, in the component and in the lamp state.
 */
#include "link/gui/linkcontroller.h"

#include "core/gui/prompter.h"
#include "link/connectiontexts.h"
#include "link/devicelist.h"
#include "link/zl604comm.h"
#include "processing/packetintake.h"

#include <QWidget>

namespace zl604 {

LinkController::LinkController(KvxZL604Comm& comm, Prompter& prompter, PacketIntake& intake, QWidget& owner)
    : QObject(&owner), m_comm(comm), m_prompter(prompter), m_intake(intake), m_owner(owner)
{
    connect(&m_comm, &KvxZL604Comm::ChannelSettingsReceived, this, [this](long channel) {
        countUp(m_channelSettingsPackets);
        // The packet is counted even when its Channel lies outside 0..kChannelCount-1; only the
        // lamp flag is limited to valid Channels.
        if (channel >= 0 && channel < kChannelCount)
            m_settingsSeen[static_cast<std::size_t>(channel)] = true;
    });
    connect(&m_comm, &KvxZL604Comm::GenericSettingsReceived, this, [this] {
        countUp(m_systemSettingsPackets);
        // The slot after the Channel slots, index kChannelCount, is the system-settings lamp.
        m_settingsSeen[kChannelCount] = true;
    });
}

bool LinkController::connected() const { return m_comm.Connected(); }

QString LinkController::title() const { return m_owner.windowTitle(); }

void LinkController::choose(int index)
{
    // An out-of-range index falls back to the first entry, or to -1 when the list is empty. E.g.
    // index 5 with three devices chooses 0. A choice equal to the current one emits nothing.
    const int chosen = index >= 0 && index < m_devices.size() ? index : (m_devices.isEmpty() ? -1 : 0);
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    emit devicesChanged();
}

bool LinkController::chooseDevice(const QString& name)
{
    const int index = static_cast<int>(m_devices.indexOf(name));
    if (index < 0)
        return false;
    choose(index);
    return true;
}

bool LinkController::chooseFirst()
{
    if (m_devices.isEmpty()) {
        m_prompter.ask(&m_owner, exclamation(title(), noSystemFoundText()));
        return false;
    }
    choose(0);
    return true;
}

void LinkController::SearchSystems(bool showMessages)
{
    if (connected()) {
        m_prompter.ask(&m_owner, information(title(), connectedSearchRefusedText(chosenDevice())));
        return;
    }
    // A search always restarts at the first entry and emits devicesChanged, even when the new list
    // equals the old one.
    m_devices = splitDeviceList(m_comm.GetDevices());
    m_chosen = m_devices.isEmpty() ? -1 : 0;
    emit devicesChanged();
    if (!showMessages)
        return;
    if (m_devices.isEmpty())
        m_prompter.ask(&m_owner, exclamation(title(), noSystemFoundText()));
    else
        m_prompter.ask(&m_owner, information(title(), systemsFoundText(m_devices.size())));
}

long LinkController::ConnectSystem()
{
    const QString device = chosenDevice();
    const long result = m_comm.Connect(device);
    // Any nonzero result counts as a failure and is shown with the device name it was tried with.
    if (result != 0)
        m_prompter.ask(&m_owner, exclamation(title(), connectFailedText(device, result)));
    return result;
}

long LinkController::DisconnectSystem()
{
    const long result = m_comm.Disconnect();
    if (result != 0)
        m_prompter.ask(&m_owner, exclamation(title(), disconnectFailedText(result)));
    return result;
}

LinkController::Status LinkController::statusTick()
{
    LinkStatusInputs in;
    in.connected = connected();
    for (int c = 0; c < kChannelCount; ++c)
        in.channelSeen[c] = m_intake.takeChannelSeen(c);
    in.settingsSeen = m_settingsSeen;
    // Clearing right after the copy makes each settings flag light its lamp for a single tick.
    m_settingsSeen = {};
    in.systemErrorSeen = m_intake.takeSystemErrorSeen();
    in.timeStampInconsistencies = m_comm.TimeStampInconsistencies();
    in.packetNumberInconsistencies = m_comm.PacketNumberInconsistencies();

    Status status;
    status.lamps = m_status.tick(in);
    status.packetCounts =
        receivedPacketsText(m_intake.measuringPacketCount(), m_channelSettingsPackets, m_systemSettingsPackets);
    return status;
}

void LinkController::resetCounters()
{
    m_intake.resetMeasuringPacketCount();
    m_channelSettingsPackets = 0;
    m_systemSettingsPackets = 0;
    // The component's inconsistency counts are zeroed together with the lamp memory in
    // m_status.reset(), so the lamps do not read the drop as a change.
    m_comm.setPacketNumberInconsistencies(0);
    m_comm.setTimeStampInconsistencies(0);
    m_status.reset();
}

} // namespace zl604
