/*
 * Reads a capture file from an open QIODevice as a stream, line by line: fill() pulls chunks into
 * a byte buffer, detectLineEnd() fixes the line end from the first line, and nextLine() hands out
 * each later line as a view into that buffer. readHeader() must succeed first; it checks the seven
 * header lines and turns the column header into m_fields, which parseDataLine() then follows for
 * every record that next() returns. The first problem found is kept in m_problem and stops all
 * further reading. readCaptureFile() keeps all records or none, and scanCaptureFile() only counts
 * them.
 */
#include "processing/capturefilereader.h"

#include "core/numberforms.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace zl604 {

namespace {

// Bytes asked of the device per fill(); the buffer grows by at most this much per call.
constexpr qint64 kChunkBytes = 256 * 1024;
// A decimal separator is one character; in a multi-byte code page a few bytes.
constexpr qsizetype kMaxSeparatorBytes = 4;

// The first line must end with this text; whatever stands in front of it becomes productName.
const QString kHeaderTail = QStringLiteral(" Capture Data File, created at:");
const QString kCommentLine = QStringLiteral("Comment: ");

// Only the ASCII digits count, so no byte of a multi-byte separator is taken for a digit.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decodes the raw field from the local 8-bit code page and wraps it in single quotes for messages.
QString quoted(QByteArrayView text) { return u'\'' + QString::fromLocal8Bit(text) + u'\''; }

// A field longer than this is no number the capture writes.
constexpr qsizetype kMaxNumberBytes = 48;

} // namespace

// Missing and ReadFailed return their own text; Invalid leaves the switch and takes the shared
// text, which adds the line number and the reason.
QString CaptureFileProblem::message() const
{
    switch (kind) {
    case Kind::Missing:
        return QStringLiteral("The selected Capture File does not exist:\n") + fileName +
               QStringLiteral("\n\nPlease select an existing file.");
    case Kind::ReadFailed:
        return QStringLiteral("An error occured. The Capture File could not be read:\n") + fileName +
               QStringLiteral("\n\n") + reason;
    case Kind::Invalid:
        break;
    }
    return QStringLiteral("The selected Capture File is not valid:\n") + fileName + QStringLiteral("\n\nLine") +
           forms::plainNumber(line) + QStringLiteral(": ") + reason;
}

// The file name is kept in the header's layout, so both the messages and header() carry it.
CaptureFileReader::CaptureFileReader(QIODevice& device, QString fileName) : m_device(device)
{
    m_header.layout.fileName = std::move(fileName);
}

// Only the first problem is kept and later calls leave it as it is, so the message names the
// earliest faulty line. It always returns false, so callers can write "return failAt(...)".
bool CaptureFileReader::failAt(int line, QString reason)
{
    if (!m_problem)
        m_problem = CaptureFileProblem{CaptureFileProblem::Kind::Invalid, m_header.layout.fileName, line,
                                       std::move(reason)};
    return false;
}

// Reports the problem at m_line, the line that nextLine() read last.
bool CaptureFileReader::fail(QString reason) { return failAt(m_line, std::move(reason)); }

bool CaptureFileReader::fill()
{
    // Drops the bytes already consumed, so the buffer holds only unread data plus one new chunk;
    // any view that nextLine() handed out earlier is invalid after this.
    if (m_position > 0) {
        m_buffer.remove(0, m_position);
        m_position = 0;
    }
    const qsizetype before = m_buffer.size();
    // The buffer grows by a whole chunk so that read() writes straight into it, and the next line
    // trims it to what arrived: before 100 and n 40 gives 140, and an error (n < 0) gives 100
    // again.
    m_buffer.resize(before + kChunkBytes);
    const qint64 n = m_device.read(m_buffer.data() + before, kChunkBytes);
    m_buffer.resize(before + (n > 0 ? static_cast<qsizetype>(n) : 0));
    if (n < 0) {
        m_problem = CaptureFileProblem{CaptureFileProblem::Kind::ReadFailed, m_header.layout.fileName, 0,
                                       m_device.errorString()};
        return false;
    }
    // A read of zero bytes marks the end of the device. fill() still returns true, so the caller
    // can deal with what is left in the buffer.
    if (n == 0)
        m_deviceAtEnd = true;
    return true;
}

