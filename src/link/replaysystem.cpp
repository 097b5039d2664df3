/*
 * Plays a capture file back as a connectable device. offer() scans the file and keeps its name,
 * layout and record count. Connect() opens it through a CaptureFileReader and a RecordTimeline.
 * step() moves records whose recorded time is due into m_waiting, where GetPackets() collects
 * them. Wall time is mapped to recorded time through an anchor pair that anchor(), pause() and
 * resume() set.
 */
#include "link/replaysystem.h"

#include "core/tickclock.h"

#include <QFileInfo>
#include <QMetaObject>

#include <limits>

namespace zl604 {

ReplaySystem::ReplaySystem(const TickClock& clock, QObject* parent) : KvxZL604Comm(parent), m_clock(clock)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReplaySystem::step);
}

ReplaySystem::~ReplaySystem() = default;

std::optional<CaptureFileProblem> ReplaySystem::offer(const QString& fileName)
{
    if (m_connected)
        return CaptureFileProblem{CaptureFileProblem::Kind::ReadFailed, fileName, 0,
                                  QStringLiteral("The file replayed now is still connected.")};
    const CaptureFileScan scan = scanCaptureFile(fileName);
    if (!scan.ok())
        return scan.problem;
    // Stored only after a successful scan, so a refused offer keeps the previous file.
    m_fileName = fileName;
    m_layout = scan.header.layout;
    m_recordCount = scan.records;
    return std::nullopt;
}

QString ReplaySystem::deviceName() const
{
    if (!offered())
        return {};
    return QString::fromLatin1(kDevicePrefix) + QFileInfo(m_fileName).fileName();
}

// ---- link --------------------------------------------------------------------

long ReplaySystem::Connect(const QString& deviceName)
{
    if (m_connected)
        return kErrAlreadyConnected;
    if (!offered() || deviceName != this->deviceName())
        return kErrUnknownDevice;
    if (!openFile())
        return kErrConnectFailed;
    m_connected = true;
    // A new session number lets refusals still queued from an earlier connection be dropped.
    ++m_session;
    m_waiting.clear();
    m_counter.restart();
    m_streamed = 0;
    // Recorded time 0 is due now, so paced streaming starts with the first record.
    anchor(0);
    updateTimer();
    // Queued, so ConnectionChanged arrives after Connect has returned its result.
    QMetaObject::invokeMethod(
        this, [this, deviceName] { emit ConnectionChanged(1, deviceName); }, Qt::QueuedConnection);
    return 0;
}

long ReplaySystem::Disconnect()
{
    if (!m_connected)
        return kErrNotConnected;
    end();
    return 0;
}

void ReplaySystem::end()
{
    m_connected = false;
    m_timer.stop();
    closeFile();
    // Records not fetched yet stay for GetPackets; the next connect starts afresh.
    QMetaObject::invokeMethod(
        this, [this, name = deviceName()] { emit ConnectionChanged(0, name); }, Qt::QueuedConnection);
}

bool ReplaySystem::openFile()
{
    closeFile();
    m_file.setFileName(m_fileName);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_reader = std::make_unique<CaptureFileReader>(m_file, m_fileName);
    if (!m_reader->readHeader()) {
        closeFile();
        return false;
    }
    // A fresh timeline on every open makes each loop pass start again at recorded time 0, matching
    // the anchor(0) in step().
    m_timeline = RecordTimeline(m_layout.timeStamp);
    m_hasNext = false;
    return true;
}

void ReplaySystem::closeFile()
{
    m_reader.reset();
    if (m_file.isOpen())
        m_file.close();
    m_hasNext = false;
}

// ---- stream ------------------------------------------------------------------

std::vector<MeasurementRecord> ReplaySystem::GetPackets()
{
    std::vector<MeasurementRecord> records;
    records.swap(m_waiting);
    return records;
}

long ReplaySystem::TimeStampInconsistencies() const
{
    // A file without time stamps reports no inconsistencies, whatever the counter holds.
    return m_layout.timeStamp ? m_counter.timeStampInconsistencies() : 0;
}

long ReplaySystem::PacketNumberInconsistencies() const
{
    return m_layout.packetNumber ? m_counter.packetNumberInconsistencies() : 0;
}

void ReplaySystem::setPacing(Pacing pacing)
{
    if (pacing == m_pacing)
        return;
    // Paced again from the record that is due next, not from where the
    // recording would stand had it been paced all along.
    if (pacing == Pacing::TimeStamps)
        anchor(m_hasNext ? m_nextUs : m_timeline.nowUs());
    m_pacing = pacing;
    updateTimer();
}

void ReplaySystem::pause()
{
    if (m_paused)
        return;
    // Freezes the recorded time reached so far; resume() then re-anchors the wall clock so the
    // paused span is not counted.
    m_anchorUs = dueUs();
    m_paused = true;
    updateTimer();
}

