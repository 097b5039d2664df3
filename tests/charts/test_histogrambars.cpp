// Where the bars of a histogram chart go: at least a pixel wide, adjoining
// where rows are narrow, one bar per pixel column with the largest count, and
// the row read out under the pointer.
#include "charts/histogrambars.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zl604;

namespace {
// Every pixel column covered by no more than one bar, bars in column order.
void expectApartAndInside(const std::vector<HistogramBar>& bars, int plotWidth)
{
    int next = 0;
    for (const HistogramBar& bar : bars) {
        EXPECT_GE(bar.width, 1) << bar.row;
        EXPECT_GE(bar.left, next) << bar.row;
        next = bar.left + bar.width;
    }
    EXPECT_LE(next, plotWidth);
}
} // namespace

TEST(HistogramBars, WideRowsGetABarWithAGapAndEmptyRowsNone)
{
    const std::vector<HistogramBar> bars = histogramBars({1.0, 0.0, 3.0, 2.0}, 400);
    ASSERT_EQ(bars.size(), 3U);
    // 100 px per row, 10 px free on either side.
    EXPECT_EQ(bars[0], (HistogramBar{10, 80, 0, 1.0}));
    EXPECT_EQ(bars[1], (HistogramBar{210, 80, 2, 3.0}));
    EXPECT_EQ(bars[2], (HistogramBar{310, 80, 3, 2.0}));
    expectApartAndInside(bars, 400);
}

TEST(HistogramBars, NarrowRowsAdjoin)
{
    // 2.5 px per row: no gaps, each bar up to where the next row starts.
    const std::vector<HistogramBar> bars = histogramBars({1.0, 1.0, 1.0, 1.0}, 10);
    ASSERT_EQ(bars.size(), 4U);
    EXPECT_EQ(bars[0], (HistogramBar{0, 2, 0, 1.0}));
    EXPECT_EQ(bars[1], (HistogramBar{2, 3, 1, 1.0}));
    EXPECT_EQ(bars[2], (HistogramBar{5, 2, 2, 1.0}));
    EXPECT_EQ(bars[3], (HistogramBar{7, 3, 3, 1.0}));
}

TEST(HistogramBars, RowsSharingAColumnShowTheLargestCountAndNoCountIsLost)
{
    // 30,000 rows on 600 columns: 50 rows per column, a lone reading included.
    std::vector<double> counts(30000, 0.0);
    counts[0] = 1.0;                  // column 0, alone
    counts[100] = 2.0;                // column 2 ...
    counts[120] = 9.0;                // ... where this one is the largest
    counts[149] = 4.0;
    counts[29999] = 1.0;              // the last column
    const std::vector<HistogramBar> bars = histogramBars(counts, 600);
    ASSERT_EQ(bars.size(), 3U);
    EXPECT_EQ(bars[0], (HistogramBar{0, 1, 0, 1.0}));
    EXPECT_EQ(bars[1], (HistogramBar{2, 1, 120, 9.0}));
    EXPECT_EQ(bars[2], (HistogramBar{599, 1, 29999, 1.0}));
    expectApartAndInside(bars, 600);

    // Dense and full: every column has exactly one bar.
    std::vector<double> full(30000);
    for (std::size_t i = 0; i < full.size(); ++i)
        full[i] = static_cast<double>(i % 7 + 1);
    const std::vector<HistogramBar> all = histogramBars(full, 700);
    ASSERT_EQ(all.size(), 700U);
    expectApartAndInside(all, 700);
    for (const HistogramBar& bar : all)
        EXPECT_EQ(bar.count, 7.0) << bar.left;  // every 7th row has the largest count
}

TEST(HistogramBars, RowsAroundAPixelWideKeepAPixelEach)
{
    // 0.9 px per row: where two rows fall into one column the larger wins.
    const std::vector<HistogramBar> bars = histogramBars({1, 1, 1, 1, 1, 1, 1, 1, 1, 5}, 9);
    expectApartAndInside(bars, 9);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back().row, 9);
    EXPECT_EQ(bars.back().left, 8);
    EXPECT_TRUE(std::all_of(bars.begin(), bars.end(), [](const HistogramBar& b) { return b.width == 1; }));
    EXPECT_TRUE(histogramBars({}, 100).empty());
    EXPECT_TRUE(histogramBars({1.0}, 0).empty());
}

TEST(HistogramBars, TheRowUnderAColumnIsThatOfItsBar)
{
    const std::vector<HistogramBar> bars = histogramBars({1.0, 0.0, 3.0, 2.0}, 400);
    EXPECT_EQ(histogramBarAt(bars, 10), 0);
    EXPECT_EQ(histogramBarAt(bars, 89), 0);
    EXPECT_EQ(histogramBarAt(bars, 90), -1);   // the gap
    EXPECT_EQ(histogramBarAt(bars, 150), -1);  // a row without readings
    EXPECT_EQ(histogramBarAt(bars, 250), 2);
    EXPECT_EQ(histogramBarAt(bars, 399), -1);
    EXPECT_EQ(histogramBarAt(bars, -1), -1);
}
