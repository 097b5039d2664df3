#include "processing/capturefile.h"

#include "core/numberforms.h"

#include <QIODevice>

#include <algorithm>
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
    QString line = QString::number(r.Channel);
    const auto integer = [&](qint64 value) {
        line += s.delimiter;
        line += QString::number(value);
    };
    const auto single = [&](float value) {
        line += s.delimiter;
        line += forms::singleText(value, locale);
    };
    if (s.angularData) {
        single(r.AngularDataA);
        single(r.AngularDataB);
    }
    if (s.vectorLength) {
        integer(r.VectorLengthX);
        integer(r.VectorLengthY);
        integer(r.VectorLengthZ);
    }
    if (s.vectorAngle) {
        single(r.VectorAngleX);
        single(r.VectorAngleY);
        single(r.VectorAngleZ);
    }
    if (s.systemError)
        integer(r.SystemError);
    if (s.packetNumber)
        integer(r.PacketNumber);
    if (s.timeStamp)
        integer(r.TimeStamp);
    line += s.eol;
    return line;
}

QByteArray toFileBytes(const QString& text)
{
    return text.toLocal8Bit();
}

// ---- writer --------------------------------------------------------------------------

CaptureWriter::CaptureWriter(QIODevice& device, CaptureSettings settings, const QLocale& locale)
    : m_device(device), m_settings(std::move(settings)), m_locale(locale)
{
    m_buffer.reserve(kFlushThreshold + 256);
}

void CaptureWriter::writeHeader(const QString& productName, const QDateTime& created)
{
    append(captureHeaderText(m_settings, productName, created, m_locale));
}

void CaptureWriter::captureRecord(const MeasurementRecord& record)
{
    if (!m_settings.captures(record.Channel))
        return;
    if (m_failed) {
        ++m_refusedLines;
        return;
    }
    append(captureDataLine(m_settings, record, m_locale));
}

void CaptureWriter::append(const QString& text)
{
    if (m_failed)
        return;
    m_buffer += toFileBytes(text);
    if (m_buffer.size() >= kFlushThreshold)
        flush();
}

bool CaptureWriter::flush()
{
    if (m_failed)
        return false;
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        const qint64 n = m_device.write(m_buffer.constData() + done, m_buffer.size() - done);
        if (n <= 0) {
            m_failed = true;
            m_error = m_device.errorString();
            if (m_error.isEmpty() || m_error == QLatin1String("Unknown error"))
                m_error = QStringLiteral("The device did not take the data.");
            break;
        }
        done += static_cast<qsizetype>(n);
        m_written += n;
    }
    // After a failure the waiting lines cannot go anywhere; they are counted as
    // refused by the size no longer including them.
    m_buffer.clear();
    return !m_failed;
}

} // namespace zl604
