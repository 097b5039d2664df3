/*
 * Turns capture properties into CaptureSettings and builds the header and data-line text from
 * them. CaptureWriter fills one buffer with lines and sends it either through writeWholeBlock on
 * the calling thread or by swapping it to a BlockWriterThread. m_used and m_lines track what
 * waits, and flush sends it and resets both. Once fail sets m_failed, later appends and flushes do
 * nothing and captured lines only raise the refused count. With a writer thread a failure shows
 * only when handToThread next asks the thread, which is why flushAndWait flushes a second time.
 */
#include "processing/capturefile.h"

#include "core/numberforms.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <utility>

namespace zl604 {

namespace {

// Code 0 of every capture switch means "Capture".
bool captured(qint16 code) { return code == 0; }

} // namespace

bool CaptureSettings::anyChannel() const
{
    return std::any_of(channelOn.begin(), channelOn.end(), [](bool on) { return on; });
}

QString captureDelimiter(qint16 code)
{
    switch (code) {
    case 0: return QStringLiteral("\t");
    case 1: return QStringLiteral(";");
    case 2: return QStringLiteral(",");
    default: return QStringLiteral(" ");
    }
}

QString captureEol(qint16 code)
{
    switch (code) {
    case 0: return QStringLiteral("\r");
    case 1: return QStringLiteral("\n");
    default: return QStringLiteral("\r\n");
    }
}

CaptureSettings captureSettingsFrom(const CaptureProperties& properties)
{
    CaptureSettings s;
    s.fileName = properties.Filename;
    s.comment = properties.Comment;
    s.durationSeconds = properties.Duration;
    s.delimiter = captureDelimiter(properties.DelimitingChar);
    s.eol = captureEol(properties.EolChar);
    // Channels map by index, so code 0 at index 2 turns channel 2 on; any nonzero code leaves it
    // off.
    for (std::size_t c = 0; c < s.channelOn.size(); ++c)
        s.channelOn[c] = captured(properties.CaptureChannel[c]);
    s.angularData = captured(properties.CaptureAD);
    s.vectorLength = captured(properties.CaptureVL);
    s.vectorAngle = captured(properties.CaptureVA);
    s.systemError = captured(properties.CaptureSE);
    s.packetNumber = captured(properties.CapturePN);
    s.timeStamp = captured(properties.CaptureTS);
    return s;
}

// The channel column comes first, then each enabled group in a fixed order. With only vector
// length and time stamp and delimiter ";", this gives CH;VL_X;VL_Y;VL_Z;TS.
QString captureColumnHeader(const CaptureSettings& s)
{
    QString line = QStringLiteral("CH");
    const auto column = [&](const char* name) {
        line += s.delimiter;
        line += QLatin1String(name);
    };
    if (s.angularData) {
        column("AD_A");
        column("AD_B");
    }
    if (s.vectorLength) {
        column("VL_X");
        column("VL_Y");
        column("VL_Z");
    }
    if (s.vectorAngle) {
        column("VA_X");
        column("VA_Y");
        column("VA_Z");
    }
    if (s.systemError)
        column("SE");
    if (s.packetNumber)
        column("PN");
    if (s.timeStamp)
        column("TS");
    return line;
}

QString captureHeaderText(const CaptureSettings& s, const QString& productName, const QDateTime& created,
                          const QLocale& locale)
{
    QString text;
    text += productName + QStringLiteral(" Capture Data File, created at:") + s.eol;
    text += forms::longDate(created.date(), locale) + QStringLiteral(", ")
            + forms::longTime(created.time(), locale) + s.eol;
    text += s.eol;
    text += QStringLiteral("Comment: ") + s.eol;
    text += s.comment + s.eol;
    text += s.eol;
    text += captureColumnHeader(s) + s.eol;
    return text;
}

QString captureDataLine(const CaptureSettings& s, const MeasurementRecord& r, const QLocale& locale)
{
    // Uses the same CaptureLineFormat as the writer and a buffer of its largest line. It decodes
    // the bytes with the local 8-bit code page, the reverse of toFileBytes.
    const CaptureLineFormat format(s, locale);
    std::vector<char> line(static_cast<std::size_t>(format.maxLineBytes()));
    const char* end = format.write(line.data(), r);
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(end - line.data()));
}

