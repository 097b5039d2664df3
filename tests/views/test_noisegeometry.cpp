// Noise-analysis geometry: axis limits with the range write-back, axis label
// texts, the vertical lines of a picture and the read-out under the pointer.
#include "views/noisegeometry.h"

#include "properties/displayproperties.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace zl604 {
// These PrintTo overloads let gtest show HistogramLine and NoiseLimits by their fields in failure
// messages. They sit in namespace zl604 so that argument-dependent lookup finds them next to the
// types.
void PrintTo(const HistogramLine& line, std::ostream* os)
{
    *os << "{x " << line.x << ", top " << line.yTop << ", bin " << line.bin << '}';
}
void PrintTo(const NoiseLimits& limits, std::ostream* os)
{
    *os << '[' << limits.xMin << ", " << limits.xMax << ']';
}
} // namespace zl604

using namespace zl604;

namespace {

// A fixed US English locale keeps the decimal points and thousands commas in the expected texts
// independent of the machine's locale.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// The samples are sorted before the histogram is built, so each test may list them in any order.
NoiseHistogram histogramOf(std::vector<qint32> samples)
{
    std::sort(samples.begin(), samples.end());
    return buildNoiseHistogram(samples);
}

// Values 0..n-1 once each, except the given value with more hits.
NoiseHistogram rampWithPeak(int n, qint32 peakValue, int peakHits)
{
    std::vector<qint32> samples;
    for (qint32 v = 0; v < n; ++v)
        samples.push_back(v);
    // The ramp already holds the peak value once, so only peakHits - 1 copies are added:
    // rampWithPeak(10, 4, 5) holds 4 five times.
    for (int i = 1; i < peakHits; ++i)
        samples.push_back(peakValue);
    return histogramOf(samples);
}

// Keeps only each line's x, for tests that check which columns are drawn but not the heights.
std::vector<int> columns(const std::vector<HistogramLine>& lines)
{
    std::vector<int> xs;
    for (const HistogramLine& l : lines)
        xs.push_back(l.x);
    return xs;
}

} // namespace

TEST(NoiseAxisLimits, ManualRangeIsRoundedAndSnappedBack)
{
    struct Case {
        const char* name;
        int kind;
        double rangeMin, rangeMax;
        NoiseLimits expected;
    };
    // The scale per kind, as the write-back checks: kind 0 by 5800, kind 1 by 1, kind 2 by 2600.
    // For example, 0.5 * 5800 = 2900 exactly. -2.5 and 3.5 round half to even, to -2 and 4. 3.1416
    // * 2600 = 8168.16, which gives 8168.
    const Case cases[] = {
        {"angular degrees to 1/5800", 0, 0.1234, 0.5, {716, 2900}},      // 715.72 -> 716
        {"vector length halves to even", 1, -2.5, 3.5, {-2, 4}},
        {"vector angle radians to 1/2600", 2, -3.1416, 3.1416, {-8168, 8168}},  // 8168.16
        {"equal ends", 1, 7.0, 7.0, {7, 7}},
    };
    const NoiseHistogram data = histogramOf({100, 200, 300});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayProperties props = defaultDisplayProperties(QString());
        HistogramProperties& h = props.Histogram;
        // With auto range off for this slot, only the manual RangeMin and RangeMax count, and the
        // samples 100..300 must not change the result.
        h.RangeAuto[c.kind][5][1] = 0;
        h.RangeMin[c.kind][5][1] = c.rangeMin;
        h.RangeMax[c.kind][5][1] = c.rangeMax;
        const HistogramProperties before = h;

        const std::optional<NoiseLimits> limits = setNoiseAxisLimits(h, c.kind, 5, 1, data);
        ASSERT_TRUE(limits.has_value());
        EXPECT_EQ(*limits, c.expected);
        const double s = noiseScale(c.kind);
        // The stored range is the snapped integer limit divided by the kind's scale, so 0.1234 is
        // written back as 716 / 5800.
        EXPECT_DOUBLE_EQ(h.RangeMin[c.kind][5][1], c.expected.xMin / s);
        EXPECT_DOUBLE_EQ(h.RangeMax[c.kind][5][1], c.expected.xMax / s);
        // Nothing else moves.
        HistogramProperties others = h;
        // Only the two written slots are restored before the whole struct is compared, which
        // proves that no other field changed.
        others.RangeMin[c.kind][5][1] = before.RangeMin[c.kind][5][1];
        others.RangeMax[c.kind][5][1] = before.RangeMax[c.kind][5][1];
        EXPECT_EQ(others, before);
    }
}

