/*
 * Checks a capture file line by line: it reads the file in 8 MB blocks, takes the line end from
 * the first line, skips six header lines and reads the seventh for the delimiter and the position
 * of the PN column. Every later line goes to Checker, which checks the field count, a Channel of 0
 * to 7 and packet numbers that follow one another per Channel. Checker writes straight into the
 * CaptureCheck it holds by reference, and checkCaptureFile adds read and header problems to the
 * same result.
 */
#include "capturecheck.h"

#include <QFile>

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace zl604::bench {

namespace {

constexpr int kHeaderLines = 7;
constexpr qint64 kBlock = 8 * 1024 * 1024;

// The whole field must be an integer: "12a" or an empty field gives no value.
std::optional<qint64> integerAt(std::string_view field)
{
    qint64 value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

class Checker {
public:
    // -1 marks a Channel with no line yet, so a Channel's first packet never counts as a gap.
    explicit Checker(CaptureCheck& result) : m_result(result) { m_last.fill(-1); }

    // The header's last line names the columns: "CH", then delimiter and name.
    bool takeHeader(std::string_view columns)
    {
        if (columns.size() < 3 || columns.substr(0, 2) != "CH") {
            m_result.problem = QStringLiteral("no column header with more than the Channel");
            return false;
        }
        // The byte after "CH" is the delimiter: "CH;PN;A" gives ';', three columns, with PN at
        // index 1.
        m_delimiter = columns[2];
        int index = 0;
        std::size_t from = 0;
        // Runs while from is at most the size, so a trailing delimiter adds an empty last field:
        // "CH;PN;" counts three columns.
        while (from <= columns.size()) {
            const std::size_t to = std::min(columns.find(m_delimiter, from), columns.size());
            if (columns.substr(from, to - from) == "PN")
                m_packetColumn = index;
            ++index;
            from = to + 1;
        }
        m_columns = index;
        if (m_packetColumn < 0) {
            m_result.problem = QStringLiteral("the file has no packet-number column (PN)");
            return false;
        }
        return true;
    }

    void takeLine(std::string_view line)
    {
        // Counts every data line, malformed ones included; this count also numbers the line named
        // in firstGap.
        ++m_result.dataLines;
        int index = 0;
        std::size_t from = 0;
        std::optional<qint64> channel;
        std::optional<qint64> packet;
        while (from <= line.size()) {
            const std::size_t found = line.find(m_delimiter, from);
            const std::size_t to = found == std::string_view::npos ? line.size() : found;
            if (index == 0)
                channel = integerAt(line.substr(from, to - from));
            else if (index == m_packetColumn)
                packet = integerAt(line.substr(from, to - from));
            ++index;
            from = to + 1;
        }
        // A line with the wrong field count, a Channel that is missing or outside 0 to 7, or no
        // packet number counts as malformed and leaves the Channel's last number unchanged.
        if (index != m_columns || !channel || *channel < 0 || *channel > 7 || !packet) {
            ++m_result.malformedLines;
            return;
        }
        const auto c = static_cast<std::size_t>(*channel);
        ++m_result.linesPerChannel[c];
        // Compared as unsigned 32-bit, so 4294967295 followed by 0 counts as consecutive.
        const quint32 number = static_cast<quint32>(*packet);
        // Last 41 followed by 43 is a gap; only the first gap is described, but every gap is
        // counted.
        if (m_last[c] >= 0 && number != static_cast<quint32>(m_last[c] + 1)) {
            if (m_result.gaps == 0)
                m_result.firstGap = QStringLiteral("Channel %1: packet %2 after %3 (data line %4)")
                                        .arg(c)
                                        .arg(number)
                                        .arg(m_last[c])
                                        .arg(m_result.dataLines);
            ++m_result.gaps;
        }
        m_last[c] = number;
    }

private:
    CaptureCheck& m_result;
    char m_delimiter = '\t';
    int m_columns = 0;
    int m_packetColumn = -1;
    // One slot per Channel 0 to 7, matching the range accepted in takeLine.
    std::array<qint64, 8> m_last{};
};

} // namespace

CaptureCheck checkCaptureFile(const QString& path)
{
    CaptureCheck result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return result;
    }
    Checker checker(result);
    std::vector<char> buffer;
    std::size_t used = 0;
    int headerLines = 0;
    char terminator = 0;  // the last byte of the line end
    bool crBeforeTerminator = false;
    bool atEnd = false;
    while (!atEnd) {
        // Room for the carried-over unfinished line plus one new block.
        buffer.resize(used + kBlock);
        const qint64 got = file.read(buffer.data() + used, kBlock);
        if (got < 0) {
            result.problem = QStringLiteral("reading failed: %1").arg(file.errorString());
            return result;
        }
        // A read of 0 bytes ends the loop after this pass, which still handles the bytes carried
        // over.
        atEnd = got == 0;
        const std::size_t size = used + static_cast<std::size_t>(got);
        if (terminator == 0) {
            // The line end of the first line is the file's line end.
            const char* end = static_cast<const char*>(std::memchr(buffer.data(), '\r', size));
            const char* lf = static_cast<const char*>(std::memchr(buffer.data(), '\n', size));
            // CR directly followed by LF means CR LF: lines split at LF and drop the CR. A CR
            // before any LF means CR alone; otherwise LF. Without any line end yet, it keeps the
            // bytes and reads more.
            if (end != nullptr && end + 1 < buffer.data() + size && end[1] == '\n') {
                terminator = '\n';
                crBeforeTerminator = true;
            } else if (end != nullptr && (lf == nullptr || end < lf)) {
                terminator = '\r';
            } else if (lf != nullptr) {
                terminator = '\n';
            } else if (atEnd) {
                result.problem = QStringLiteral("no complete line");
                return result;
            } else {
                used = size;
                continue;
            }
        }
        std::size_t start = 0;
        while (true) {
            const char* found = static_cast<const char*>(std::memchr(buffer.data() + start, terminator, size - start));
            if (found == nullptr)
                break;
            std::size_t length = static_cast<std::size_t>(found - (buffer.data() + start));
            // With CR LF endings the CR is cut off before the line is parsed.
            if (crBeforeTerminator && length > 0 && buffer[start + length - 1] == '\r')
                --length;
            const std::string_view line(buffer.data() + start, length);
            if (headerLines < kHeaderLines) {
                // The seventh line names the columns; if it cannot be used, the result returns
                // with the problem already set.
                if (++headerLines == kHeaderLines && !checker.takeHeader(line))
                    return result;
            } else {
                checker.takeLine(line);
            }
            start = static_cast<std::size_t>(found - buffer.data()) + 1;
        }
        // An incomplete last line would be a line cut off by a failed write.
        if (atEnd && start < size)
            ++result.malformedLines;
        // Moves the unfinished tail to the front; used carries its length into the next read.
        std::memmove(buffer.data(), buffer.data() + start, size - start);
        used = size - start;
    }
    // A file with fewer than seven lines never reached the column header.
    if (headerLines < kHeaderLines)
        result.problem = QStringLiteral("the header is incomplete");
    return result;
}

} // namespace zl604::bench