// The first line decides: CR LF, a lone CR or a lone LF.
bool CaptureFileReader::detectLineEnd()
{
    // Looks for the first CR or LF from m_position without consuming anything, so nextLine() later
    // reads the first line again. With no CR or LF in the buffer it calls fill() and scans again.
    for (;;) {
        qsizetype at = -1;
        for (qsizetype i = m_position; i < m_buffer.size(); ++i) {
            if (m_buffer[i] == '\r' || m_buffer[i] == '\n') {
                at = i;
                break;
            }
        }
        if (at >= 0) {
            if (m_buffer[at] == '\n') {
                m_eol = "\n";
                return true;
            }
            // A CR that is the last buffered byte may have its LF in the next chunk, so the choice
            // waits for one more byte or for the end of the device. For example, "abc\r" then "\n"
            // gives "\r\n".
            if (at + 1 < m_buffer.size() || m_deviceAtEnd) {
                m_eol = at + 1 < m_buffer.size() && m_buffer[at + 1] == '\n' ? QByteArray("\r\n") : QByteArray("\r");
                return true;
            }
        } else if (m_buffer.size() - m_position > kMaxLineBytes || m_deviceAtEnd) {
            return failAt(1, m_buffer.size() == m_position ? QStringLiteral("The file is empty.")
                                                           : QStringLiteral("The file is not a Capture File."));
        }
        if (!fill())
            return false;
    }
}

// Searches for the whole m_eol sequence and accepts the line only if it is at most kMaxLineBytes
// long. m_position moves past the line end and m_line counts the line.
CaptureFileReader::Line CaptureFileReader::nextLine(QByteArrayView& line)
{
    for (;;) {
        const qsizetype at = m_buffer.indexOf(m_eol, m_position);
        if (at >= 0 && at - m_position <= kMaxLineBytes) {
            line = QByteArrayView(m_buffer).sliced(m_position, at - m_position);
            m_position = at + m_eol.size();
            ++m_line;
            // A CR or LF left inside the line means the file mixes line ends. For example, with
            // m_eol "\n" a line ending "12\r\n" yields "12\r".
            if (line.contains('\r') || line.contains('\n')) {
                fail(QStringLiteral("The line ends differ from those of the first line."));
                return Line::Failed;
            }
            return Line::Read;
        }
        // No line end was found and more than kMaxLineBytes are buffered. m_line is raised first
        // so that the message names this line.
        if (m_buffer.size() - m_position > kMaxLineBytes) {
            ++m_line;
            fail(QStringLiteral("The line is too long for a Capture File."));
            return Line::Failed;
        }
        // At the end of the device, an empty remainder is a clean end; an unterminated tail is
        // refused.
        if (m_deviceAtEnd) {
            if (m_position >= m_buffer.size())
                return Line::End;
            ++m_line;
            fail(QStringLiteral("The last line has no line end: the file is incomplete."));
            return Line::Failed;
        }
        // When fill() fails, it has already stored a ReadFailed problem.
        if (!fill())
            return Line::Failed;
    }
}

bool CaptureFileReader::readHeader()
{
    // Later calls return the earlier outcome without reading anything again.
    if (m_headerRead || m_problem)
        return !m_problem;
    if (!detectLineEnd())
        return false;

    // Each line is checked as it is read, so a file of another kind is named
    // as such rather than as a short capture file.
    QString text;
    // An end of file inside the header is reported at the line after the last one read.
    const auto read = [&] {
        QByteArrayView bytes;
        switch (nextLine(bytes)) {
        case Line::Failed: return false;
        case Line::End: return failAt(m_line + 1, QStringLiteral("The file ends inside the header."));
        case Line::Read: break;
        }
        text = QString::fromLocal8Bit(bytes);
        return true;
    };

    if (!read())
        return false;
    if (!text.endsWith(kHeaderTail))
        return failAt(1, QStringLiteral("The first line is not the header of a Capture File."));
    // The product name is the text before the tail and may be empty.
    m_header.productName = text.chopped(kHeaderTail.size());
    if (!read())
        return false;
    m_header.created = text;
    if (!read())
        return false;
    if (!text.isEmpty())
        return failAt(3, QStringLiteral("An empty line is expected here."));
    if (!read())
        return false;
    if (text != kCommentLine)
        return failAt(4, QStringLiteral("'Comment: ' is expected here."));
    if (!read())
        return false;
    m_header.layout.comment = text;
    if (!read())
        return false;
    if (!text.isEmpty())
        return failAt(6, QStringLiteral("An empty line is expected here."));
    // m_eol holds only CR and LF, so the Latin-1 conversion is exact.
    m_header.layout.eol = QString::fromLatin1(m_eol);
    if (!read() || !parseColumnHeader(text))
        return false;
    // Set only after the column header has parsed; next() refuses to run before that.
    m_headerRead = true;
    return true;
}

