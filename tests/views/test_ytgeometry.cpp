// Y/t strip arithmetic: scale label forms, point columns, the value-to-row
// mapping, relative times across the time-stamp wrap, time-cursor snapping, the
// grab test and the cursor window texts.
#include "link/inconsistencycounter.h"
#include "views/ytgeometry.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zl604;

namespace {

// A fixed US English locale makes the expected texts use a comma for grouping and a period for
// decimals, whatever the machine's locale is.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

TEST(ScaleLabelFormat, DecimalsShrinkAsTheValueGrows)
{
    // The form depends only on the absolute value: below 10 four decimals, below 100 three, below
    // 1000 two, below 10000 one, from 10000 none, so -9.99999 keeps four.
    const struct {
        double v;
        const char* format;
    } cases[] = {
        {0.0, "0.0000"},     {9.99999, "0.0000"},  {-9.99999, "0.0000"}, {10.0, "0.000"},  {-10.0, "0.000"},
        {99.999, "0.000"},   {100.0, "0.00"},      {-999.99, "0.00"},    {1000.0, "0.0"},  {9999.999, "0.0"},
        {10000.0, "0"},      {-10000.0, "0"},      {260000.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleLabelFormat(c.v), QString::fromLatin1(c.format)) << c.v;
}

TEST(ScaleLabelText, LetterColonAndTheValueInItsOwnForm)
{
    // Kind 0 letters its traces A and B, kinds 1 and 2 use X, Y and Z; 359.999 under the
    // two-decimal form rounds up to 360.00, and no grouping separator appears even at -260000.
    EXPECT_EQ(ytScaleLabelText(0, 0, 359.999, kUs), QStringLiteral("A:360.00"));
    EXPECT_EQ(ytScaleLabelText(0, 1, 0.0, kUs), QStringLiteral("B:0.0000"));
    EXPECT_EQ(ytScaleLabelText(1, 2, -260000.0, kUs), QStringLiteral("Z:-260000"));
    EXPECT_EQ(ytScaleLabelText(2, 0, -3.1416, kUs), QStringLiteral("X:-3.1416"));
    // Under the German locale only the decimal separator changes: 1234.56 takes the one-decimal
    // form and shows as 1234,6.
    EXPECT_EQ(ytScaleLabelText(1, 1, 1234.56, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("Y:1234,6"));
}

TEST(PointColumns, FirstPointOnColumnZeroLastOnTheLastColumn)
{
    for (int width = 2; width <= 2000; ++width) {
        const float step = ytPointStep(width);
        ASSERT_EQ(ytPointColumn(0, step), 0) << width;
        ASSERT_EQ(ytPointColumn(kYtLastPoint, step), width - 1) << width;
    }
}

TEST(PointColumns, InnerPointsRoundHalfToEven)
{
    // 127 pixels: step 2 exactly; 64 pixels: step 1; 96 pixels: step 95/63.
    EXPECT_EQ(ytPointStep(127), 2.0F);
    EXPECT_EQ(ytPointColumn(5, ytPointStep(127)), 10);
    EXPECT_EQ(ytPointColumn(5, ytPointStep(64)), 5);
    // Step 95/63 is about 1.5079, so point 1 lands at column 1.5079, rounded to 2.
    EXPECT_EQ(ytPointColumn(1, ytPointStep(96)), 2);   // 1.5079
    // Exact halves: 21 × 0.5 = 10.5 -> 10, 23 × 0.5 = 11.5 -> 12.
    EXPECT_EQ(ytPointColumn(21, 0.5F), 10);
    EXPECT_EQ(ytPointColumn(23, 0.5F), 12);
}

TEST(RowMapping, ValueToRowOnAHundredRowStrip)
{
    // Range 0..99 on 100 rows: one unit per pixel.
    const YtRowMapping m = ytRowMapping(0.0, 99.0, 100);
    // The row is (rows - 1) - (v - min) / scale with scale = (max - min) / (rows - 1) = 1 here,
    // and halves round to even: 49.5 gives 49.5 -> 50, 50.5 gives 48.5 -> 48; values outside the
    // range map outside the strip unclamped, such as -10 -> 109.
    const struct {
        double v;
        qint32 row;
    } cases[] = {
        {0.0, 99}, {99.0, 0}, {10.0, 89}, {49.5, 50}, {50.5, 48}, {-10.0, 109}, {200.0, -101},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.row(c.v), c.row) << c.v;
}

TEST(RowMapping, FlatRangeFallsBackAndPutsTheTraceOnTheBottomRow)
{
    // With max equal to min the scale falls back to 0.0001, so the value itself sits on the bottom
    // row 49, every 0.001 above it rises 10 rows, and 4.0 lands 10000 rows below.
    const YtRowMapping m = ytRowMapping(5.0, 5.0, 50);
    EXPECT_EQ(m.scale, 0.0001F);
    EXPECT_EQ(m.row(5.0), 49);
    EXPECT_EQ(m.row(5.001), 39);   // 10 pixels per 0.001
    EXPECT_EQ(m.row(4.0), 10049);  // far below, clipped by the drawing
}

TEST(RowMapping, SinglePrecisionScaleAndACollapsedStrip)
{
    // (260000 - -260000) / 99 is kept as a float: 5252.5254.
    const YtRowMapping m = ytRowMapping(-260000.0, 260000.0, 100);
    // The scale equals the double quotient 520000 / 99 cast to float, and the range ends still
    // land exactly on rows 99 and 0.
    EXPECT_EQ(m.scale, static_cast<float>(520000.0 / 99.0));
    EXPECT_EQ(m.row(-260000.0), 99);
    EXPECT_EQ(m.row(260000.0), 0);
    // One row: no division by zero, the range maps as if it were one pixel step.
    const YtRowMapping one = ytRowMapping(0.0, 10.0, 1);
    EXPECT_EQ(one.scale, 10.0F);
    EXPECT_EQ(one.row(0.0), 0);
}

TEST(RelativeTimes, DifferencesToPointZeroAndTheWrap)
{
    std::array<qint32, kYtSweepPoints> stamps{};
    for (int i = 0; i < kYtSweepPoints; ++i)
        stamps[i] = 1000 + 250 * i;
    // Each entry is the stamp minus stamp 0: 250 per point here, 15750 at point 63.
    auto rel = ytRelativeTimes(stamps);
    EXPECT_EQ(rel[0], 0);
    EXPECT_EQ(rel[1], 250);
    EXPECT_EQ(rel[63], 250 * 63);

    // The counter wraps between points 10 and 11.
    for (int i = 0; i < kYtSweepPoints; ++i)
        stamps[i] = (kTimeStampWrap - 1000 + 100 * i) % kTimeStampWrap;
    // The stamps start 1000 below kTimeStampWrap and the modulo brings them back to small values
    // part way through, yet the differences keep growing by 100 per point, so the wrap is added
    // back.
    rel = ytRelativeTimes(stamps);
    EXPECT_EQ(rel[10], 1000);
    EXPECT_EQ(rel[11], 1100);
    EXPECT_EQ(rel[63], 6300);
}

TEST(RelativeTimes, StampsOutsideTheSystemsRangeDoNotOverflow)
{
    std::array<qint32, kYtSweepPoints> stamps{};
    stamps[0] = std::numeric_limits<qint32>::max();
    stamps[1] = std::numeric_limits<qint32>::min();
    // stamps[1] - stamps[0] would overflow qint32, and rel[1] stays at the qint32 minimum; rel[2]
    // is 0 minus the qint32 maximum, negative, so it gets kTimeStampWrap added like a wrapped
    // difference.
    const auto rel = ytRelativeTimes(stamps);
    EXPECT_EQ(rel[1], std::numeric_limits<qint32>::min());   // saturated, not wrapped to a positive
    EXPECT_EQ(rel[2], -std::numeric_limits<qint32>::max() + kTimeStampWrap);
}

TEST(SnapTimeCursor, NearestPointWithHalvesToTheEvenIndex)
{
    // The index is x / step rounded half to even and kept within 0..63: at width 127 (step 2) x =
    // 3 gives 1.5 -> 2, x = 5 gives 2.5 -> 2, x = 2.9 gives 1.45 -> 1, and x = 500 is held at 63.
    const struct {
        int width;
        float x;
        qint32 index;
    } cases[] = {
        {127, 0.0F, 0},   {127, 1.0F, 0},   {127, 3.0F, 2},   {127, 5.0F, 2},   {127, 2.9F, 1},
        {127, 126.0F, 63}, {64, 10.5F, 10}, {64, 11.5F, 12},  {64, 11.4F, 11},
        // beyond the strip (a line left there by a shrink) and before it
        {127, 500.0F, 63}, {127, -3.0F, 0},
        // a strip of one column has no step at all
        {1, 10.0F, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ytSnapIndex(c.x, ytPointStep(c.width)), c.index) << c.width << " " << c.x;
}

TEST(GrabTest, FourPixelsReachFiveDoNotAndTheOrderIsY1Y2T1T2)
{
    // The initialiser fills t1x, t2x, y1y, y2y in that order, as the cases show: y = 14 is 4 from
    // Y1 at 10, and x = 24 is 4 from T1 at 20.
    const YtCursorLines lines{20.0F, 40.0F, 10.0F, 30.0F};
    const struct {
        float x, y;
        YtCursorDrag drag;
    } cases[] = {
        {100.0F, 14.0F, YtCursorDrag::AmplitudeY1}, {100.0F, 6.0F, YtCursorDrag::AmplitudeY1},
        {100.0F, 15.0F, YtCursorDrag::None},        {100.0F, 5.0F, YtCursorDrag::None},
        {100.0F, 34.0F, YtCursorDrag::AmplitudeY2}, {100.0F, 35.0F, YtCursorDrag::None},
        {24.0F, 50.0F, YtCursorDrag::TimeT1},       {16.0F, 50.0F, YtCursorDrag::TimeT1},
        {25.0F, 50.0F, YtCursorDrag::None},         {44.0F, 50.0F, YtCursorDrag::TimeT2},
        {45.0F, 50.0F, YtCursorDrag::None},
        // two lines in reach: the earlier one in the order wins
        {20.0F, 10.0F, YtCursorDrag::AmplitudeY1},  {40.0F, 30.0F, YtCursorDrag::AmplitudeY2},
    };
    // Reach is a distance of at most 4 pixels on either side; 5 misses, as y = 15 and y = 5 show
    // for Y1 at 10.
    for (const auto& c : cases)
        EXPECT_EQ(ytGrabTest(lines, c.x, c.y), c.drag) << c.x << "," << c.y;

    const YtCursorLines close{20.0F, 22.0F, 10.0F, 12.0F};
    EXPECT_EQ(ytGrabTest(close, 0.0F, 11.0F), YtCursorDrag::AmplitudeY1);
    EXPECT_EQ(ytGrabTest(close, 0.0F, 15.0F), YtCursorDrag::AmplitudeY2);
    EXPECT_EQ(ytGrabTest(close, 23.0F, 100.0F), YtCursorDrag::TimeT1);
    EXPECT_EQ(ytGrabTest(close, 26.0F, 100.0F), YtCursorDrag::TimeT2);
}

// Channel index 2 shows as Channel 3 in the caption; Y1 on row 0 and Y2 on row 100 of a 101-row
// strip make Y1 read each range maximum and Y2 each minimum.
YtCursorReadout readout(int kind)
{
    YtCursorReadout r;
    r.productName = QStringLiteral("ZL604Tools");
    r.kindName = kind == 0 ? QStringLiteral("Angular Data") : kind == 1 ? QStringLiteral("Vector Length")
                                                                       : QStringLiteral("Vector Angle");
    r.kind = kind;
    r.channel = 2;
    r.stripHeight = 101;
    r.rangeMin = {0.0, -260000.0, -1.0};
    r.rangeMax = {100.0, 260000.0, 1.0};
    r.cursorY1 = 0.0F;
    r.cursorY2 = 100.0F;
    return r;
}

TEST(CursorWindowTexts, CaptionHeadersAndUnknownTimesBeforeTheFirstSweep)
{
    const auto texts = ytCursorWindowTexts(readout(1), kUs);
    EXPECT_EQ(texts.caption, QStringLiteral("ZL604Tools Plot Y/t Cursors - Vector Length, Channel 3"));
    const std::array<QString, 4> timeHead{QStringLiteral("Horizontal"), QStringLiteral("Cursor 1"),
                                          QStringLiteral("Cursor 2"), QStringLiteral("Cursor 2 - 1")};
    const std::array<QString, 4> amplHead{QStringLiteral("Vertical"), QStringLiteral("Cursor 1"),
                                          QStringLiteral("Cursor 2"), QStringLiteral("Cursor 1 - 2")};
    EXPECT_EQ(texts.time[0], timeHead);
    EXPECT_EQ(texts.ampl[0], amplHead);
    const std::array<QString, 4> unknown{QStringLiteral("Time (us)"), QStringLiteral("?"), QStringLiteral("?"),
                                         QStringLiteral("?")};
    EXPECT_EQ(texts.time[1], unknown);
}

TEST(CursorWindowTexts, TimesWithGroupingAndTheirDifference)
{
    auto r = readout(1);
    r.timeValid = true;
    r.time1 = 1234567;
    r.time2 = 1000;
    // The difference column is time2 - time1, here 1000 - 1234567 = -1233567, grouped like the
    // times.
    const auto texts = ytCursorWindowTexts(r, kUs);
    EXPECT_EQ(texts.time[1][1], QStringLiteral("1,234,567"));
    EXPECT_EQ(texts.time[1][2], QStringLiteral("1,000"));
    EXPECT_EQ(texts.time[1][3], QStringLiteral("-1,233,567"));
}

TEST(CursorWindowTexts, RowHeadsFormatsAndValuesPerKind)
{
    // Angular Data: rows in degrees, the third row unused.
    auto texts = ytCursorWindowTexts(readout(0), kUs);
    using Row = std::array<QString, 4>;
    // Degrees take three decimals: Y1 reads the maximum 100, Y2 the minimum 0, and the last column
    // is Cursor 1 - 2 = 100.
    EXPECT_EQ(texts.ampl[1], (Row{QStringLiteral("A (\u00B0)"), QStringLiteral("100.000"), QStringLiteral("0.000"),
                                  QStringLiteral("100.000")}));
    EXPECT_EQ(texts.ampl[2][0], QStringLiteral("B (\u00B0)"));
    EXPECT_EQ(texts.ampl[3], (Row{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));

    // Vector Length: 5200 units per row on 101 rows.
    auto r = readout(1);
    r.cursorY1 = 25.0F;
    texts = ytCursorWindowTexts(r, kUs);
    // The scale is 520000 / 100 = 5200 per row: row 25 reads 260000 - 25 × 5200 = 130000, row 100
    // reads -260000, and the difference is 390000, with one decimal and grouping.
    EXPECT_EQ(texts.ampl[2], (Row{QStringLiteral("Y"), QStringLiteral("130,000.0"), QStringLiteral("-260,000.0"),
                                  QStringLiteral("390,000.0")}));
    EXPECT_EQ(texts.ampl[3][0], QStringLiteral("Z"));

    // Vector Angle: four decimals.
    r = readout(2);
    r.cursorY1 = 50.0F;
    texts = ytCursorWindowTexts(r, kUs);
    // The scale is 2 / 100 = 0.02: row 50 reads 1 - 50 × 0.02 = 0, row 100 reads -1, and the
    // difference is 1.
    EXPECT_EQ(texts.ampl[3], (Row{QStringLiteral("Z"), QStringLiteral("0.0000"), QStringLiteral("-1.0000"),
                                  QStringLiteral("1.0000")}));
}

TEST(CursorWindowTexts, VectorLengthReadOutKeepsItsLastDecimalOnUnevenStrips)
{
    // The default Vector Length range on strips whose row count does not divide
    // 520000: the exact value at the cursor row decides the one decimal shown.
    const struct {
        int height;
        float row;
        const char* shown;   // exact value in the comment
    } cases[] = {
        {50, 8.0F, "175,102.0"},    // 175102.0408
        {50, 39.0F, "-153,877.6"},  // -153877.5510
        {60, 1.0F, "251,186.4"},    // 251186.4407
        {60, 43.0F, "-118,983.1"},  // -118983.0508
        {80, 7.0F, "213,924.1"},    // 213924.0506
        {100, 2.0F, "249,494.9"},   // 249494.9495
    };
    // Height 50 gives 520000 / 49 ≈ 10612.2449 per row, so row 8 reads 260000 - 84897.9592 =
    // 175102.0408, shown as 175,102.0; each expectation is the exact value rounded to one decimal.
    for (const auto& c : cases) {
        auto r = readout(1);
        r.stripHeight = c.height;
        r.cursorY1 = c.row;
        r.cursorY2 = static_cast<float>(c.height - 1);   // the bottom row reads the range minimum
        const auto texts = ytCursorWindowTexts(r, kUs);
        EXPECT_EQ(texts.ampl[2][1], QString::fromLatin1(c.shown)) << c.height << " " << c.row;
        EXPECT_EQ(texts.ampl[2][2], QStringLiteral("-260,000.0")) << c.height;
    }
}

TEST(CursorWindowTexts, AFlatRangeReadsItsValueAtEveryRow)
{
    // Trace 0 of Vector Angle gets min = max = 0.5, so both cursor rows read 0.5000 whatever their
    // row and the difference is 0.0000.
    auto r = readout(2);
    r.rangeMin[0] = r.rangeMax[0] = 0.5;
    const auto texts = ytCursorWindowTexts(r, kUs);
    EXPECT_EQ(texts.ampl[1][1], QStringLiteral("0.5000"));
    EXPECT_EQ(texts.ampl[1][2], QStringLiteral("0.5000"));
    EXPECT_EQ(texts.ampl[1][3], QStringLiteral("0.0000"));
}

} // namespace