TEST(NoiseAxisLimits, AutoRangeFollowsTheSamplesAndIsWrittenBack)
{
    DisplayProperties props = defaultDisplayProperties(QString());
    HistogramProperties& h = props.Histogram;
    ASSERT_EQ(h.RangeAuto[0][2][0], 1);   // auto range by default

    // Auto range takes the smallest and largest sample, 1160 and 5800. These are written back as
    // 1160 / 5800 = 0.2 and 5800 / 5800 = 1.0.
    const std::optional<NoiseLimits> limits = setNoiseAxisLimits(h, 0, 2, 0, histogramOf({2900, 1160, 1160, 5800}));
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(*limits, (NoiseLimits{1160, 5800}));
    EXPECT_DOUBLE_EQ(h.RangeMin[0][2][0], 0.2);
    EXPECT_DOUBLE_EQ(h.RangeMax[0][2][0], 1.0);

    // Without samples there is nothing to follow: the range stays as it was.
    const std::optional<NoiseLimits> none = setNoiseAxisLimits(h, 0, 2, 0, NoiseHistogram{});
    EXPECT_FALSE(none.has_value());
    EXPECT_DOUBLE_EQ(h.RangeMin[0][2][0], 0.2);
    EXPECT_DOUBLE_EQ(h.RangeMax[0][2][0], 1.0);
}

