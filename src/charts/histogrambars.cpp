#include "charts/histogrambars.h"

#include <algorithm>
#include <cmath>

namespace zl604 {

std::vector<HistogramBar> histogramBars(const std::vector<double>& counts, int plotWidth)
{
    std::vector<HistogramBar> bars;
    const int rows = static_cast<int>(counts.size());
    if (rows == 0 || plotWidth <= 0)
        return bars;
    const double rowWidth = static_cast<double>(plotWidth) / rows;
    const bool gaps = rowWidth >= kHistogramGapRowWidth;
    for (int row = 0; row < rows; ++row) {
        const double count = counts[static_cast<std::size_t>(row)];
        if (!(count > 0.0))
            continue;
        int left = static_cast<int>(std::floor(row * rowWidth));
        int right = static_cast<int>(std::floor((row + 1) * rowWidth));  // first column of the next row
        if (gaps) {
            // A tenth of the row on either side stays free.
            const int inset = static_cast<int>(std::lround(rowWidth / 10.0));
            left += inset;
            right -= inset;
        }
        left = std::min(left, plotWidth - 1);
        right = std::clamp(right, left + 1, plotWidth);
        // A row that starts in the column of the previous bar shares it: the
        // larger count is the bar there, the rest of the row continues beside it.
        if (!bars.empty() && left < bars.back().left + bars.back().width) {
            HistogramBar& previous = bars.back();
            if (count > previous.count) {
                if (previous.width > 1 && previous.left < left) {
                    previous.width = left - previous.left;
                } else {
                    previous = {left, right - left, row, count};
                    continue;
                }
            } else {
                left = previous.left + previous.width;
                if (left >= right)
                    continue;
            }
        }
        bars.push_back({left, right - left, row, count});
    }
    return bars;
}

int histogramBarAt(const std::vector<HistogramBar>& bars, int x)
{
    const auto after = std::upper_bound(bars.begin(), bars.end(), x,
                                        [](int column, const HistogramBar& bar) { return column < bar.left; });
    if (after == bars.begin())
        return -1;
    const HistogramBar& bar = *(after - 1);
    return x < bar.left + bar.width ? bar.row : -1;
}

} // namespace zl604