void ReplaySystem::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    m_anchorMs = m_clock.nowMs();
    updateTimer();
}

void ReplaySystem::setAutoStream(bool on)
{
    m_autoStream = on;
    updateTimer();
}

void ReplaySystem::updateTimer()
{
    if (!m_autoStream || !m_connected || m_paused) {
        m_timer.stop();
        return;
    }
    // Interval 0 fires on every pass of the event loop, so as-fast streaming is limited only by
    // kMaxBatch and kMaxWaiting.
    m_timer.setInterval(m_pacing == Pacing::TimeStamps ? kPacedIntervalMs : 0);
    if (!m_timer.isActive())
        m_timer.start();
}

qint64 ReplaySystem::dueUs() const
{
    // Example: anchored at recorded 2000 us at wall 100 ms, at wall 105 ms the due time is 2000 +
    // 5 * 1000 = 7000 us.
    return m_anchorUs + (m_clock.nowMs() - m_anchorMs) * 1000;
}

void ReplaySystem::anchor(qint64 recordedUs)
{
    m_anchorUs = recordedUs;
    m_anchorMs = m_clock.nowMs();
}

bool ReplaySystem::readNext()
{
    if (!m_reader || !m_reader->next(m_next))
        return false;
    // The recorded time is taken when the record is read, so a record held back for a later step
    // keeps it.
    m_nextUs = m_timeline.advance(m_next);
    m_hasNext = true;
    return true;
}

void ReplaySystem::step()
{
    if (!m_connected || m_paused || !m_reader)
        return;
    const auto due = [this] {
        // In as-fast mode every record counts as due.
        return m_pacing == Pacing::TimeStamps ? dueUs() : std::numeric_limits<qint64>::max();
    };
    qint64 dueNow = due();
    qsizetype handed = 0;
    bool finished = false;
    // Stops once kMaxWaiting records are unfetched, so further records stay in the file instead of
    // being dropped.
    while (handed < kMaxBatch && static_cast<qsizetype>(m_waiting.size()) < kMaxWaiting) {
        if (!m_hasNext && !readNext()) {
            // Loop only a file that still reads and has records, or this would never end.
            const bool again = m_loop && !m_reader->problem() && m_recordCount > 0 && openFile() && readNext();
            if (!again) {
                finished = true;
                break;
            }
            anchor(0);
            dueNow = due();
        }
        // A record not yet due stays in m_next with m_hasNext set and is handed over by a later
        // step.
        if (m_nextUs > dueNow)
            break;
        // Only records actually handed over are counted for inconsistencies.
        m_counter.observe(m_next);
        m_waiting.push_back(m_next);
        m_hasNext = false;
        ++handed;
        ++m_streamed;
    }
    // The signal carries the number of records now waiting, not the number handed in this step.
    if (handed > 0)
        emit PacketsReceived(static_cast<int>(m_waiting.size()));
    // The end of the recording ends the connection, once its last records were handed over.
    if (finished && m_connected)
        end();
}

// ---- requests a System without settings cannot answer --------------------------

long ReplaySystem::resultWithoutSettings() const
{
    return m_connected ? kErrNotSupported : kErrNotConnected;
}

void ReplaySystem::refuse(long source)
{
    // The result number and session are taken when the request is made, not when the queued error
    // is emitted.
    QMetaObject::invokeMethod(
        this,
        [this, source, number = resultWithoutSettings(), session = m_session] {
            // Like an answer of a System, it does not outlive the connection it was asked in.
            if (number == kErrNotConnected || (m_connected && session == m_session))
                emit CommunicationError(source, number);
        },
        Qt::QueuedConnection);
}

void ReplaySystem::SettingsRead() { refuse(kSourceSettingsRead); }

void ReplaySystem::SettingsChannelWrite(long channel, const ChannelSettingsRecord&)
{
    // Numbered as Channel index + 1; an out-of-range Channel gives source 0.
    refuse(channel >= 0 && channel < kChannelCount ? channel + 1 : 0);
}

void ReplaySystem::SettingsGenericWrite(const GenericSettingsRecord&) { refuse(kSourceGenericWrite); }
void ReplaySystem::SettingsLoadFromMemory(long&) { refuse(kSourceLoadFromMemory); }
void ReplaySystem::SettingsSaveToMemory(long&) { refuse(kSourceSaveToMemory); }
void ReplaySystem::AutoTuneStart(long&, long&) { refuse(kSourceAutoTune); }

// Synchronous requests return the result number directly instead of signalling it.
long ReplaySystem::UploadStart(long) { return resultWithoutSettings(); }
long ReplaySystem::RawWrite(QByteArray&, long) { return resultWithoutSettings(); }
long ReplaySystem::RawRead(QByteArray&, int, long) { return resultWithoutSettings(); }

} // namespace zl604
