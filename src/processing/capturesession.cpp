/*
 * Runs a data capture without widgets. validate checks the file name and the Channels. start opens
 * the device through the injected opener, then writes and flushes the header. statusTick builds
 * the status text on each timer tick and stops on a write failure, a vanished file or an elapsed
 * duration. The CaptureWriter exists only while running, so isRunning, captureRecord, fileSize and
 * lostLines all key on it. close flushes, keeps the writer's lost-line count, then drops the
 * writer before closing the device it writes into. The free functions build the texts the window
 * shows for these states.
 */
#include "processing/capturesession.h"

#include "core/numberforms.h"
#include "core/tickclock.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace zl604 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Masks handed to forms::formatMask for the three parts of the status text: packets since the
// start, file size in kB and remaining seconds.
constexpr char16_t kCountMask[] = u"###,###,###,###,##0";
constexpr char16_t kSizeMask[] = u"###,###,###,###,##0 kB";
constexpr char16_t kSecondsMask[] = u"###,###,###,###,##0 s";

// An empty showCaption means the window is asked to show no capture-page entry with the message.
CaptureMessage message(CaptureProblem problem, QString text, QString showCaption = {})
{
    return CaptureMessage{problem, std::move(text), std::move(showCaption)};
}

} // namespace

std::unique_ptr<QIODevice> openCaptureFile(const QString& fileName, QString* error)
{
    auto file = std::make_unique<QFile>(fileName);
    // Truncate empties an existing file at once, which is why the overwrite question has to be
    // settled before start is called.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        // error may be null; the caller then learns of the failure only from the nullptr result.
        if (error != nullptr)
            *error = file->errorString();
        return nullptr;
    }
    return file;
}

QString captureMessageTitle(const QString& mainWindowCaption)
{
    return mainWindowCaption + QStringLiteral(" - Capture Data");
}

QString captureOverwriteQuestion(const QString& fileName)
{
    return QStringLiteral("The selected Capture File already exists:") + kCrLf + fileName + kCrLf + kCrLf
           + QStringLiteral("Do you want to overwrite the Capture File?") + kCrLf + kCrLf
           + QStringLiteral("Choose 'Yes' to overwrite the existing Capture File,") + kCrLf
           + QStringLiteral("choose 'No' to select an other Capture File or") + kCrLf
           + QStringLiteral("choose 'Cancel' to abort Data Capture.") + kCrLf;
}

QString captureIdleStatusText(qint32 durationSeconds, const QLocale& locale)
{
    // Any duration below 1, zero or negative, means the capture runs until stopped, matching the
    // ManualStop branch of statusTick.
    if (durationSeconds < 1)
        return QStringLiteral("0, 0 kB, ManualStop");
    return QStringLiteral("0, 0 kB, ") + forms::formatMask(durationSeconds, kSecondsMask, locale);
}

QString captureWriteFailedText(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Data capture stopped: writing the Capture File failed:") + kCrLf + fileName + kCrLf
           + kCrLf + reason;
}

QString captureOverflowText(qint64 lostLines, const QLocale& locale)
{
    return QStringLiteral("Capture overflow: ")
           + forms::formatMask(static_cast<double>(lostLines), u"###,###,###,##0", locale)
           + QStringLiteral(" records not written");
}

// An empty opener falls back to openCaptureFile, so passing an empty function still opens real
// files.
CaptureSession::CaptureSession(const TickClock& clock, const QLocale& locale, CaptureDeviceOpener opener,
                               CaptureWriter::Writing writing)
    : m_clock(clock),
      m_locale(locale),
      m_opener(opener ? std::move(opener) : CaptureDeviceOpener(openCaptureFile)),
      m_writing(writing)
{
}

CaptureSession::~CaptureSession()
{
    // The program's end stops a running capture; whatever is buffered still goes out.
    close();
}

