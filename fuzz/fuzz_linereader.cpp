// The line reader on any content: it must come to the end, never hand out a
// line longer than its limit or one holding a line feed, count the lines it
// gave, and give back every byte but the line ends.
#include "fuzzsupport.h"

#include "core/linereader.h"

using namespace zl604;
using namespace zl604::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input = bytesOf(data, size);
    InputDevice device(input);
    LineReader reader(device);
    QString line;
    qsizetype lines = 0;
    qsizetype bytesGiven = 0;
    while (reader.next(line)) {
        ++lines;
        check(lines <= input.size() + 1, "more lines than bytes");
        check(reader.number() == lines, "a line number that does not count the lines");
        check(!line.contains(u'\n'), "a line holding a line feed");
        const QByteArray bytes = line.toLocal8Bit();
        check(line.size() <= LineReader::kMaxLineBytes, "a line beyond the limit");
        bytesGiven += bytes.size();
    }
    check(device.atEnd(), "reading stopped before the end");
    // Undecodable bytes come back as replacement characters, which take more
    // bytes; only a valid text can be measured against the input.
    if (QString::fromUtf8(input).toUtf8() == input)
        check(bytesGiven + input.count('\n') + input.count('\r') >= input.size(), "bytes lost between the lines");
    return 0;
}
