// The capture file reader on any content, read twice: at once and through a
// device that hands out a few bytes a read (so lines and numbers break across
// reads); both must come to the same records and the same verdict. A refused
// file must name a line and a reason, and the records streamed before it must
// be those of the data lines in front of that line. A file it accepts is
// written back by the capture writer (with the layout the header gave, in a
// locale with the decimal separator the file used) and read again: the second
// file must read to the same layout, and writing what it gave must produce the
// same bytes. A file with a separator no locale here writes has no writer.
#include "fuzzsupport.h"

#include "processing/capturefile.h"
#include "processing/capturefilereader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace zl604;
using namespace zl604::fuzz;

namespace {

constexpr int kHeaderLines = 7;

// Reads of at most `chunk` bytes each.
class TrickleDevice final : public QIODevice {
public:
    TrickleDevice(const QByteArray& bytes, qint64 chunk) : m_bytes(bytes), m_chunk(chunk)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min({maxSize, m_chunk, static_cast<qint64>(m_bytes.size()) - m_at});
        std::memcpy(data, m_bytes.constData() + m_at, static_cast<std::size_t>(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& m_bytes;
    qint64 m_chunk;
    qint64 m_at = 0;
};

struct Reading {
    std::optional<CaptureFileProblem> problem;
    std::vector<MeasurementRecord> records;  // streamed up to the end or the failure
    CaptureFileHeader header;
    QString decimalPoint;
};

Reading readAll(QIODevice& device)
{
    Reading reading;
    CaptureFileReader reader(device, kFileName);
    if (reader.readHeader()) {
        MeasurementRecord record;
        while (reader.next(record))
            reading.records.push_back(record);
    }
    check(reader.recordsRead() == static_cast<qint64>(reading.records.size()), "records counted wrongly");
    reading.problem = reader.problem();
    reading.header = reader.header();
    reading.decimalPoint = reader.decimalPoint();
    return reading;
}

bool sameRecords(const std::vector<MeasurementRecord>& a, const std::vector<MeasurementRecord>& b)
{
    // Bit for bit: a NaN read must come back as the same NaN.
    return a.size() == b.size()
           && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(MeasurementRecord)) == 0);
}

bool sameProblem(const std::optional<CaptureFileProblem>& a, const std::optional<CaptureFileProblem>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->kind == b->kind && a->line == b->line && a->reason == b->reason);
}

QByteArray fileOf(const CaptureFileHeader& header, const std::vector<MeasurementRecord>& records,
                  const QLocale& locale)
{
    CaptureSettings settings = header.layout;
    settings.channelOn.fill(true);
    return written([&](QIODevice& device) {
        CaptureWriter writer(device, settings, locale);
        writer.writeHeader(header.productName, kCreated);
        for (const MeasurementRecord& record : records)
            writer.captureRecord(record);
        return writer.flush();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input = bytesOf(data, size);
    InputDevice device(input);
    const Reading whole = readAll(device);
    TrickleDevice trickle(input, 1 + static_cast<qint64>(size % 13));
    const Reading trickled = readAll(trickle);
    check(sameProblem(whole.problem, trickled.problem), "reading in small pieces gives another verdict");
    check(sameRecords(whole.records, trickled.records), "reading in small pieces gives other records");

    InputDevice again(input);
    const CaptureFileRead read = readCaptureFile(again, kFileName);
    check(sameProblem(read.problem, whole.problem), "the whole-file read gives another verdict");
    if (whole.problem) {
        const CaptureFileProblem& problem = *whole.problem;
        check(!problem.message().isEmpty(), "a failure without a message");
        check(problem.kind == CaptureFileProblem::Kind::Invalid, "a buffer failed to read");
        check(problem.line >= 1 && !problem.reason.isEmpty(), "a refusal names no line or no reason");
        const qint64 before = std::max(0, problem.line - kHeaderLines - 1);
        check(static_cast<qint64>(whole.records.size()) == before,
              "the records streamed are not those of the lines before the failure");
        check(read.contents.records.empty(), "a refused file gave records");
        return 0;
    }
    check(sameRecords(read.contents.records, whole.records), "the whole-file read gives other records");

    QLocale locale;
    if (whole.decimalPoint.isEmpty() || whole.decimalPoint == QLatin1String("."))
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    else if (whole.decimalPoint == QLatin1String(","))
        locale = QLocale(QLocale::German, QLocale::Germany);
    else
        return 0;

    QByteArray second = fileOf(whole.header, whole.records, locale);
    InputDevice secondDevice(second);
    const Reading reread = readAll(secondDevice);
    checkAt(!reread.problem.has_value(), "the file written back does not read", second,
            reread.problem ? reread.problem->line : 0);
    check(reread.header.layout == whole.header.layout, "the file written back reads to another layout");
    check(reread.header.productName == whole.header.productName, "the file written back names another product");
    check(reread.records.size() == whole.records.size(), "the file written back holds another number of records");
    // A fraction may come back without its separator ("0.1E-13" is written "1E-14").
    check(reread.decimalPoint.isEmpty() || reread.decimalPoint == locale.decimalPoint(),
          "the file written back has another decimal separator");
    check(fileOf(reread.header, reread.records, locale) == second, "the file written back reads to other values");
    return 0;
}