TEST(NoiseAxisLabel, FormatPerKind)
{
    struct Case {
        int kind;
        qint32 limit;
        const char* text;
    };
    // Kind 0 divides by 5800 and shows three decimals: 2087994 / 5800 = 359.99897, shown as
    // 359.999. Kind 1 is an integer with group separators. Kind 2 divides by 2600 and shows four
    // decimals: -8168 / 2600 = -3.14154, shown as -3.1415.
    const Case cases[] = {
        {0, 1160, "0.200"},   {0, 0, "0.000"},         {0, 2087994, "359.999"},
        {1, 1234567, "1,234,567"}, {1, -260000, "-260,000"}, {1, 0, "0"},
        {2, 1300, "0.5000"},  {2, -8168, "-3.1415"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noiseAxisLabel(c.limit, c.kind, kUs), QString::fromUtf8(c.text)) << c.kind << " " << c.limit;
}

TEST(HistogramLines, WorkedExampleHeightsProportional)
{
    // 3, 5, 5, 5, 7 in a picture of 101 x 60: 25 pixels per sample unit, 20 rows per hit.
    const NoiseHistogram h = histogramOf({5, 3, 5, 5, 7});
    const std::vector<HistogramLine> lines = histogramLines(h, {3, 7}, 101, 60);
    // Each line is x, yTop and the bin index of a distinct value. yTop = 60 - hits * 20: one hit
    // gives 40, and the three hits of value 5 give 0, the full height.
    const std::vector<HistogramLine> expected{{0, 40, 0}, {50, 0, 1}, {100, 40, 2}};
    EXPECT_EQ(lines, expected);

    // Heights round to the nearest row: 100 - 100/3 = 66.67 -> 67.
    const std::vector<HistogramLine> thirds = histogramLines(h, {3, 7}, 101, 100);
    ASSERT_EQ(thirds.size(), 3U);
    EXPECT_EQ(thirds[0].yTop, 67);
    EXPECT_EQ(thirds[1].yTop, 0);
}

TEST(HistogramLines, ManualRangeNarrowerThanTheData)
{
    const NoiseHistogram h = histogramOf({5, 3, 5, 5, 7});
    struct Case {
        const char* name;
        NoiseLimits limits;
        std::vector<HistogramLine> expected;
    };
    // x is always taken from the limits given: with {4, 6}, 101 pixels give 50 per unit, so 5
    // lands at 50. With {6, 7}, value 7 keeps the height 40, because the rows per hit still come
    // from the largest count in the whole histogram. Bins outside the limits, or any limits with
    // min above max, draw nothing.
    const Case cases[] = {
        {"mode inside", {4, 6}, {{50, 0, 1}}},
        {"mode outside: not drawn, others keep their height", {6, 7}, {{100, 40, 2}}},
        {"nothing inside", {8, 20}, {}},
        {"reversed range draws nothing", {7, 3}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(histogramLines(h, c.limits, 101, 60), c.expected) << c.name;
    }
}

TEST(HistogramLines, OneLinePerColumnButTheModeAlways)
{
    // Values 0..9 in three columns (2/9 pixel per unit); value 4 is the mode.
    // Columns: 0,1,2 -> 0; 3..6 -> 1; 7..9 -> 2.
    const NoiseHistogram h = rampWithPeak(10, 4, 5);
    const std::vector<HistogramLine> lines = histogramLines(h, {0, 9}, 3, 50);
    // Each column draws its first bin (0, 3, 7) and, in addition, the mode 4. Five hits over 50
    // rows give 10 rows per hit, so a single hit stands at 40 and the mode at 0.
    const std::vector<HistogramLine> expected{{0, 40, 0}, {1, 40, 3}, {1, 0, 4}, {2, 40, 7}};
    EXPECT_EQ(lines, expected);

    // The mode as the first bin of its column is drawn once.
    const NoiseHistogram early = rampWithPeak(10, 3, 5);
    // Here the mode 3 is itself the first bin of column 1, so the column gets one line and three
    // lines remain in all.
    EXPECT_EQ(columns(histogramLines(early, {0, 9}, 3, 50)), (std::vector<int>{0, 1, 2}));
}

TEST(HistogramLines, ColumnsRoundHalfToEven)
{
    // 2.5 pixels per unit: value 1 lies at 2.5 and goes to column 2, not 3.
    const NoiseHistogram h = histogramOf({0, 1, 2});
    // Six pixels give 5 steps over 2 units, so value 2 lands at 5.
    EXPECT_EQ(columns(histogramLines(h, {0, 2}, 6, 10)), (std::vector<int>{0, 2, 5}));
}

TEST(HistogramLines, AllSamplesEqualGiveOneFullLineInTheMiddle)
{
    const NoiseHistogram h = histogramOf(std::vector<qint32>(200, 1160));
    struct Case {
        int width;
        int x;
    };
    // (W - 1) / 2, halves to even.
    const Case cases[] = {{101, 50}, {100, 50}, {102, 50}, {104, 52}, {1, 0}};
    for (const Case& c : cases) {
        // With equal limits there is no span to scale over, so the line goes to the middle column.
        // All 200 hits are in bin 0, which gives yTop 0.
        const std::vector<HistogramLine> lines = histogramLines(h, {1160, 1160}, c.width, 80);
        ASSERT_EQ(lines.size(), 1U) << c.width;
        EXPECT_EQ(lines[0], (HistogramLine{c.x, 0, 0})) << c.width;
    }
}

TEST(HistogramLines, NothingForAnEmptyHistogramOrPicture)
{
    // An empty histogram, a zero width and a zero height each give no lines at all.
    EXPECT_TRUE(histogramLines(NoiseHistogram{}, {0, 10}, 100, 100).empty());
    const NoiseHistogram h = histogramOf({1, 2});
    EXPECT_TRUE(histogramLines(h, {1, 2}, 0, 100).empty());
    EXPECT_TRUE(histogramLines(h, {1, 2}, 100, 0).empty());
}

TEST(NoiseHoverText, ValueAndCountAtThePointer)
{
    struct Case {
        const char* name;
        int kind;
        double rangeMin, rangeMax;
        qint32 maxHits;
        int x, y, width, height;
        const char* text;
    };
    // The cases fit value = min + (max - min) * x / (width - 1) and count = maxHits * (height - y)
    // / height, rounded. For example, y 30 of 60 gives 1.5, shown as 2, and y 59 gives 0.05, shown
    // as 0. The hover shows one more decimal than the axis label: four for kind 0 and five for
    // kind 2. A width of 1 shows rangeMin.
    const Case cases[] = {
        {"middle, top", 1, 3, 7, 3, 50, 0, 101, 60, "Val: 5\r\nCnt: 3"},
        {"half height rounds up", 1, 3, 7, 3, 50, 30, 101, 60, "Val: 5\r\nCnt: 2"},
        {"bottom row", 1, 3, 7, 3, 0, 59, 101, 60, "Val: 3\r\nCnt: 0"},
        {"grouped numbers", 1, 0, 2000000, 4000, 100, 0, 201, 100, "Val: 1,000,000\r\nCnt: 4,000"},
        {"angular data", 0, 0, 1, 10, 25, 50, 101, 100, "Val: 0.2500\r\nCnt: 5"},
        {"vector angle", 2, -3.1416, 3.1416, 10, 100, 90, 101, 100, "Val: 3.14160\r\nCnt: 1"},
        {"one pixel wide", 2, 0.5, 0.5, 10, 0, 0, 1, 100, "Val: 0.50000\r\nCnt: 10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(noiseHoverText(c.rangeMin, c.rangeMax, c.maxHits, c.kind, c.x, c.y, c.width, c.height, kUs),
                  QString::fromUtf8(c.text))
            << c.name;
    }
}