bool CaptureFileReader::parseColumnHeader(const QString& text)
{
    constexpr int kLine = 7;
    if (!text.startsWith(QLatin1String("CH")))
        return failAt(kLine, QStringLiteral("The column header does not begin with 'CH'."));
    CaptureSettings& layout = m_header.layout;
    // "CH" alone means no other column. m_delimiter stays 0, so the data lines are not split.
    if (text.size() == 2)
        return true;   // only the Channel is captured

    // The character right after "CH" is the delimiter; toLatin1() gives the single byte that
    // parseDataLine() searches for.
    const QChar delimiter = text[2];
    if (delimiter != u'\t' && delimiter != u';' && delimiter != u',' && delimiter != u' ')
        return failAt(kLine, QStringLiteral("The column header has no known delimiting char after 'CH'."));
    m_delimiter = delimiter.toLatin1();
    layout.delimiter = QString(delimiter);

    // A column group: up to three names, of which count are used (unused slots are nullptr and are
    // never read, because i < count). flag is the CaptureSettings switch to set when the group is
    // present, and floats marks single-precision columns.
    struct Group {
        std::array<const char*, 3> names;
        int count;
        std::array<Field, 3> fields;
        bool CaptureSettings::*flag;
        bool floats;
    };
    static const std::array<Group, 6> kGroups{{
        {{"AD_A", "AD_B", nullptr}, 2, {Field::AdA, Field::AdB, Field::AdA}, &CaptureSettings::angularData, true},
        {{"VL_X", "VL_Y", "VL_Z"}, 3, {Field::VlX, Field::VlY, Field::VlZ}, &CaptureSettings::vectorLength, false},
        {{"VA_X", "VA_Y", "VA_Z"}, 3, {Field::VaX, Field::VaY, Field::VaZ}, &CaptureSettings::vectorAngle, true},
        {{"SE", nullptr, nullptr}, 1, {Field::Se, Field::Se, Field::Se}, &CaptureSettings::systemError, false},
        {{"PN", nullptr, nullptr}, 1, {Field::Pn, Field::Pn, Field::Pn}, &CaptureSettings::packetNumber, false},
        {{"TS", nullptr, nullptr}, 1, {Field::Ts, Field::Ts, Field::Ts}, &CaptureSettings::timeStamp, false},
    }};

    // Groups must appear in kGroups order and each must be complete. A group is entered only when
    // its first name stands at the current position. at starts at 1 to skip "CH". For example,
    // "CH;VL_X;VL_Y;VL_Z;TS" yields four fields and at = 5 = size.
    const QStringList names = text.split(delimiter);
    qsizetype at = 1;
    for (const Group& group : kGroups) {
        if (at >= names.size() || names[at] != QLatin1String(group.names[0]))
            continue;
        for (int i = 0; i < group.count; ++i, ++at) {
            if (at >= names.size() || names[at] != QLatin1String(group.names[i]))
                return failAt(kLine, QStringLiteral("The column header lacks the column '") +
                                         QLatin1String(group.names[i]) + QStringLiteral("'."));
            m_fields.push_back(group.fields[i]);
            m_fieldNames.push_back(QLatin1String(group.names[i]));
        }
        layout.*group.flag = true;
        m_hasFloat = m_hasFloat || group.floats;
    }
    // Leftover names are unknown, repeated or out of order. For example, "CH;TS;PN" matches TS and
    // then stops at "PN".
    if (at < names.size())
        return failAt(kLine, QStringLiteral("The column header holds an unknown or misplaced column '") + names[at] +
                                 QStringLiteral("'."));
    return true;
}

