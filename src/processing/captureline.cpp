/*
 * Formats one measurement record as a line of a capture file. The constructor converts the
 * delimiter, the line end and the locale's decimal point to file bytes once and notes which column
 * groups are on. write() emits the channel and then each enabled group in a fixed order, AD, VL,
 * VA, SE, PN, TS, the order the column header lists them in. m_maxLineBytes bounds the bytes one
 * write produces.
 */
#include "processing/captureline.h"

#include "core/numberbytes.h"
#include "processing/capturefile.h"

namespace zl604 {

namespace {

// Converts to the file's byte encoding and copies the bytes into a std::string.
std::string bytesOf(const QString& text)
{
    const QByteArray bytes = toFileBytes(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A delimiter and a value. Forced inline: a line is then one straight piece of
// code, which is most of what makes it cheap.
template <typename Separator>
Q_ALWAYS_INLINE char* integerColumn(char* out, Separator delimiter, qint64 value)
{
    return forms::writeInteger(forms::bytes::put(out, delimiter), value);
}

template <typename Separator>
Q_ALWAYS_INLINE char* singleColumn(char* out, Separator delimiter, float value, Separator point)
{
    return forms::writeSingleText(forms::bytes::put(out, delimiter), value, point);
}

} // namespace

CaptureLineFormat::CaptureLineFormat(const CaptureSettings& s, const QLocale& locale)
    : m_delimiter(bytesOf(s.delimiter)),
      m_eol(bytesOf(s.eol)),
      m_decimalPoint(bytesOf(locale.decimalPoint())),
      m_angularData(s.angularData),
      m_vectorLength(s.vectorLength),
      m_vectorAngle(s.vectorAngle),
      m_systemError(s.systemError),
      m_packetNumber(s.packetNumber),
      m_timeStamp(s.timeStamp)
{
    // The channel is always one integer column. With every group on and one-byte separators: 7
    // integers, 5 singles, 11 delimiters, plus the line end and the extra room.
    const int singles = (m_angularData ? 2 : 0) + (m_vectorAngle ? 3 : 0);
    const int integers =
        1 + (m_vectorLength ? 3 : 0) + (m_systemError ? 1 : 0) + (m_packetNumber ? 1 : 0) + (m_timeStamp ? 1 : 0);
    const auto delimiter = static_cast<qsizetype>(m_delimiter.size());
    const auto point = static_cast<qsizetype>(m_decimalPoint.size());
    // Every column at its longest; the scratch room of the last value counted once.
    m_maxLineBytes = integers * forms::kIntegerMaxChars + singles * (forms::kSingleTextMaxChars + point)
                     + (integers + singles - 1) * delimiter + static_cast<qsizetype>(m_eol.size())
                     + (forms::kSingleTextRoom - forms::kSingleTextMaxChars);
}

char* CaptureLineFormat::write(char* out, const MeasurementRecord& record) const
{
    // Delimiter and decimal point are single bytes in every code page but a few.
    if (m_delimiter.size() == 1 && m_decimalPoint.size() == 1)
        return writeWith(out, record, m_delimiter.front(), m_decimalPoint.front());
    return writeWith(out, record, std::string_view(m_delimiter), std::string_view(m_decimalPoint));
}

template <typename Separator>
char* CaptureLineFormat::writeWith(char* out, const MeasurementRecord& r, Separator delimiter, Separator point) const
{
    // The channel has no delimiter in front of it, and every later column writes its delimiter
    // first, so no delimiter trails the line before the line end.
    out = forms::writeInteger(out, r.Channel);
    if (m_angularData) {
        out = singleColumn(out, delimiter, r.AngularDataA, point);
        out = singleColumn(out, delimiter, r.AngularDataB, point);
    }
    if (m_vectorLength) {
        out = integerColumn(out, delimiter, r.VectorLengthX);
        out = integerColumn(out, delimiter, r.VectorLengthY);
        out = integerColumn(out, delimiter, r.VectorLengthZ);
    }
    if (m_vectorAngle) {
        out = singleColumn(out, delimiter, r.VectorAngleX, point);
        out = singleColumn(out, delimiter, r.VectorAngleY, point);
        out = singleColumn(out, delimiter, r.VectorAngleZ, point);
    }
    if (m_systemError)
        out = integerColumn(out, delimiter, r.SystemError);
    if (m_packetNumber)
        out = integerColumn(out, delimiter, r.PacketNumber);
    if (m_timeStamp)
        out = integerColumn(out, delimiter, r.TimeStamp);
    return forms::bytes::put(out, std::string_view(m_eol));
}

} // namespace zl604