CaptureValidation CaptureSession::validate(const CaptureProperties& properties) const
{
    CaptureValidation v;
    v.settings = captureSettingsFrom(properties);
    const QString& name = v.settings.fileName;
    // The trimmed name is used for the length check, the existence test and the open. The suffix
    // check uses the untrimmed name, so "a.dat " with a trailing space ends as InvalidSuffix.
    v.openName = name.trimmed();

    // Fewer than five characters cannot hold a name plus ".dat": ".dat" alone (4) is NoFile, while
    // "a.dat" (5) goes on to the suffix check.
    if (v.openName.size() < 5) {
        v.failure = message(CaptureProblem::NoFile,
                            QStringLiteral("Data capture not possible: No or invalid Capture File selected.") + kCrLf
                                + QStringLiteral("Please select a file prior to capture data."),
                            QStringLiteral("Filename"));
    } else if (name.right(4).toUpper() != QLatin1String(".DAT")) {
        // The suffix comparison is upper-cased, so ".Dat" and ".DAT" pass as well as ".dat".
        v.failure = message(CaptureProblem::InvalidSuffix,
                            QStringLiteral("Data capture not possible, invalid name of the Capture File:") + kCrLf
                                + name + kCrLf + kCrLf
                                + QStringLiteral("Please select a file with the suffix '.dat' prior to capture data."),
                            QStringLiteral("Filename"));
    } else if (!v.settings.anyChannel()) {
        v.failure = message(CaptureProblem::NoChannel,
                            QStringLiteral("Data capture not possible:") + kCrLf
                                + QStringLiteral("Please select at least one Channel to capture data."),
                            QStringLiteral("Mode"));
    } else {
        // Existence is tested only after every other check passed, so fileExists stays false on
        // any failure.
        v.fileExists = QFileInfo::exists(v.openName);
    }
    return v;
}

CaptureMessage CaptureSession::start(const CaptureProperties& properties, double measuringPacketCount,
                                     const QString& productName, const QDateTime& created)
{
    // A start while running returns a None message, so the caller cannot tell it from a successful
    // start.
    if (isRunning())
        return {};
    // validate runs again here, so start enforces its checks whatever the caller did before.
    CaptureValidation v = validate(properties);
    if (!v.ok())
        return v.failure;

    // statusTick shows measuringPacketCount minus this baseline as the packets of this capture.
    m_packetsAtStart = measuringPacketCount;
    m_elapsedMs = 0;

    QString error;
    std::unique_ptr<QIODevice> device = m_opener(v.openName, &error);
    if (!device) {
        return message(CaptureProblem::CannotCreate,
                       QStringLiteral("Data capture not possible, the Capture File cannot be created:") + kCrLf
                           + v.openName + kCrLf + kCrLf + error,
                       QStringLiteral("Filename"));
    }

    // Settings, name and device are taken over only after the open succeeded, so a failed open
    // leaves the previous capture's settings in place.
    m_settings = std::move(v.settings);
    m_openName = v.openName;
    m_device = std::move(device);
    // The writer is given the device by reference, so m_device must outlive it; close resets the
    // writer before the device.
    m_writer = std::make_unique<CaptureWriter>(*m_device, m_settings, m_locale, m_writing);
    // Starts the count that lostLines reports and that close keeps after the stop.
    m_lostLines = 0;
    m_writer->writeHeader(productName, created);
    // The header goes out at once: a file that cannot take even that is reported
    // now rather than at the first tick.
    if (!m_writer->flushAndWait()) {
        // The failure text is built before close, because writeFailure reads the writer's
        // errorString and close destroys the writer.
        const CaptureMessage failure = writeFailure();
        close();
        return failure;
    }

    // The start tick is taken after the header flush, so the elapsed time does not include the
    // header write.
    m_startTick = m_clock.nowMs();
    m_tickerFrame = 0;
    m_statusText = captureIdleStatusText(m_settings.durationSeconds, m_locale);
    return {};
}