bool CaptureFileReader::next(MeasurementRecord& record)
{
    // Reading stops at the first problem and never starts before the header.
    if (!m_headerRead || m_problem)
        return false;
    QByteArrayView line;
    switch (nextLine(line)) {
    case Line::Failed:
    case Line::End: return false;
    case Line::Read: break;
    }
    // The record is reset so that no value of the previous line survives in columns the file
    // lacks.
    record = MeasurementRecord{};
    if (!parseDataLine(line, record))
        return false;
    ++m_records;
    return true;
}

// Stores at most kMostFields views, that is CH plus the 11 Field values, but count keeps counting.
// A line with too many fields is therefore still counted exactly and refused.
bool CaptureFileReader::parseDataLine(QByteArrayView line, MeasurementRecord& r)
{
    // Split without copying: the fields are views into the line.
    constexpr std::size_t kMostFields = 12;
    std::array<QByteArrayView, kMostFields> fields;
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        // With no delimiter the whole line is one field. Two delimiters in a row give an empty
        // field, which the number parsers refuse.
        const qsizetype at = m_delimiter != 0 ? line.indexOf(m_delimiter, start) : -1;
        const qsizetype end = at >= 0 ? at : line.size();
        if (count < static_cast<qsizetype>(kMostFields))
            fields[static_cast<std::size_t>(count)] = line.sliced(start, end - start);
        ++count;
        if (at < 0)
            break;
        start = at + 1;
    }
    const qsizetype expected = static_cast<qsizetype>(m_fields.size()) + 1;
    if (count != expected) {
        // A decimal comma splits each fraction into two fields. For example, with CH, AD_A and
        // AD_B expected, "0,1,5,2,5" gives 5 fields against 3.
        if (m_delimiter == ',' && m_hasFloat && count > expected)
            return fail(QStringLiteral("The numbers are written with a decimal comma and ',' delimits the columns "
                                       "as well: the values cannot be told apart."));
        return fail(QString::number(expected) + QStringLiteral(" columns are expected, ") + QString::number(count) +
                    QStringLiteral(" found."));
    }

    qint64 whole = 0;
    // Column -1 names the channel "CH" in messages, and the channel must lie in
    // 0..kChannelCount-1.
    if (!parseInteger(fields[0], -1, 0, kChannelCount - 1, whole))
        return false;
    r.Channel = static_cast<qint16>(whole);

    constexpr qint64 kMin32 = std::numeric_limits<qint32>::min();
    constexpr qint64 kMax32 = std::numeric_limits<qint32>::max();
    constexpr qint64 kMin16 = std::numeric_limits<qint16>::min();
    constexpr qint64 kMax16 = std::numeric_limits<qint16>::max();
    // Field 0 is the channel, so m_fields[i] reads fields[i + 1]. The range passed to each
    // parseInteger keeps the narrowing casts that follow lossless.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const QByteArrayView text = fields[i + 1];
        const int column = static_cast<int>(i);
        bool ok = true;
        switch (m_fields[i]) {
        case Field::AdA: ok = parseFloat(text, column, r.AngularDataA); break;
        case Field::AdB: ok = parseFloat(text, column, r.AngularDataB); break;
        case Field::VaX: ok = parseFloat(text, column, r.VectorAngleX); break;
        case Field::VaY: ok = parseFloat(text, column, r.VectorAngleY); break;
        case Field::VaZ: ok = parseFloat(text, column, r.VectorAngleZ); break;
        case Field::VlX: ok = parseInteger(text, column, kMin32, kMax32, whole); r.VectorLengthX = static_cast<qint32>(whole); break;
        case Field::VlY: ok = parseInteger(text, column, kMin32, kMax32, whole); r.VectorLengthY = static_cast<qint32>(whole); break;
        case Field::VlZ: ok = parseInteger(text, column, kMin32, kMax32, whole); r.VectorLengthZ = static_cast<qint32>(whole); break;
        case Field::Se: ok = parseInteger(text, column, kMin16, kMax16, whole); r.SystemError = static_cast<qint16>(whole); break;
        case Field::Pn: ok = parseInteger(text, column, kMin32, kMax32, whole); r.PacketNumber = static_cast<qint32>(whole); break;
        case Field::Ts: ok = parseInteger(text, column, kMin32, kMax32, whole); r.TimeStamp = static_cast<qint32>(whole); break;
        }
        if (!ok)
            return false;
    }
    return true;
}

