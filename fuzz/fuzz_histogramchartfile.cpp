// The histogram chart file reader on any content, and what the window does with
// a set it read (auto range of every tab, the read-out of a selected bar). A
// file it accepts is written back and read again: the second file must read,
// and writing what it gave must produce the same bytes. A refused file must
// leave the set as it was.
#include "fuzzsupport.h"

#include "charts/histogramchartdata.h"

#include <algorithm>
#include <cmath>

using namespace zl604;
using namespace zl604::fuzz;

namespace {

QByteArray fileOf(const HistogramChartSet& set)
{
    return written([&](QIODevice& device) {
        return writeHistogramChartFile(device, set, kProductName, kCreated).ok();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input = bytesOf(data, size);
    InputDevice device(input);
    const HistogramChartSet untouched;
    HistogramChartSet set;
    const HistogramChartFileResult result = readHistogramChartFile(device, set);
    check(result.ok() || !histogramChartFileMessage(result, kFileName).text.isEmpty(), "a failure without a message");
    if (!result.ok()) {
        check(set == untouched, "a refused file changed the set");
        return 0;
    }

    for (const HistogramTab& tab : set.tabs) {
        const double yMax = autoHistogramYMax(tab);
        check(std::isfinite(yMax) && yMax >= 5.0, "auto range outside the axis");
        const int rows = static_cast<int>(std::min<std::size_t>(tab.points.size(), 64));
        for (int row = 0; row < rows; ++row)
            (void)histogramReadOut(tab, row, set.dataMode);
    }

    QByteArray second = fileOf(set);
    InputDevice secondDevice(second);
    HistogramChartSet again;
    const auto secondResult = readHistogramChartFile(secondDevice, again);
    checkAt(secondResult.ok(), "the file written back does not read", second, secondResult.line);
    check(fileOf(again) == second, "the file written back reads to other values");
    return 0;
}
