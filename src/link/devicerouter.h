#pragma once
// The communication component the main window talks to when capture files can
// be replayed: it offers the Systems of the bus and the replayed file side by
// side in one device list, connects to whichever the chosen name belongs to,
// and passes every other operation to the device that is connected (the bus's
// component while none is). The events of both reach the owner unchanged.

#include "link/replaysystem.h"
#include "link/zl604comm.h"

namespace zl604 {

class DeviceRouter final : public KvxZL604Comm {
    Q_OBJECT
public:
    DeviceRouter(KvxZL604Comm& system, ReplaySystem& replay, QObject* parent = nullptr);

    [[nodiscard]] KvxZL604Comm& system() { return m_system; }
    [[nodiscard]] ReplaySystem& replay() { return m_replay; }
    // The replayed file is the device connected now.
    [[nodiscard]] bool replayConnected() const { return m_replay.Connected(); }

    // The bus's devices, then the replayed file's when one is offered.
    [[nodiscard]] QString GetDevices() override;
    [[nodiscard]] long Connect(const QString& deviceName) override;
    [[nodiscard]] long Disconnect() override { return active().Disconnect(); }
    [[nodiscard]] bool Connected() const override { return m_system.Connected() || m_replay.Connected(); }

    [[nodiscard]] std::vector<MeasurementRecord> GetPackets() override { return active().GetPackets(); }
    [[nodiscard]] long TimeStampInconsistencies() const override { return active().TimeStampInconsistencies(); }
    void setTimeStampInconsistencies(long value) override;
    [[nodiscard]] long PacketNumberInconsistencies() const override { return active().PacketNumberInconsistencies(); }
    void setPacketNumberInconsistencies(long value) override;
    [[nodiscard]] qint64 DroppedRecords() const override { return active().DroppedRecords(); }

    [[nodiscard]] bool carriesSettings() const override { return active().carriesSettings(); }
    void SettingsRead() override { active().SettingsRead(); }
    void SettingsChannelWrite(long channel, const ChannelSettingsRecord& settings) override
    {
        active().SettingsChannelWrite(channel, settings);
    }
    void SettingsGenericWrite(const GenericSettingsRecord& settings) override { active().SettingsGenericWrite(settings); }
    void SettingsLoadFromMemory(long& slot) override { active().SettingsLoadFromMemory(slot); }
    void SettingsSaveToMemory(long& slot) override { active().SettingsSaveToMemory(slot); }
    void AutoTuneStart(long& channelSelection, long& mode) override { active().AutoTuneStart(channelSelection, mode); }
    [[nodiscard]] long UploadStart(long code) override { return active().UploadStart(code); }
    [[nodiscard]] long RawWrite(QByteArray& buffer, long code) override { return active().RawWrite(buffer, code); }
    [[nodiscard]] long RawRead(QByteArray& buffer, int length, long code) override
    {
        return active().RawRead(buffer, length, code);
    }

private:
    [[nodiscard]] KvxZL604Comm& active() const;
    void forwardEvents(KvxZL604Comm& from);

    KvxZL604Comm& m_system;
    ReplaySystem& m_replay;
};

} // namespace zl604
