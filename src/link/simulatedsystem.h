#pragma once
// The simulated System: the default implementation of the communication
// component. It behaves like an instrument on the bus: it offers a device name,
// connects and disconnects, and while connected streams measurement records
// from its own thread at a fixed sampling rate. Records reach the owner thread
// through a bounded queue; the owner is told by one coalesced PacketsReceived
// at a time and fetches everything with GetPackets.
//
// All operations are called on the thread that owns the object; the
// configuration setters and fault injections below are thread-safe.

#include "core/namedthread.h"
#include "firmware/uploadreceiver.h"
#include "link/inconsistencycounter.h"
#include "link/recordgenerator.h"
#include "link/recordqueue.h"
#include "link/simulatedsettings.h"
#include "link/simulatedtuning.h"
#include "link/zl604comm.h"

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace zl604 {

class SimulatedSystem final : public KvxZL604Comm {
    Q_OBJECT
public:
    // Error numbers returned by operations or carried by CommunicationError.
    static constexpr long kErrUnknownDevice = 1;     // Connect: name not offered by GetDevices
    static constexpr long kErrAlreadyConnected = 2;  // Connect while connected
    static constexpr long kErrConnectFailed = 3;     // the usual number for setConnectFailure
    static constexpr long kErrNotConnected = 4;      // any operation that needs a connection
    static constexpr long kErrNotSupported = 5;      // operation not available on this System
    static constexpr long kErrInvalidChannel = 6;    // SettingsChannelWrite outside Channel 1..8
    static constexpr long kErrNoAnswer = 7;          // RawRead without an answer to read
    static constexpr long kErrInvalidMemory = 8;     // memory number outside 0..10
    static constexpr long kErrTransfer = 9;          // a settings transfer broke (fault injection)

    // Error sources of CommunicationError: the request that failed, numbered as
    // the pending requests of the settings transfer (a Channel write is 1..8).
    static constexpr long kSourceGenericWrite = 9;
    static constexpr long kSourceSettingsRead = 100;
    static constexpr long kSourceLoadFromMemory = 101;
    static constexpr long kSourceSaveToMemory = 102;
    static constexpr long kSourceAutoTune = 200;

    static constexpr const char* kDefaultDeviceName = "ZL604 Simulated System";

    explicit SimulatedSystem(QObject* parent = nullptr);
    ~SimulatedSystem() override;

    SimulatedSystem(const SimulatedSystem&) = delete;
    SimulatedSystem& operator=(const SimulatedSystem&) = delete;

    // --- communication component -------------------------------------------
    [[nodiscard]] QString GetDevices() override;
    [[nodiscard]] long Connect(const QString& deviceName) override;
    [[nodiscard]] long Disconnect() override;
    [[nodiscard]] bool Connected() const override { return m_connected.load(); }

    [[nodiscard]] std::vector<MeasurementRecord> GetPackets() override;
    [[nodiscard]] long TimeStampInconsistencies() const override;
    void setTimeStampInconsistencies(long value) override;
    [[nodiscard]] long PacketNumberInconsistencies() const override;
    void setPacketNumberInconsistencies(long value) override;
    [[nodiscard]] qint64 DroppedRecords() const override;

    // Device settings (settingsStore()): every request is answered later, by
    // events, never from inside the call.
    //  - SettingsRead: ChannelSettingsReceived for Channel index 0..7, then
    //    GenericSettingsReceived (with the boards' information), then
    //    SettingsReadComplete.
    //  - SettingsChannelWrite(index 0..7) and SettingsGenericWrite store the
    //    record and echo it with ChannelSettingsReceived / GenericSettingsReceived.
    //    The generic "Channels Processing" and "System Mode" take effect on
    //    the stream at once.
    //  - SettingsLoadFromMemory(0..10): the recalled settings are sent as after
    //    a read (without SettingsReadComplete), then SettingsLoadedFromMemory(slot).
    //  - SettingsSaveToMemory(0..10): SettingsSavedToMemory(slot).
    // A failed request gives CommunicationError(source, number): the source is
    // the request (Channel index + 1 for a Channel write, 0 for an index
    // outside 0..7; 9, 100, 101, 102), the number kErrNotConnected,
    // kErrInvalidChannel, kErrInvalidMemory, kErrNotSupported (during a
    // firmware upload) or the injected one. Answers due when the connection
    // ends are not delivered.
    //
    // AutoTuneStart hands the request to tuning() (see SimulatedTuning); a
    // refused request, a missing connection, a running firmware upload
    // (kErrNotSupported) or a failed tuning is reported as CommunicationError
    // with source kSourceAutoTune.
    //
    // Firmware upload: UploadStart with the upload-start code stops the stream
    // and starts the downloader (firmwareReceiver()); RawWrite and RawRead with
    // their codes then exchange frames and answers. Any other code, or a raw
    // call without a started downloader, fails with kErrNotSupported; a RawRead
    // with no answer waiting fails with kErrNoAnswer.
    void SettingsRead() override;
    void SettingsChannelWrite(long channel, const ChannelSettingsRecord& settings) override;
    void SettingsGenericWrite(const GenericSettingsRecord& settings) override;
    void SettingsLoadFromMemory(long& slot) override;
    void SettingsSaveToMemory(long& slot) override;
    void AutoTuneStart(long& channelSelection, long& mode) override;
    [[nodiscard]] long UploadStart(long code) override;
    [[nodiscard]] long RawWrite(QByteArray& buffer, long code) override;
    [[nodiscard]] long RawRead(QByteArray& buffer, int length, long code) override;

    // --- the simulated bus ---------------------------------------------------
    // Devices offered by GetDevices (owner thread, while disconnected).
    void setDeviceNames(const QStringList& names) { m_deviceNames = names; }
    void setNoDevices() { m_deviceNames.clear(); }
    // Every Connect fails with this number until it is set back to 0.
    void setConnectFailure(long errorNumber) { m_connectFailure.store(errorNumber); }

    // --- stream configuration ------------------------------------------------
    // Sampling instants per second (default 500); each instant yields one record
    // per processed Channel. Takes effect immediately, also while streaming.
    void setRate(double instantsPerSecond) { m_generator.setRate(instantsPerSecond); }
    [[nodiscard]] double rate() const { return m_generator.rate(); }
    // Seed of the measurement noise and first instant (its packet number and
    // time), both applied at the next Connect.
    void setSeed(quint32 seed) { m_seed.store(seed); }
    void setFirstInstant(quint64 instant) { m_firstInstant.store(instant); }
    // "Channels Processing" (0: Channels 1-2, 1: 1-4, 2: 1-8) and "System Mode"
    // (0 Normal, 1..9 test modes), immediately.
    void setChannelsProcessing(int code) { m_generator.setChannelsProcessing(code); }
    void setSystemMode(int mode) { m_generator.setSystemMode(mode); }
    void setQueueCapacity(qsizetype capacity) { m_queue.setCapacity(capacity); }
    [[nodiscard]] qsizetype queuedRecords() const { return m_queue.size(); }
    // Records the System has sent since it was created: taken into the queue
    // or dropped by it.
    [[nodiscard]] qint64 sentRecords() const { return m_sent.load(); }

    // With auto stream (default) a worker thread produces records in real time
    // while connected. Without it nothing is produced until pump() is called,
    // which makes tests deterministic. Owner thread.
    void setAutoStream(bool on);
    [[nodiscard]] bool autoStream() const { return m_autoStream; }
    // Produces `instants` sampling instants at once on the calling thread, through
    // the same path as the worker (inconsistency check, queue, notification).
    // False when not connected, the link is lost or the worker is streaming.
    // Owner thread.
    [[nodiscard]] bool pump(int instants);

    // --- fault injection (thread-safe) ---------------------------------------
    // The link breaks: the stream stops at once, Connected() turns false and
    // ConnectionChanged(0, name) follows on the owner thread.
    void injectLinkLoss();
    void injectPacketNumberSkip(int extra) { m_generator.injectPacketNumberSkip(extra); }
    void injectTimeStampJumpBack() { m_generator.injectTimeStampJumpBack(); }
    void injectSystemError(int instants) { m_generator.injectSystemError(instants); }
    void injectBadChannel() { m_generator.injectBadChannel(); }
    // Owner thread: how the next settings request (read, write, load, save)
    // goes wrong. NoAnswer: the System stays silent; CommunicationError: the
    // request fails with `errorNumber`. Each injection affects one request.
    enum class SettingsFault { NoAnswer, CommunicationError };
    void injectSettingsFault(SettingsFault fault, long errorNumber = kErrTransfer);
    // Owner thread: the System's settings, memories and information.
    [[nodiscard]] SimulatedSettings& settingsStore() { return m_settings; }
    [[nodiscard]] const SimulatedSettings& settingsStore() const { return m_settings; }
    // Owner thread: every UploadStart fails with this number until it is set back to 0.
    void setUploadStartFailure(long errorNumber) { m_uploadStartFailure = errorNumber; }
    // Owner thread: the System's side of the upload (what arrived, fault injection).
    [[nodiscard]] FirmwareReceiver& firmwareReceiver() { return m_receiver; }
    // Owner thread: the automatic tuning (timing, confirmation on the System, faults).
    [[nodiscard]] SimulatedTuning& tuning() { return m_tuning; }

signals:
    // Raised on the worker's thread (or any thread, for the link loss) and
    // delivered queued on the owner thread. Qt carries them, so no object of
    // this program crosses the threads but the records in the queue.
    void packetsWaiting(QPrivateSignal);
    void dropsWaiting(QPrivateSignal);
    void linkLossWaiting(quint64 session, const QString& deviceName, QPrivateSignal);

private:
    void startWorker();
    void stopWorker();
    void runWorker();
    void produce(int instants, std::vector<MeasurementRecord>& scratch);
    void notifyPackets();
    void notifyDropped();
    void deliverPackets();
    void deliverDrops();
    void handleLinkLoss(quint64 session, const QString& deviceName);
    void reportError(long source, long number);
    [[nodiscard]] long notSupportedResult() const;
    // The error number a settings request fails with before it reaches the
    // settings, or 0; an injected fault is used up here. `silent` is set
    // when the System does not answer at all.
    [[nodiscard]] long settingsRequestFailure(bool& silent);
    // Emits from the event loop, only while the connection it was made in lasts.
    void post(std::function<void()> emitter);
    void postChannel(int index);
    void postGeneric();
    void applyToStream(const GenericSettingsRecord& record);

    // Owner-thread state.
    QStringList m_deviceNames{QString::fromLatin1(kDefaultDeviceName)};
    bool m_autoStream = true;
    FirmwareReceiver m_receiver;
    long m_uploadStartFailure = 0;
    // The tuning can report only while the System is linked and not taken over by the downloader.
    SimulatedTuning m_tuning{[this] { return m_connected.load() && !m_receiver.active(); }};
    SimulatedSettings m_settings;
    struct PendingFault {
        SettingsFault fault;
        long number;
    };
    std::vector<PendingFault> m_settingsFaults;
    // Name of the connected device; also read by injectLinkLoss from any thread.
    QString m_deviceName;               // guarded by m_nameMutex
    mutable std::mutex m_nameMutex;
    [[nodiscard]] QString deviceName() const;

    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_linkLost{false};
    std::atomic<quint64> m_session{0};
    std::atomic<long> m_connectFailure{0};
    std::atomic<quint32> m_seed{1};
    std::atomic<quint64> m_firstInstant{0};

    // Producer side: driven by the worker, or by pump() when there is none.
    RecordGenerator m_generator;
    InconsistencyCounter m_counter;
    RecordQueue m_queue;
    std::atomic<bool> m_packetsNotifyPending{false};
    std::atomic<bool> m_dropNotifyPending{false};
    std::atomic<qint64> m_sent{0};

    NamedThread m_worker;  // "zl604-system"
    std::mutex m_workerMutex;
    std::condition_variable m_workerWake;
    bool m_stopRequested = false;   // guarded by m_workerMutex
};

} // namespace zl604