QString CaptureFileReader::columnName(int column) const
{
    // -1 stands for the channel; other columns index m_fieldNames, which is in the same order as
    // m_fields.
    return column < 0 ? QStringLiteral("CH") : m_fieldNames[static_cast<std::size_t>(column)];
}

bool CaptureFileReader::parseInteger(QByteArrayView field, int column, qint64 low, qint64 high, qint64& value)
{
    const char* begin = field.data();
    const char* end = begin + field.size();
    // No sign but '-', no blanks: the form the capture writes.
    const auto res = std::from_chars(begin, end, value);
    // Refuses an empty field, a leading '+', text that is not a number, and trailing bytes such as
    // "12a" (res.ptr stops short of end).
    if (field.isEmpty() || field.front() == '+' || res.ec == std::errc::invalid_argument || res.ptr != end)
        return fail(quoted(field) + QStringLiteral(" in column ") + columnName(column) +
                    QStringLiteral(" is not a whole number."));
    // A value beyond qint64 and one outside [low, high] both count as out of range. For example,
    // "40000" in column SE exceeds qint16.
    if (res.ec == std::errc::result_out_of_range || value < low || value > high)
        return fail(quoted(field) + QStringLiteral(" in column ") + columnName(column) +
                    QStringLiteral(" is out of range."));
    return true;
}

// The single-precision text of the capture: [-]digits[separator digits][E sign digits],
// or NaN, Inf, -Inf. The separator is whatever stands between the digits; it
// must be the same in the whole file.
bool CaptureFileReader::parseFloat(QByteArrayView field, int column, float& value)
{
    // The special spellings must match exactly, before any digit is scanned.
    if (field == "NaN" || field == "Inf" || field == "-Inf") {
        value = field == "NaN" ? std::numeric_limits<float>::quiet_NaN()
                               : (field.front() == '-' ? -1.0f : 1.0f) * std::numeric_limits<float>::infinity();
        return true;
    }
    const auto failWith = [&](const char* what) {
        return fail(quoted(field) + QStringLiteral(" in column ") + columnName(column) + QLatin1String(what));
    };
    const qsizetype n = field.size();
    // Refusing long fields keeps normal from overflowing. Each byte taken stands for at least one
    // input byte, because a separator of any length becomes one '.', so normal never grows longer
    // than the field.
    if (n > kMaxNumberBytes)
        return failWith(" is not a number.");

    // The number in the form from_chars reads: '.' as separator, 'e' before the exponent.
    std::array<char, kMaxNumberBytes + 2> normal{};
    std::size_t length = 0;
    const auto take = [&](char c) { normal[length++] = c; };
    qsizetype p = 0;
    if (p < n && field[p] == '-')
        take(field[p++]);
    const qsizetype intStart = p;
    while (p < n && isDigit(field[p]))
        take(field[p++]);
    if (p == intStart)
        return failWith(" is not a number.");
    // After the integer digits, anything other than an exponent marker starts the separator: every
    // byte up to the next digit, sign or 'E'. For example, "3,25E-1" becomes "3.25e-1". A
    // separator with no digit after it, as in "3,", is refused.
    if (p < n && field[p] != 'E' && field[p] != 'e') {
        const qsizetype sepStart = p;
        while (p < n && !isDigit(field[p]) && field[p] != 'E' && field[p] != 'e' && field[p] != '-' && field[p] != '+')
            ++p;
        const QByteArrayView separator = field.sliced(sepStart, p - sepStart);
        if (separator.size() > kMaxSeparatorBytes || p >= n || !isDigit(field[p]))
            return failWith(" is not a number.");
        // The first separator seen fixes m_decimalPoint for the rest of the file. A later "3.5"
        // after "3,25" is refused.
        if (m_decimalPoint.isEmpty())
            m_decimalPoint = separator.toByteArray();
        else if (separator != m_decimalPoint)
            return fail(QStringLiteral("The decimal separator ") + quoted(separator) + QStringLiteral(" in column ") +
                        columnName(column) + QStringLiteral(" differs from ") + quoted(m_decimalPoint) +
                        QStringLiteral(" of the lines before."));
        take('.');
        while (p < n && isDigit(field[p]))
            take(field[p++]);
    }
    if (p < n && (field[p] == 'E' || field[p] == 'e')) {
        take('e');
        ++p;
        if (p < n && (field[p] == '+' || field[p] == '-'))
            take(field[p++]);
        const qsizetype expStart = p;
        while (p < n && isDigit(field[p]))
            take(field[p++]);
        // An exponent marker must be followed by at least one digit.
        if (p == expStart)
            return failWith(" is not a number.");
    }
    // Leftover bytes, as in "1.5x", make the field no number.
    if (p != n)
        return failWith(" is not a number.");

    const char* first = normal.data();
    const char* last = first + length;
    const auto res = std::from_chars(first, last, value);
    // When the float parse reports out of range, the text is parsed again as a double to tell
    // overflow from underflow. For example, "1e-40" is finite and below 1, so it is stored as a
    // float; "1e39" is refused.
    if (res.ec == std::errc::result_out_of_range) {
        // Below the normal range a single still holds the value (as a subnormal);
        // only what exceeds its largest magnitude cannot be read.
        double wide = 0.0;
        std::from_chars(first, last, wide);
        if (std::isfinite(wide) && std::fabs(wide) < 1.0) {
            value = static_cast<float>(wide);
            return true;
        }
        return failWith(" is out of range.");
    }
    if (res.ec != std::errc() || res.ptr != last)
        return failWith(" is not a number.");
    return true;
}

