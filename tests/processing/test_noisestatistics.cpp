// Noise statistics: the exact histogram of a sample set, the weighted mean and
// variance, and the texts of the information grid per data kind.
#include "processing/noisestatistics.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using namespace zl604;

namespace {

// Formats numbers with a dot decimal and, for the integers checked here, no group separator.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// A sample set as the intake collects it: arrivals sorted in behind the sentinel.
SampleArray collect(const std::vector<qint32>& arrivals)
{
    // A fresh set holds only the sentinel, and SortedInsert keeps the arrivals in ascending order
    // behind it.
    SampleArray set = freshSampleSet();
    for (qint32 v : arrivals)
        SortedInsert(set, v);
    return set;
}

NoiseHistogram histogramOf(const std::vector<qint32>& arrivals)
{
    const SampleArray set = collect(arrivals);
    // samplesOf gives the samples without the leading sentinel; a reading equal to the sentinel
    // still counts, as one case below shows.
    return buildNoiseHistogram(samplesOf(set));
}

NoiseInfoTexts infoOf(const std::vector<qint32>& arrivals, int kind, int trace = 0)
{
    const std::optional<NoiseInfoTexts> texts = noiseInfoTexts(histogramOf(arrivals), kind, trace, kUs);
    EXPECT_TRUE(texts.has_value());
    return texts.value_or(NoiseInfoTexts{});
}

} // namespace

