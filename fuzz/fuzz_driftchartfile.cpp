// The drift chart file reader on any content, and what the window shows of a
// set it read (the text of a clicked point). A file it accepts is written back
// and read again: the second file must read, and writing what it gave must
// produce the same bytes. A refused file must leave the set as it was.
#include "fuzzsupport.h"

#include "charts/driftchartdata.h"

#include <algorithm>

using namespace zl604;
using namespace zl604::fuzz;

namespace {

QByteArray fileOf(const DriftChartSet& set)
{
    return written([&](QIODevice& device) {
        return writeDriftChartFile(device, set, kProductName, kCreated).ok();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input = bytesOf(data, size);
    InputDevice device(input);
    const DriftChartSet untouched;
    DriftChartSet set;
    const DriftChartFileResult result = readDriftChartFile(device, set);
    check(result.ok() || !driftChartFileMessage(result, kFileName).text.isEmpty(), "a failure without a message");
    if (!result.ok()) {
        check(set == untouched, "a refused file changed the set");
        return 0;
    }

    for (const DriftChart& chart : set.charts)
        for (int s = 0; s < kDriftSeriesCount; ++s) {
            const int rows = static_cast<int>(std::min<std::size_t>(chart.series[s].points.size(), 64));
            for (int row = 0; row < rows; ++row)
                (void)driftPointText(chart, s, row);
        }

    QByteArray second = fileOf(set);
    InputDevice secondDevice(second);
    DriftChartSet again;
    const auto secondResult = readDriftChartFile(secondDevice, again);
    checkAt(secondResult.ok(), "the file written back does not read", second, secondResult.line);
    check(fileOf(again) == second, "the file written back reads to other values");
    return 0;
}
