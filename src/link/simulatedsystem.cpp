#include "link/simulatedsystem.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <limits>

namespace zl604 {

namespace {
// Largest number of instants produced in one piece, so a worker that catches
// up after being starved hands over moderate batches.
constexpr int kMaxInstantsPerBatch = 1000;
// Pace of the worker: it wakes this often and produces every instant due.
constexpr std::chrono::milliseconds kWorkerTick{5};
} // namespace

SimulatedSystem::SimulatedSystem(QObject* parent) : KvxZL604Comm(parent)
{
    connect(&m_tuning, &SimulatedTuning::status, this, &KvxZL604Comm::AutoTuneStatus);
    connect(&m_tuning, &SimulatedTuning::failed, this,
            [this](long number) { emit CommunicationError(kSourceAutoTune, number); });
    connect(this, &SimulatedSystem::packetsWaiting, this, &SimulatedSystem::deliverPackets, Qt::QueuedConnection);
    connect(this, &SimulatedSystem::dropsWaiting, this, &SimulatedSystem::deliverDrops, Qt::QueuedConnection);
    connect(this, &SimulatedSystem::linkLossWaiting, this, &SimulatedSystem::handleLinkLoss, Qt::QueuedConnection);
}

SimulatedSystem::~SimulatedSystem()
{
    // The worker posts to this object; it must be gone before the object is.
    stopWorker();
}

QString SimulatedSystem::deviceName() const
{
    std::lock_guard lock(m_nameMutex);
    return m_deviceName;
}

QString SimulatedSystem::GetDevices()
{
    return m_deviceNames.join(QLatin1Char(';'));
}

long SimulatedSystem::Connect(const QString& deviceName)
{
    if (m_connected.load())
        return kErrAlreadyConnected;
    if (deviceName.isEmpty() || !m_deviceNames.contains(deviceName))
        return kErrUnknownDevice;
    if (const long failure = m_connectFailure.load(); failure != 0)
        return failure;

    // A worker left behind by a lost link has stopped producing; collect it.
    stopWorker();
    m_linkLost.store(false);
    m_queue.clear();
    m_counter.restart();
    m_generator.restart(m_firstInstant.load(), m_seed.load());
    {
        std::lock_guard lock(m_nameMutex);
        m_deviceName = deviceName;
    }
    m_session.fetch_add(1);
    m_receiver.stop();
    m_connected.store(true);
    if (m_autoStream)
        startWorker();

    QMetaObject::invokeMethod(
        this, [this, deviceName] { emit ConnectionChanged(1, deviceName); }, Qt::QueuedConnection);
    return 0;
}

long SimulatedSystem::Disconnect()
{
    // Exchanged, not just read: a link loss injected from another thread at the
    // same moment must not report the end of the connection a second time.
    if (!m_connected.exchange(false))
        return kErrNotConnected;
    stopWorker();
    m_receiver.stop();
    QMetaObject::invokeMethod(
        this, [this, name = deviceName()] { emit ConnectionChanged(0, name); }, Qt::QueuedConnection);
    return 0;
}

std::vector<MeasurementRecord> SimulatedSystem::GetPackets()
{
    return m_queue.drain();
}

long SimulatedSystem::TimeStampInconsistencies() const
{
    return m_counter.timeStampInconsistencies();
}

void SimulatedSystem::setTimeStampInconsistencies(long value)
{
    m_counter.setTimeStampInconsistencies(value);
}

long SimulatedSystem::PacketNumberInconsistencies() const
{
    return m_counter.packetNumberInconsistencies();
}

void SimulatedSystem::setPacketNumberInconsistencies(long value)
{
    m_counter.setPacketNumberInconsistencies(value);
}

qint64 SimulatedSystem::DroppedRecords() const
{
    return m_queue.droppedTotal();
}

// --- settings, tuning, firmware ----------------------------------------------

long SimulatedSystem::notSupportedResult() const
{
    return m_connected.load() ? kErrNotSupported : kErrNotConnected;
}

void SimulatedSystem::reportError(long source, long number)
{
    // Answers of the System always arrive later than the request, never inside it.
    QMetaObject::invokeMethod(
        this, [this, source, number] { emit CommunicationError(source, number); }, Qt::QueuedConnection);
}

void SimulatedSystem::injectSettingsFault(SettingsFault fault, long errorNumber)
{
    m_settingsFaults.push_back({fault, errorNumber});
}

long SimulatedSystem::settingsRequestFailure(bool& silent)
{
    silent = false;
    if (!m_connected.load())
        return kErrNotConnected;
    // The downloader has taken the System over: it knows no settings.
    if (m_receiver.active())
        return kErrNotSupported;
    if (m_settingsFaults.empty())
        return 0;
    const PendingFault fault = m_settingsFaults.front();
    m_settingsFaults.erase(m_settingsFaults.begin());
    silent = fault.fault == SettingsFault::NoAnswer;
    return silent ? 0 : fault.number;
}

void SimulatedSystem::post(std::function<void()> emitter)
{
    QMetaObject::invokeMethod(
        this,
        [this, session = m_session.load(), emitter = std::move(emitter)] {
            // A System that has gone away does not answer any more.
            if (m_connected.load() && session == m_session.load())
                emitter();
        },
        Qt::QueuedConnection);
}

void SimulatedSystem::postChannel(int index)
{
    post([this, index, record = m_settings.channel(index)] { emit ChannelSettingsReceived(index, record); });
}

void SimulatedSystem::postGeneric()
{
    post([this, record = m_settings.generic()] { emit GenericSettingsReceived(record); });
}

void SimulatedSystem::applyToStream(const GenericSettingsRecord& record)
{
    m_generator.setChannelsProcessing(record.ChannelsProcessing);
    m_generator.setSystemMode(record.SystemMode);
}

void SimulatedSystem::SettingsRead()
{
    bool silent = false;
    if (const long failure = settingsRequestFailure(silent); failure != 0)
        return reportError(kSourceSettingsRead, failure);
    if (silent)
        return;
    for (int c = 0; c < kChannelCount; ++c)
        postChannel(c);
    postGeneric();
    post([this] { emit SettingsReadComplete(); });
}

void SimulatedSystem::SettingsChannelWrite(long channel, const ChannelSettingsRecord& settings)
{
    // The error source of a Channel write is its Channel number; an index that
    // names no Channel cannot be confused with another request.
    const long source = SimulatedSettings::validChannel(channel) ? channel + 1 : 0;
    bool silent = false;
    long failure = settingsRequestFailure(silent);
    if (failure == 0 && !silent && !SimulatedSettings::validChannel(channel))
        failure = kErrInvalidChannel;
    if (failure != 0)
        return reportError(source, failure);
    if (silent)
        return;
    const int index = static_cast<int>(channel);
    m_settings.writeChannel(index, settings);
    postChannel(index);
}

void SimulatedSystem::SettingsGenericWrite(const GenericSettingsRecord& settings)
{
    bool silent = false;
    if (const long failure = settingsRequestFailure(silent); failure != 0)
        return reportError(kSourceGenericWrite, failure);
    if (silent)
        return;
    m_settings.writeGeneric(settings);
    applyToStream(settings);
    postGeneric();
}

void SimulatedSystem::SettingsLoadFromMemory(long& slot)
{
    bool silent = false;
    long failure = settingsRequestFailure(silent);
    if (failure == 0 && !silent && !SimulatedSettings::validMemory(slot))
        failure = kErrInvalidMemory;
    if (failure != 0)
        return reportError(kSourceLoadFromMemory, failure);
    if (silent)
        return;
    (void)m_settings.load(slot);
    applyToStream(m_settings.generic());
    // The System reports the settings it now uses, so whoever shows them
    // stays in step without a read of its own.
    for (int c = 0; c < kChannelCount; ++c)
        postChannel(c);
    postGeneric();
    post([this, value = slot] { emit SettingsLoadedFromMemory(value); });
}

void SimulatedSystem::SettingsSaveToMemory(long& slot)
{
    bool silent = false;
    long failure = settingsRequestFailure(silent);
    if (failure == 0 && !silent && !SimulatedSettings::validMemory(slot))
        failure = kErrInvalidMemory;
    if (failure != 0)
        return reportError(kSourceSaveToMemory, failure);
    if (silent)
        return;
    (void)m_settings.save(slot);
    post([this, value = slot] { emit SettingsSavedToMemory(value); });
}

void SimulatedSystem::AutoTuneStart(long& channelSelection, long& mode)
{
    if (!m_connected.load()) {
        reportError(kSourceAutoTune, kErrNotConnected);
        return;
    }
    // The downloader has taken over the System.
    if (m_receiver.active()) {
        reportError(kSourceAutoTune, kErrNotSupported);
        return;
    }
    if (const long refused = m_tuning.start(channelSelection, mode); refused != 0)
        reportError(kSourceAutoTune, refused);
}

long SimulatedSystem::UploadStart(long code)
{
    if (!m_connected.load())
        return kErrNotConnected;
    if (code != kUploadStartCode)
        return kErrNotSupported;
    if (m_uploadStartFailure != 0)
        return m_uploadStartFailure;
    // The downloader takes over the System: no more measurement records.
    stopWorker();
    m_queue.clear();
    m_receiver.start();
    return 0;
}

long SimulatedSystem::RawWrite(QByteArray& buffer, long code)
{
    if (!m_connected.load())
        return kErrNotConnected;
    if (code != kRawWriteCode || !m_receiver.active())
        return kErrNotSupported;
    m_receiver.receive(buffer);
    return 0;
}

long SimulatedSystem::RawRead(QByteArray& buffer, int length, long code)
{
    if (!m_connected.load())
        return kErrNotConnected;
    if (code != kRawReadCode || !m_receiver.active() || length < 0)
        return kErrNotSupported;
    const std::optional<QByteArray> answer = m_receiver.answer(length);
    if (!answer)
        return kErrNoAnswer;
    buffer = *answer;
    return 0;
}

// --- stream --------------------------------------------------------------------

void SimulatedSystem::setAutoStream(bool on)
{
    m_autoStream = on;
    if (!m_connected.load() || m_receiver.active())
        return;
    if (on)
        startWorker();
    else
        stopWorker();
}

bool SimulatedSystem::pump(int instants)
{
    if (!m_connected.load() || m_linkLost.load() || m_worker.running() || m_receiver.active())
        return false;
    std::vector<MeasurementRecord> scratch;
    while (instants > 0) {
        const int batch = std::min(instants, kMaxInstantsPerBatch);
        produce(batch, scratch);
        instants -= batch;
    }
    return true;
}

void SimulatedSystem::produce(int instants, std::vector<MeasurementRecord>& scratch)
{
    scratch.clear();
    m_generator.generate(instants, scratch);
    // The check sees the stream as it leaves the instrument, so a record lost
    // to a full queue afterwards is not mistaken for a gap in the transmission.
    for (const MeasurementRecord& record : scratch)
        m_counter.observe(record);
    m_sent.fetch_add(static_cast<qint64>(scratch.size()));
    const RecordQueue::PushResult result = m_queue.push(scratch);
    if (result.accepted > 0)
        notifyPackets();
    if (result.dropped > 0)
        notifyDropped();
}

void SimulatedSystem::notifyPackets()
{
    // At most one notification is on its way; it reports whatever is waiting
    // when it arrives, so a fast stream cannot flood the owner's event loop.
    if (!m_packetsNotifyPending.exchange(true))
        emit packetsWaiting(QPrivateSignal());
}

void SimulatedSystem::deliverPackets()
{
    // Cleared before reading: records pushed from here on post anew.
    m_packetsNotifyPending.store(false);
    const qsizetype waiting = m_queue.size();
    if (waiting > 0)
        emit PacketsReceived(static_cast<int>(std::min<qsizetype>(waiting, std::numeric_limits<int>::max())));
}

void SimulatedSystem::notifyDropped()
{
    if (!m_dropNotifyPending.exchange(true))
        emit dropsWaiting(QPrivateSignal());
}

void SimulatedSystem::deliverDrops()
{
    m_dropNotifyPending.store(false);
    emit RecordsDropped(m_queue.droppedTotal());
}

void SimulatedSystem::startWorker()
{
    if (m_worker.running())
        return;
    {
        std::lock_guard lock(m_workerMutex);
        m_stopRequested = false;
    }
    m_worker.start("zl604-system", [this] { runWorker(); });
}

void SimulatedSystem::stopWorker()
{
    if (!m_worker.running())
        return;
    {
        std::lock_guard lock(m_workerMutex);
        m_stopRequested = true;
    }
    m_workerWake.notify_all();
    m_worker.join();
}

void SimulatedSystem::runWorker()
{
    using Clock = std::chrono::steady_clock;
    // Instants are due by the clock, not by counting sleeps, so the average rate
    // is exact whatever the granularity of the sleep.
    double rate = m_generator.rate();
    Clock::time_point start = Clock::now();
    quint64 produced = 0;
    std::vector<MeasurementRecord> scratch;

    std::unique_lock lock(m_workerMutex);
    while (!m_stopRequested && !m_linkLost.load()) {
        lock.unlock();
        const Clock::time_point now = Clock::now();
        if (const double current = m_generator.rate(); current != rate) {
            rate = current;
            start = now;
            produced = 0;
        }
        const double elapsed = std::chrono::duration<double>(now - start).count();
        const auto due = static_cast<quint64>(elapsed * rate);
        while (produced < due && !m_linkLost.load()) {
            const auto batch = static_cast<int>(std::min<quint64>(due - produced, kMaxInstantsPerBatch));
            produce(batch, scratch);
            produced += static_cast<quint64>(batch);
        }
        lock.lock();
        m_workerWake.wait_for(lock, kWorkerTick, [this] { return m_stopRequested || m_linkLost.load(); });
    }
}

void SimulatedSystem::injectLinkLoss()
{
    if (!m_connected.exchange(false))
        return;
    m_linkLost.store(true);
    {
        // Taking the lock orders the flag with the worker's wait, so it wakes now.
        std::lock_guard lock(m_workerMutex);
    }
    m_workerWake.notify_all();
    emit linkLossWaiting(m_session.load(), deviceName(), QPrivateSignal());
}

void SimulatedSystem::handleLinkLoss(quint64 session, const QString& deviceName)
{
    // A Connect since the loss has already collected the old worker and runs a
    // new one that must be left alone.
    if (session == m_session.load())
        stopWorker();
    emit ConnectionChanged(0, deviceName);
}

} // namespace zl604
