#pragma once
// Where the bars of a histogram chart go on the screen. A chart has one row per
// integer sample value, up to 30,000 of them, usually far more than the plot
// has pixel columns. Every bar is at least one pixel wide; where rows are
// narrower than a few pixels the bars adjoin, and rows that share a pixel
// column become one bar of the largest count among them (the row read out
// under the pointer is that one). Rows without readings get no bar.

#include <vector>

namespace zl604 {

struct HistogramBar {
    int left = 0;      // pixel column from the plot's left edge
    int width = 1;     // in pixels, at least 1
    int row = 0;       // the row whose count the bar shows
    double count = 0.0;

    friend bool operator==(const HistogramBar&, const HistogramBar&) = default;
};

// Rows at least this wide (in pixels) get a gap beside their bar.
inline constexpr double kHistogramGapRowWidth = 4.0;

// The bars of `counts` (one per row, in row order) across a plot `plotWidth`
// pixels wide, from left to right.
[[nodiscard]] std::vector<HistogramBar> histogramBars(const std::vector<double>& counts, int plotWidth);

// The bar under pixel column x of the plot; -1 where there is none.
[[nodiscard]] int histogramBarAt(const std::vector<HistogramBar>& bars, int x);

} // namespace zl604
