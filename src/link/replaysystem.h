#pragma once
// A capture file played back as a System: an implementation of the
// communication component that offers the file as the device
// "Replay: name.dat", connects to it and streams its records through the usual
// PacketsReceived / GetPackets path, so every view, the capture, the drift
// measurement and the charts work on recorded data as on live data.
//
// - The file is read through once when it is offered; a file that cannot be
//   read unambiguously is not offered (the reader's problem says why). While
//   connected, records are read as they are due, so a file of hours never has
//   to fit in memory.
// - Pacing: by the recorded time (the time stamps, across their wrap; without
//   them the nominal sampling rate, see RecordTimeline) or as fast as the
//   program takes them. Pause holds the stream, resume continues it where it
//   stood; loop starts the file again at its end. Without loop the end of the
//   file ends the connection, as a System that is switched off: a capture or
//   drift measurement running on it stops as it does then.
// - Records are never dropped: while the program has not fetched what waits,
//   no more are read.
// - Columns the file lacks read as 0; layout() tells which the file holds.
//   The inconsistency counts cover the packet numbers and time stamps only
//   when the file holds them.
// - The recorded System's settings are not in the file: every settings,
//   tuning and upload request is answered as by a System that has none
//   (CommunicationError with kErrNotSupported, or the result number), never
//   by silence.
//
// Everything runs on the owner thread, driven by a timer (or by step() in
// tests, with setAutoStream(false) and a ManualClock).

#include "link/inconsistencycounter.h"
#include "link/recordtimeline.h"
#include "link/zl604comm.h"
#include "processing/capturefilereader.h"

#include <QFile>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace zl604 {

class TickClock;

class ReplaySystem final : public KvxZL604Comm {
    Q_OBJECT
public:
    // Error numbers, as the simulated System numbers them.
    static constexpr long kErrUnknownDevice = 1;
    static constexpr long kErrAlreadyConnected = 2;
    static constexpr long kErrConnectFailed = 3;   // the file can no longer be read
    static constexpr long kErrNotConnected = 4;
    static constexpr long kErrNotSupported = 5;

    // Error sources of CommunicationError: the request, numbered as the pending
    // requests of the settings transfer (a Channel write is Channel index + 1).
    static constexpr long kSourceGenericWrite = 9;
    static constexpr long kSourceSettingsRead = 100;
    static constexpr long kSourceLoadFromMemory = 101;
    static constexpr long kSourceSaveToMemory = 102;
    static constexpr long kSourceAutoTune = 200;

    static constexpr const char* kDevicePrefix = "Replay: ";
    // Records handed over at most per step, and waiting at most unfetched.
    static constexpr qsizetype kMaxBatch = 5000;
    static constexpr qsizetype kMaxWaiting = 200000;
    static constexpr int kPacedIntervalMs = 10;

    enum class Pacing { TimeStamps, AsFastAsPossible };

    explicit ReplaySystem(const TickClock& clock, QObject* parent = nullptr);
    ~ReplaySystem() override;

    // Reads the file through and offers it as a device, in place of the file
    // offered before. Refused while connected (nothing changes then) and for a
    // file with a problem, which is returned.
    std::optional<CaptureFileProblem> offer(const QString& fileName);
    [[nodiscard]] bool offered() const { return !m_fileName.isEmpty(); }
    [[nodiscard]] QString fileName() const { return m_fileName; }
    // "Replay: " + the file's name without its folder; empty when nothing is offered.
    [[nodiscard]] QString deviceName() const;
    // The layout of the offered file: which column groups it holds.
    [[nodiscard]] const CaptureSettings& layout() const { return m_layout; }
    [[nodiscard]] qint64 recordCount() const { return m_recordCount; }

    void setPacing(Pacing pacing);
    [[nodiscard]] Pacing pacing() const { return m_pacing; }
    void setLoop(bool on) { m_loop = on; }
    [[nodiscard]] bool loop() const { return m_loop; }
    void pause();
    void resume();
    [[nodiscard]] bool paused() const { return m_paused; }
    // Records streamed since the connect (over every pass of a loop).
    [[nodiscard]] qint64 recordsStreamed() const { return m_streamed; }

    // With auto stream (default) a timer calls step() while connected.
    void setAutoStream(bool on);
    // Hands over what is due: paced, every record whose recorded time has come
    // (at most kMaxBatch); as fast as possible, the next kMaxBatch records.
    void step();

    // --- communication component -------------------------------------------
    [[nodiscard]] QString GetDevices() override { return deviceName(); }
    [[nodiscard]] long Connect(const QString& deviceName) override;
    [[nodiscard]] long Disconnect() override;
    [[nodiscard]] bool Connected() const override { return m_connected; }

    [[nodiscard]] std::vector<MeasurementRecord> GetPackets() override;
    [[nodiscard]] long TimeStampInconsistencies() const override;
    void setTimeStampInconsistencies(long value) override { m_counter.setTimeStampInconsistencies(value); }
    [[nodiscard]] long PacketNumberInconsistencies() const override;
    void setPacketNumberInconsistencies(long value) override { m_counter.setPacketNumberInconsistencies(value); }
    [[nodiscard]] qint64 DroppedRecords() const override { return 0; }

    [[nodiscard]] bool carriesSettings() const override { return false; }
    void SettingsRead() override;
    void SettingsChannelWrite(long channel, const ChannelSettingsRecord& settings) override;
    void SettingsGenericWrite(const GenericSettingsRecord& settings) override;
    void SettingsLoadFromMemory(long& slot) override;
    void SettingsSaveToMemory(long& slot) override;
    void AutoTuneStart(long& channelSelection, long& mode) override;
    [[nodiscard]] long UploadStart(long code) override;
    [[nodiscard]] long RawWrite(QByteArray& buffer, long code) override;
    [[nodiscard]] long RawRead(QByteArray& buffer, int length, long code) override;

private:
    bool openFile();
    void closeFile();
    // The next record and its recorded time; false at the end of the file.
    bool readNext();
    [[nodiscard]] qint64 dueUs() const;
    void anchor(qint64 recordedUs);
    void updateTimer();
    void endOfFile();
    void end();
    void refuse(long source);
    [[nodiscard]] long resultWithoutSettings() const;

    const TickClock& m_clock;
    QTimer m_timer;
    bool m_autoStream = true;

    QString m_fileName;
    CaptureSettings m_layout;
    qint64 m_recordCount = 0;

    Pacing m_pacing = Pacing::TimeStamps;
    bool m_loop = false;
    bool m_paused = false;
    bool m_connected = false;
    quint64 m_session = 0;

    QFile m_file;
    std::unique_ptr<CaptureFileReader> m_reader;
    RecordTimeline m_timeline;
    MeasurementRecord m_next;
    qint64 m_nextUs = 0;
    bool m_hasNext = false;
    // Recorded time that was due at wall time m_anchorMs.
    qint64 m_anchorUs = 0;
    qint64 m_anchorMs = 0;

    std::vector<MeasurementRecord> m_waiting;
    InconsistencyCounter m_counter;
    qint64 m_streamed = 0;
};

} // namespace zl604