QByteArray toFileBytes(const QString& text)
{
    return text.toLocal8Bit();
}

// ---- writer --------------------------------------------------------------------------

CaptureWriter::CaptureWriter(QIODevice& device, CaptureSettings settings, const QLocale& locale, Writing writing,
                             qint64 handOffCapacity)
    : m_device(device), m_settings(std::move(settings)), m_locale(locale), m_line(m_settings, m_locale)
{
    // Threshold plus one largest line means a line always fits while m_used is below the
    // threshold, even at 65535 bytes used.
    m_buffer.resize(static_cast<std::size_t>(kFlushThreshold + m_line.maxLineBytes()));
    if (writing == Writing::OnWriterThread)
        m_thread = std::make_unique<BlockWriterThread>(device, handOffCapacity, QStringLiteral("zl604-capture"));
}

// The writer thread finishes what it was handed before it ends.
CaptureWriter::~CaptureWriter() = default;

void CaptureWriter::writeHeader(const QString& productName, const QDateTime& created)
{
    appendBytes(toFileBytes(captureHeaderText(m_settings, productName, created, m_locale)));
}

void CaptureWriter::appendBytes(QByteArrayView bytes)
{
    if (m_failed)
        return;
    // Growing to m_used plus the bytes plus one line keeps that room for captureRecord, even after
    // a header larger than the threshold.
    const qsizetype needed = m_used + bytes.size() + m_line.maxLineBytes();
    if (needed > static_cast<qsizetype>(m_buffer.size()))
        m_buffer.resize(static_cast<std::size_t>(needed));
    std::memcpy(m_buffer.data() + m_used, bytes.data(), static_cast<std::size_t>(bytes.size()));
    m_used += bytes.size();
    if (m_used >= kFlushThreshold)
        flush();
}

void CaptureWriter::captureRecord(const MeasurementRecord& record)
{
    if (!m_settings.captures(record.Channel))
        return;
    // Records of channels not captured returned above and are never counted as refused.
    if (m_failed) {
        ++m_refusedLines;
        return;
    }
    // Below the threshold there is always room for one line (see appendBytes).
    m_used = m_line.write(m_buffer.data() + m_used, record) - m_buffer.data();
    ++m_lines;
    if (m_used >= kFlushThreshold)
        flush();
}

bool CaptureWriter::flush()
{
    if (m_failed)
        return false;
    const bool ok = m_thread ? handToThread() : writeHere();
    // After a failure the waiting lines cannot go anywhere; they are counted as
    // refused by the size no longer including them.
    m_used = 0;
    m_lines = 0;
    return ok;
}

bool CaptureWriter::flushAndWait()
{
    if (!flush())
        return false;
    if (!m_thread)
        return true;
    m_thread->waitWritten();
    // This flush has nothing to send, but handToThread first asks the thread, so a failure during
    // the wait shows here.
    return flush();  // notices a failure of the last blocks
}

qint64 CaptureWriter::bytesOnDevice() const
{
    // With a thread, m_written counts bytes handed, not taken, so the thread's own count is read
    // instead.
    return m_thread ? m_thread->written() : m_written;
}

bool CaptureWriter::writeHere()
{
    const BlockWrite result = writeWholeBlock(m_device, m_buffer.data(), m_used);
    m_written += result.kept;
    if (!result.ok)
        fail(result.error);
    return result.ok;
}

bool CaptureWriter::handToThread()
{
    if (m_thread->failed()) {
        fail(m_thread->errorString());
        // Replacing the handed count with the thread's written bytes makes size() match the device
        // after a failure.
        m_written = m_thread->written();
        return false;
    }
    if (m_used == 0)
        return true;
    if (m_thread->hand(m_buffer, m_used)) {
        m_written += m_used;
        // The block in exchange may be a new one, or one of a smaller header.
        const auto size = static_cast<std::size_t>(kFlushThreshold + m_line.maxLineBytes());
        if (m_buffer.size() < size)
            m_buffer.resize(size);
    } else {
        // The refused block stays in m_buffer, but flush resets m_used, so its lines are
        // overwritten and counted as lost. The call still returns true because the device has not
        // failed.
        m_lostLines += m_lines;
    }
    return true;
}

void CaptureWriter::fail(const QString& error)
{
    m_failed = true;
    m_error = error;
}

} // namespace zl604