TEST(NoiseHistogram, BinsCountsAndMode)
{
    struct Case {
        const char* name;
        std::vector<qint32> arrivals;
        std::vector<qint32> values;
        std::vector<qint32> hits;
        qint32 maxHits;
        int modeBin;   // 0-based
    };
    // Worked: 5, 3, 5, 5, 7 gives bins 3, 5, 7 with hits 1, 3, 1. The mode is the first bin with
    // the most hits, so a later tie never takes it: in 1, 2, 2, 3, value 2 stays the mode.
    const Case cases[] = {
        {"worked example", {5, 3, 5, 5, 7}, {3, 5, 7}, {1, 3, 1}, 3, 1},
        {"tie goes to the lower value", {2, 1, 2, 1}, {1, 2}, {2, 2}, 2, 0},
        {"later tie keeps the earlier mode", {3, 1, 2, 2, 3}, {1, 2, 3}, {1, 2, 2}, 2, 1},
        {"higher count later takes the mode", {1, 1, 2, 2, 2}, {1, 2}, {2, 3}, 3, 1},
        {"all distinct: first bin is the mode", {9, -4, 0}, {-4, 0, 9}, {1, 1, 1}, 1, 0},
        {"one value only", {42, 42, 42, 42}, {42}, {4}, 4, 0},
        {"one sample", {-17}, {-17}, {1}, 1, 0},
        // A reading equal to the sentinel lands in front of the set; it is still one sample.
        {"sample equal to the sentinel", {6, kSampleSentinel}, {kSampleSentinel, 6}, {1, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NoiseHistogram h = histogramOf(c.arrivals);
        EXPECT_EQ(h.BinCount, static_cast<int>(c.values.size()));
        EXPECT_EQ(h.BinValue, c.values);
        EXPECT_EQ(h.BinHits, c.hits);
        EXPECT_EQ(h.MaxHits, c.maxHits);
        EXPECT_EQ(h.ModeBin, c.modeBin);
        EXPECT_EQ(h.totalCount(), static_cast<qint64>(c.arrivals.size()));
        EXPECT_FALSE(h.HistogramValid);   // set by the view once drawn
    }
}

TEST(NoiseHistogram, EmptySetHasNoBinsAndNoFigures)
{
    const SampleArray set = freshSampleSet();
    const NoiseHistogram h = buildNoiseHistogram(samplesOf(set));
    EXPECT_EQ(h.BinCount, 0);
    EXPECT_EQ(h.MaxHits, 0);
    EXPECT_FALSE(noiseFigures(h, 1).has_value());
    EXPECT_FALSE(noiseInfoTexts(h, 1, 0, kUs).has_value());
    EXPECT_TRUE(samplesOf(SampleArray{}).empty());
}

TEST(NoiseHistogram, LargestSetKeepsEveryDistinctValue)
{
    std::vector<qint32> arrivals;
    for (int i = 0; i < 10000; ++i)
        arrivals.push_back((i * 7919) % 10000);   // a permutation of 0..9999
    const NoiseHistogram h = histogramOf(arrivals);
    // 7919 shares no factor with 10000, so all values are distinct, each gets a bin of one hit,
    // and the mode falls to bin 0.
    ASSERT_EQ(h.BinCount, 10000);
    EXPECT_EQ(h.BinValue.front(), 0);
    EXPECT_EQ(h.BinValue.back(), 9999);
    EXPECT_EQ(h.MaxHits, 1);
    EXPECT_EQ(h.ModeBin, 0);
}

TEST(WeightedStatistics, MeanAndVariance)
{
    // The variance divides by the total count minus one. Values 3, 5, 7 weighted 1, 3, 1 have mean
    // 25 / 5 = 5 and squared deviations 4 + 0 + 4.
    const std::vector<double> values{3.0, 5.0, 7.0};
    const std::vector<qint32> counts{1, 3, 1};
    ASSERT_TRUE(WeightedMean(values, counts).has_value());
    EXPECT_DOUBLE_EQ(*WeightedMean(values, counts), 5.0);
    ASSERT_TRUE(WeightedVariance(values, counts).has_value());
    EXPECT_DOUBLE_EQ(*WeightedVariance(values, counts), 2.0);   // 8 / (5 - 1)

    const std::vector<double> skewed{1.0, 4.0};
    const std::vector<qint32> skewedCounts{3, 1};
    // 1 three times and 4 once gives mean 7 / 4, deviations 0.75 and 2.25, and a divisor of 4 - 1.
    EXPECT_DOUBLE_EQ(*WeightedMean(skewed, skewedCounts), 1.75);
    EXPECT_DOUBLE_EQ(*WeightedVariance(skewed, skewedCounts), (3 * 0.75 * 0.75 + 2.25 * 2.25) / 3.0);
}

TEST(WeightedStatistics, NoValueWhereTheDivisionFails)
{
    const std::vector<double> one{2.5};
    const std::vector<qint32> once{1};
    EXPECT_DOUBLE_EQ(WeightedMean(one, once).value_or(-1.0), 2.5);
    EXPECT_FALSE(WeightedVariance(one, once).has_value());   // total count 1

    const std::vector<qint32> never{0};
    // A total count of zero gives neither figure, and empty inputs give no mean.
    EXPECT_FALSE(WeightedMean(one, never).has_value());
    EXPECT_FALSE(WeightedVariance(one, never).has_value());
    EXPECT_FALSE(WeightedMean({}, {}).has_value());
}

TEST(NoiseInfo, CaptionsOfTheGrid)
{
    const NoiseInfoTexts expected{"Histogram Info", "Mean Value",     "Minimum Value",      "Maximum Value",
                                  "Neg Peak Noise", "Pos Peak Noise", "Peak to Peak Noise", "RMS Noise"};
    EXPECT_EQ(noiseInfoCaptions(), expected);
}

TEST(NoiseInfo, TextsPerKind)
{
    struct Case {
        const char* name;
        int kind;
        int trace;
        std::vector<qint32> arrivals;
        NoiseInfoTexts expected;
    };
    // Peaks are measured from the mode, not the mean: in 0, 2, 4 degrees the tie makes 0 the mode,
    // so the negative peak is 0 and the positive 4. Vector Length shows integers, Angular Data
    // three decimals with a degree sign, Vector Angle four; RMS takes three decimals above 1 and
    // six otherwise.
    const Case cases[] = {
        {"worked example, Vector Length", 1, 0, {5, 3, 5, 5, 7},
         {"Trace X", "5", "3", "7", "-2", "2", "4", "1.414"}},
        // 0, 2 and 4 degrees once each: the tie makes 0 the mode, RMS 2 uses three decimals.
        {"Angular Data, RMS above 1", 0, 1, {0, 11600, 23200},
         {"Trace B", "2.000°", "0.000°", "4.000°", "0.000°", "4.000°", "4.000°", "2.000°"}},
        // 0.5, 0.5, 1.0 rad: mean 2/3, variance 1/12.
        {"Vector Angle, RMS below 1", 2, 2, {1300, 2600, 1300},
         {"Trace Z", "0.6667", "0.5000", "1.0000", "0.0000", "0.5000", "0.5000", "0.288675"}},
        // Mean 10.25 shows as an integer; RMS 0.5 takes six decimals.
        {"Vector Length, RMS below 1", 1, 1, {10, 11, 10, 10},
         {"Trace Y", "10", "10", "11", "0", "1", "1", "0.500000"}},
        // RMS exactly 1 is not above 1.
        {"RMS of exactly 1", 1, 2, {0, 1, 2}, {"Trace Z", "1", "0", "2", "0", "2", "2", "1.000000"}},
        {"Vector Length without grouping", 1, 0, {1234567, 1234567, 1234569},
         {"Trace X", "1234568", "1234567", "1234569", "0", "2", "2", "1.155"}},
        {"negative mean", 1, 0, {-5, -5, -3}, {"Trace X", "-4", "-5", "-3", "0", "2", "2", "1.155"}},
        // Peaks on the integer values: the span does not fit into 32 bits.
        {"span beyond 32 bits", 1, 0, {-2000000000, 2000000000, 2000000000},
         {"Trace X", "666666667", "-2000000000", "2000000000", "-4000000000", "0", "4000000000", "2309401076.759"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row names the trace by kind: A and B for Angular Data, X, Y and Z for the
        // other kinds.
        const NoiseInfoTexts texts = infoOf(c.arrivals, c.kind, c.trace);
        for (int row = 0; row < kNoiseInfoRows; ++row)
            EXPECT_EQ(texts[row], c.expected[row]) << "row " << row;
    }
}

TEST(NoiseInfo, OneValueOnlyHasZeroNoise)
{
    // 0.2 degrees, 1160 sample units, every time.
    const NoiseInfoTexts texts = infoOf(std::vector<qint32>(200, 1160), 0, 0);
    // 200 equal readings give variance 0, so the RMS of 0 takes six decimals.
    const NoiseInfoTexts expected{"Trace A", "0.200°", "0.200°", "0.200°", "0.000°", "0.000°", "0.000°", "0.000000°"};
    EXPECT_EQ(texts, expected);
}

TEST(NoiseInfo, SingleReadingShowsDivisionByZeroForRmsOnly)
{
    // One reading leaves a total count of 1, so only the variance fails and the RMS row alone
    // shows #Div/0!; the peaks are 0 because the mode equals the sample.
    const NoiseInfoTexts texts = infoOf({7250}, 0, 0);   // 1.25 degrees
    const NoiseInfoTexts expected{"Trace A", "1.250°", "1.250°", "1.250°", "0.000°", "0.000°", "0.000°", "#Div/0!"};
    EXPECT_EQ(texts, expected);
}

TEST(NoiseFigures, NumbersInTheUnitOfTheKind)
{
    // Divided by 2600, the samples are 0.5, 1, 0.5 and 0 rad. Mode 0.5 gives peaks of -0.5 and
    // +0.5, and the squared deviations 0.25 + 0 + 0 + 0.25 = 0.5 are divided by 3.
    const std::optional<NoiseFigures> f = noiseFigures(histogramOf({1300, 2600, 1300, 0}), 2);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->readings, 4);
    EXPECT_DOUBLE_EQ(f->mean, 0.5);
    EXPECT_DOUBLE_EQ(f->minimum, 0.0);
    EXPECT_DOUBLE_EQ(f->maximum, 1.0);
    EXPECT_DOUBLE_EQ(f->negPeak, -0.5);
    EXPECT_DOUBLE_EQ(f->posPeak, 0.5);
    EXPECT_DOUBLE_EQ(f->peakToPeak, 1.0);
    ASSERT_TRUE(f->variance.has_value());
    EXPECT_DOUBLE_EQ(*f->variance, 0.5 / 3.0);
    EXPECT_DOUBLE_EQ(f->rms.value_or(-1.0), std::sqrt(0.5 / 3.0));
}

TEST(NoiseScale, PerKind)
{
    // These are the factors between each kind's value and its integer sample; Vector Length is
    // taken 1:1.
    EXPECT_EQ(noiseScale(0), 5800.0);
    EXPECT_EQ(noiseScale(1), 1.0);
    EXPECT_EQ(noiseScale(2), 2600.0);
}
