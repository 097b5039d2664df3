// Intel-HEX records and the firmware file check on any content; the first byte
// picks the firmware kind. Every line goes through the record parser, the whole
// content through the check. A file that passes is written again as records
// (with the upper-address records it needs) and must pass with the same data
// records and the same image.
#include "fuzzsupport.h"

#include "firmware/firmwarefile.h"
#include "firmware/hexrecord.h"

using namespace zl604;
using namespace zl604::fuzz;

namespace {

QByteArray hexFileOf(const std::vector<DataRecord>& records)
{
    QByteArray file;
    quint32 upper = 0;
    for (const DataRecord& r : records) {
        if ((r.address >> 16) != upper) {
            upper = r.address >> 16;
            QByteArray value;
            value.append(static_cast<char>(upper >> 8));
            value.append(static_cast<char>(upper & 0xFF));
            file += hexLine(4, 0, value);
        }
        file += hexLine(0, static_cast<quint16>(r.address & 0xFFFF), r.data);
    }
    return file + hexLine(1, 0, {});
}

bool sameRecords(const std::vector<DataRecord>& a, const std::vector<DataRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].address != b[i].address || a[i].data != b[i].data)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto kind = static_cast<FirmwareKind>(data[0] % 4);
    const QByteArray content = bytesOf(data + 1, size - 1);

    for (const QByteArray& line : content.split('\n')) {
        const RecordResult r = parseHexRecord(QString::fromLatin1(line.endsWith('\r') ? line.chopped(1) : line));
        if (r.parse == RecordParse::Ok)
            check(r.record.data.size() == r.record.count, "a record with a count other than its data");
    }

    const FirmwareCheck first = checkFirmware(kind, content);
    check(first.passed() == first.message.isEmpty(), "a finding without a message, or a message without one");
    if (isImageKind(kind)) {
        check(first.image.size() % kImageBlockSize == 0, "an image of partial blocks");
        (void)imageDumpText(first.image);
    }
    if (!first.passed())
        return 0;

    const FirmwareCheck again = checkFirmware(kind, hexFileOf(first.records));
    check(again.passed(), "the records written again do not pass");
    check(sameRecords(first.records, again.records), "the records written again read differently");
    check(again.image == first.image, "the records written again give another image");
    return 0;
}