// ---- whole files -----------------------------------------------------------------

CaptureFileRead readCaptureFile(QIODevice& device, const QString& fileName)
{
    CaptureFileRead result;
    CaptureFileReader reader(device, fileName);
    if (reader.readHeader()) {
        MeasurementRecord record;
        while (reader.next(record))
            result.contents.records.push_back(record);
    }
    result.problem = reader.problem();
    // If any problem stopped the loop, the records collected so far are dropped, so a partly read
    // file yields no contents.
    if (!result.ok()) {
        result.contents = {};
        return result;
    }
    result.contents.header = reader.header();
    result.contents.decimalPoint = reader.decimalPoint();
    return result;
}

namespace {

// Opens the file for reading, or says why it cannot be.
std::optional<CaptureFileProblem> openForReading(QFile& file)
{
    // A path that is not a regular file, whether absent or a directory, is reported as Missing,
    // with no reason text.
    if (!QFileInfo(file.fileName()).isFile())
        return CaptureFileProblem{CaptureFileProblem::Kind::Missing, file.fileName(), 0, {}};
    if (!file.open(QIODevice::ReadOnly))
        return CaptureFileProblem{CaptureFileProblem::Kind::ReadFailed, file.fileName(), 0, file.errorString()};
    return std::nullopt;
}

} // namespace

// Opening failures return early with empty contents. The QFile closes when it goes out of scope.
CaptureFileRead loadCaptureFile(const QString& fileName)
{
    CaptureFileRead result;
    QFile file(fileName);
    if ((result.problem = openForReading(file)))
        return result;
    return readCaptureFile(file, fileName);
}

// Parses every line just as loading does but discards each record. The header and the count of
// records read are returned even when a problem stopped the scan.
CaptureFileScan scanCaptureFile(const QString& fileName)
{
    CaptureFileScan scan;
    QFile file(fileName);
    if ((scan.problem = openForReading(file)))
        return scan;
    CaptureFileReader reader(file, fileName);
    if (reader.readHeader()) {
        MeasurementRecord record;
        while (reader.next(record)) {
        }
    }
    scan.problem = reader.problem();
    scan.header = reader.header();
    scan.records = reader.recordsRead();
    return scan;
}

} // namespace zl604