CaptureTick CaptureSession::statusTick(double measuringPacketCount)
{
    CaptureTick tick;
    if (!isRunning()) {
        tick.statusText = m_statusText;
        tick.tickerFrame = m_tickerFrame;
        return tick;
    }

    // Eight ticker frames: & 7 wraps frame 7 back to 0.
    m_tickerFrame = (m_tickerFrame + 1) & 7;
    m_elapsedMs = m_clock.nowMs() - m_startTick;
    const bool written = m_writer->flush();
    // Writing goes on into a file whose folder was removed, and everything is
    // lost when it is closed: stop and say so instead.
    const auto* file = qobject_cast<const QFileDevice*>(m_device.get());
    // Tested only when the flush succeeded and the device is a QFileDevice; a device that is not a
    // file is never taken for removed.
    const bool removed = written && file != nullptr && !QFileInfo::exists(file->fileName());

    const QString packets = forms::formatMask(measuringPacketCount - m_packetsAtStart, kCountMask, m_locale);
    // The byte count as fractional kB, e.g. 1536 bytes gives 1.5 for the mask.
    const QString size = forms::formatMask(static_cast<double>(m_writer->size()) / 1024.0, kSizeMask, m_locale);
    const qint32 duration = m_settings.durationSeconds;
    QString third;
    if (duration > 0) {
        // Remaining seconds, rounded half to even: a 10 s duration with 7500 ms elapsed gives 2.5,
        // shown as 2; with 6500 ms it gives 3.5, shown as 4.
        const qint64 remaining =
            forms::roundHalfEven((static_cast<double>(duration) * 1000.0 - static_cast<double>(m_elapsedMs)) / 1000.0);
        third = forms::formatMask(static_cast<double>(remaining), kSecondsMask, m_locale);
    } else {
        third = QStringLiteral("ManualStop");
    }
    // The text is built before the stop checks, so the last tick of a capture shows its final
    // counts.
    m_statusText = packets + QStringLiteral(", ") + size + QStringLiteral(", ") + third;

    tick.statusText = m_statusText;
    tick.tickerFrame = m_tickerFrame;
    // Order of precedence: a refused write, then a removed file, then the elapsed duration.
    if (!written) {
        tick.failure = writeFailure();
        // close is called directly, so the message reported is the one from this flush and not a
        // second one from stop.
        close();
    } else if (removed) {
        tick.failure = message(CaptureProblem::WriteFailed,
                               captureWriteFailedText(m_openName, QStringLiteral("The Capture File was removed.")));
        close();
    } else if (duration > 0 && m_elapsedMs >= static_cast<qint64>(duration) * 1000) {
        tick.durationElapsed = true;
        // stop flushes and waits; a failure there is reported while durationElapsed stays true.
        if (CaptureMessage last = stop(); !last.ok())
            tick.failure = std::move(last);
    }
    return tick;
}

CaptureMessage CaptureSession::stop()
{
    if (!isRunning())
        return {};
    CaptureMessage result;
    // A failed final flush becomes the result; close then tries once more and ignores the outcome.
    if (!m_writer->flushAndWait())
        result = writeFailure();
    close();
    return result;
}

void CaptureSession::captureRecord(const MeasurementRecord& record)
{
    // Records that arrive while idle are dropped, because m_writer is null then.
    if (m_writer)
        m_writer->captureRecord(record);
}

qint64 CaptureSession::fileSize() const
{
    return m_writer ? m_writer->size() : 0;
}

CaptureMessage CaptureSession::writeFailure() const
{
    // Reads the writer, so it may only be called while m_writer exists; every caller here does so
    // before close.
    return message(CaptureProblem::WriteFailed, captureWriteFailedText(m_openName, m_writer->errorString()));
}

void CaptureSession::close()
{
    if (m_writer) {
        // The result is ignored here; callers that need it have already flushed, and from the
        // destructor this only pushes out what is left.
        m_writer->flushAndWait();
        // The count is saved before the writer is destroyed, so lostLines still answers after the
        // stop.
        m_lostLines = m_writer->lostLines();
    }
    m_writer.reset();
    if (m_device)
        m_device->close();
    m_device.reset();
    // The ticker goes back to frame 0, but m_statusText is kept, so an idle session still shows
    // the last capture's text.
    m_tickerFrame = 0;
}

} // namespace zl604
