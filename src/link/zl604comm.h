#pragma once
// The communication component: every operation on a System goes through this
// interface. Events are Qt signals and are always delivered on the thread that
// owns the component (the user-interface thread), never from inside a worker.

#include "link/settingsrecords.h"
#include "processing/measurementrecord.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

namespace zl604 {

class KvxZL604Comm : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~KvxZL604Comm() override = default;

    // --- link ---------------------------------------------------------------
    // Device names of the Systems found, separated by ";".
    [[nodiscard]] virtual QString GetDevices() = 0;
    // 0 = connected, else an error number. ConnectionChanged follows on success.
    [[nodiscard]] virtual long Connect(const QString& deviceName) = 0;
    // 0 = done, else an error number. ConnectionChanged follows on success.
    [[nodiscard]] virtual long Disconnect() = 0;
    [[nodiscard]] virtual bool Connected() const = 0;

    // --- measurement records -------------------------------------------------
    // All records waiting since the last call, in arrival order.
    [[nodiscard]] virtual std::vector<MeasurementRecord> GetPackets() = 0;
    [[nodiscard]] virtual long TimeStampInconsistencies() const = 0;
    virtual void setTimeStampInconsistencies(long value) = 0;
    [[nodiscard]] virtual long PacketNumberInconsistencies() const = 0;
    virtual void setPacketNumberInconsistencies(long value) = 0;
    // Records the component had to discard because the program did not fetch
    // them in time (the receive queue was full). Never silent: also signalled.
    [[nodiscard]] virtual qint64 DroppedRecords() const = 0;

    // --- device settings -----------------------------------------------------
    // Whether the connected device has settings to read at all; one that has
    // none (a replayed capture file) is not asked for them on connecting.
    [[nodiscard]] virtual bool carriesSettings() const { return true; }
    virtual void SettingsRead() = 0;
    virtual void SettingsChannelWrite(long channel, const ChannelSettingsRecord& settings) = 0;
    virtual void SettingsGenericWrite(const GenericSettingsRecord& settings) = 0;
    virtual void SettingsLoadFromMemory(long& slot) = 0;   // slot 10 = factory
    virtual void SettingsSaveToMemory(long& slot) = 0;     // slot 10 = factory
    // Channel selection 0..7 one Channel, 8 all; mode 1..4. Status events follow.
    virtual void AutoTuneStart(long& channelSelection, long& mode) = 0;

    // --- firmware upload -----------------------------------------------------
    [[nodiscard]] virtual long UploadStart(long code) = 0;
    [[nodiscard]] virtual long RawWrite(QByteArray& buffer, long code) = 0;
    [[nodiscard]] virtual long RawRead(QByteArray& buffer, int length, long code) = 0;

signals:
    void PacketsReceived(int count);
    void ConnectionChanged(long state, const QString& deviceName);   // state 1 = connected
    void GenericSettingsReceived(const zl604::GenericSettingsRecord& settings);
    void ChannelSettingsReceived(long channel, const zl604::ChannelSettingsRecord& settings);
    void AutoTuneStatus(long channel, long state);
    void SettingsLoadedFromMemory(long value);
    void SettingsSavedToMemory(long value);
    void SettingsReadComplete();
    void CommunicationError(long source, long number);
    // The receive queue overflowed; total is the number of records lost so far.
    void RecordsDropped(qint64 total);
};

} // namespace zl604
