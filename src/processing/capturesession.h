#pragma once
// The data capture as a state machine without widgets: the checks before a
// start, opening the file and writing its header, the status tick (ticker
// frame, elapsed time, the status text, the automatic stop) and the stop. The
// window asks the questions and shows the messages this class returns.
//
// Idle -> (start: checks passed, file opened, header written) -> Running
// Running -> (stop command, duration elapsed, write failure, program end) -> Idle

#include "processing/capturefile.h"
#include "processing/intakeclient.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace zl604 {

class TickClock;

// Opens the capture file for writing, emptying an existing one. Returns nullptr
// and fills *error when the file cannot be opened.
using CaptureDeviceOpener = std::function<std::unique_ptr<QIODevice>(const QString& fileName, QString* error)>;

// The program's opener: an unbuffered QFile (the writer does its own buffering,
// and without a second buffer a full disk shows at the write that hit it).
[[nodiscard]] std::unique_ptr<QIODevice> openCaptureFile(const QString& fileName, QString* error);

enum class CaptureProblem {
    None,
    NoFile,        // name missing or too short
    InvalidSuffix, // not ".dat"
    NoChannel,     // no Channel selected
    CannotCreate,  // the file could not be opened for writing
    WriteFailed,   // the device refused data while capturing
};

// A message for the user and the capture-page entry to show with it.
struct CaptureMessage {
    CaptureProblem problem = CaptureProblem::None;
    QString text;
    QString showCaption;  // item ("Filename") or category ("Mode") caption; empty: none

    [[nodiscard]] bool ok() const { return problem == CaptureProblem::None; }
};

struct CaptureValidation {
    CaptureMessage failure;   // the first check that failed, or None
    CaptureSettings settings;
    QString openName;         // the trimmed file name that will be opened
    bool fileExists = false;  // ask before overwriting

    [[nodiscard]] bool ok() const { return failure.ok(); }
};

struct CaptureTick {
    QString statusText;
    int tickerFrame = 0;
    bool durationElapsed = false;            // the capture stopped because its time was up
    std::optional<CaptureMessage> failure;   // the capture stopped because writing failed
};

// Title of every capture message: the main window's caption + " - Capture Data".
[[nodiscard]] QString captureMessageTitle(const QString& mainWindowCaption);
// The question before an existing capture file is overwritten (Yes/No/Cancel).
[[nodiscard]] QString captureOverwriteQuestion(const QString& fileName);
// Status text while no capture has counted anything: "0, 0 kB, ManualStop" for
// a duration below 1, else "0, 0 kB, " + the duration in seconds.
[[nodiscard]] QString captureIdleStatusText(qint32 durationSeconds, const QLocale& locale = QLocale());
// Text of the message shown when writing the capture file failed.
[[nodiscard]] QString captureWriteFailedText(const QString& fileName, const QString& reason);
// Status text when the writer thread could not take data lines in time:
// "Capture overflow: " + the count formatted "###,###,###,##0" + " records not written".
[[nodiscard]] QString captureOverflowText(qint64 lostLines, const QLocale& locale = QLocale());

class CaptureSession final : public CaptureSink {
public:
    // `writing`: the program writes the file on a writer thread; tests may keep
    // every write on the calling thread, where a failure shows at once.
    explicit CaptureSession(const TickClock& clock, const QLocale& locale = QLocale(),
                            CaptureDeviceOpener opener = openCaptureFile,
                            CaptureWriter::Writing writing = CaptureWriter::Writing::OnCallingThread);
    ~CaptureSession() override;

    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // The checks before a start, in order: file name length, suffix, Channels;
    // then whether the file already exists.
    [[nodiscard]] CaptureValidation validate(const CaptureProperties& properties) const;

    // Starts a capture after the window has settled the overwrite question:
    // checks again, opens (and empties) the file, writes the header and takes the
    // start tick. On failure the state stays Idle and the message says why.
    [[nodiscard]] CaptureMessage start(const CaptureProperties& properties, double measuringPacketCount,
                                       const QString& productName, const QDateTime& created);

    // One tick of the status timer while running: ticker, elapsed time, status
    // text, and the stop when the duration has elapsed or the file failed (a
    // write refused, or the file removed with its folder).
    CaptureTick statusTick(double measuringPacketCount);

    // Flushes and closes the file. Returns the write failure when the last data
    // could not be written. Does nothing when idle.
    CaptureMessage stop();

    // Appends the record's line while running (the intake calls this per record).
    void captureRecord(const MeasurementRecord& record) override;

    [[nodiscard]] bool isRunning() const { return m_writer != nullptr; }
    [[nodiscard]] const CaptureSettings& settings() const { return m_settings; }
    [[nodiscard]] QString statusText() const { return m_statusText; }
    [[nodiscard]] int tickerFrame() const { return m_tickerFrame; }
    [[nodiscard]] qint64 elapsedMs() const { return m_elapsedMs; }
    [[nodiscard]] qint64 fileSize() const;
    // Data lines of this capture lost because the writer thread had too much
    // waiting (kept after the stop until the next start).
    [[nodiscard]] qint64 lostLines() const { return m_writer ? m_writer->lostLines() : m_lostLines; }

private:
    CaptureMessage writeFailure() const;
    void close();

    const TickClock& m_clock;
    QLocale m_locale;
    CaptureDeviceOpener m_opener;
    CaptureWriter::Writing m_writing;
    qint64 m_lostLines = 0;

    CaptureSettings m_settings;
    QString m_openName;
    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<CaptureWriter> m_writer;
    qint64 m_startTick = 0;
    double m_packetsAtStart = 0.0;
    qint64 m_elapsedMs = 0;
    int m_tickerFrame = 0;
    QString m_statusText;
};

} // namespace zl604
