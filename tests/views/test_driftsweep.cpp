// Taking the closed slots of the drift measurement into the drift snapshot
// (drift against slot 0, auto range, hidden traces) and the pixels a snapshot
// draws: the polyline over the slots, the zero-level marker, a flat drift on
// the bottom row, the marker alone before a second slot.
#include "processing/driftmeasurement.h"
#include "views/driftsweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

using namespace zl604;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet toSet(const std::vector<QPoint>& pixels)
{
    PixelSet set;
    for (const QPoint& p : pixels)
        set.emplace(p.x(), p.y());
    return set;
}

PixelSet box(int left, int top, int right, int bottom) // inclusive
{
    PixelSet set;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            set.emplace(x, y);
    return set;
}

// Slot means per trace, as the measurement would hold them.
struct MeansFixture {
    std::array<DriftSlotMeans, kTraces> means{};
    [[nodiscard]] DriftBlock block(int closedSlots) const
    {
        DriftBlock b;
        for (int t = 0; t < kTraces; ++t)
            b.means[t] = &means[t];
        b.closedSlots = closedSlots;
        return b;
    }
};

class DriftSweepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        props = defaultDisplayProperties(QStringLiteral("/tmp")).Drift;
        for (auto& kind : props.RangeAuto)
            kind.fill(1);
    }
    DriftProperties props;
    DriftSweep sweep;
};

TEST_F(DriftSweepTest, ClosedSlotsBecomeDriftAgainstSlot0AndSetTheAutoRange)
{
    struct Case {
        int kind;
        std::vector<float> slotMeans;  // trace 0; trace t adds t to every mean
        std::vector<float> drift;
        double lo, hi;
    };
    const Case cases[] = {
        {0, {10.0F, 10.5F, 9.75F, 11.0F, 10.0F}, {0.0F, 0.5F, -0.25F, 1.0F, 0.0F}, -0.25, 1.0},
        {1, {1000.0F, 1200.0F, 900.0F}, {0.0F, 200.0F, -100.0F}, -100.0, 200.0},
        {2, {-1.0F, -1.5F, -1.25F}, {0.0F, -0.5F, -0.25F}, -0.5, 0.0},
        // A slot without records holds 0: it shows as minus the slot-0 mean.
        {1, {5000.0F, 0.0F, 5500.0F}, {0.0F, -5000.0F, 500.0F}, -5000.0, 500.0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.kind);
        MeansFixture f;
        const int n = static_cast<int>(tc.slotMeans.size());
        for (int t = 0; t < kTraces; ++t) {
            std::transform(tc.slotMeans.begin(), tc.slotMeans.end(), f.means[t].begin(),
                           [t](float v) { return v + static_cast<float>(t); });
            f.means[t][n] = 777.0F; // the slot being filled is not taken
        }
        DriftSweep s;
        const YtTakeResult result = s.takeBlock(f.block(n), tc.kind, 4, props);
        EXPECT_EQ(s.shownSlots(tc.kind, 4), n);
        EXPECT_TRUE(s.shownValid(tc.kind, 4));
        for (int t = 0; t < visibleTraces(tc.kind); ++t) {
            for (int p = 0; p < n; ++p)
                EXPECT_FLOAT_EQ(s.shownValue(tc.kind, 4, t)[p], tc.drift[p]) << t << '/' << p;
            EXPECT_EQ(s.shownValue(tc.kind, 4, t)[n], 0.0F);
            EXPECT_TRUE(result.rangeMoved[t]);
            EXPECT_DOUBLE_EQ(props.RangeMin[tc.kind][4][t], tc.lo);
            EXPECT_DOUBLE_EQ(props.RangeMax[tc.kind][4][t], tc.hi);
        }
    }
}

TEST_F(DriftSweepTest, AngularDataTakesTwoTracesAndOtherChannelsKeepTheirRanges)
{
    MeansFixture f;
    f.means[0][1] = 0.5F;
    f.means[2][1] = 0.5F;
    const YtTakeResult result = sweep.takeBlock(f.block(2), 0, 1, props);
    EXPECT_FALSE(result.rangeMoved[2]);
    EXPECT_EQ(sweep.shownValue(0, 1, 2)[1], 0.0F);
    EXPECT_DOUBLE_EQ(props.RangeMax[0][1][2], 0.2);
    EXPECT_DOUBLE_EQ(props.RangeMax[0][0][0], 0.2);
    EXPECT_DOUBLE_EQ(props.RangeMax[1][1][0], 200.0);
    EXPECT_FALSE(sweep.shownValid(0, 0));
    EXPECT_FALSE(sweep.shownValid(1, 1));
}

TEST_F(DriftSweepTest, HiddenTraceOrAutoRangeOffKeepsTheRangeButTheSnapshotFollows)
{
    MeansFixture f;
    for (auto& m : f.means)
        m[1] = 3.0F;
    props.TraceVisible[1][2][1] = 0;
    props.RangeAuto[1][6] = 0;

    YtTakeResult result = sweep.takeBlock(f.block(2), 1, 2, props);
    EXPECT_TRUE(result.rangeMoved[0]);
    EXPECT_FALSE(result.rangeMoved[1]);
    EXPECT_DOUBLE_EQ(props.RangeMax[1][2][1], 200.0);
    EXPECT_FLOAT_EQ(sweep.shownValue(1, 2, 1)[1], 3.0F);

    result = sweep.takeBlock(f.block(2), 1, 6, props);
    EXPECT_EQ(result.rangeMoved, (std::array<bool, kTraces>{}));
    EXPECT_DOUBLE_EQ(props.RangeMin[1][6][0], -200.0);
    EXPECT_FLOAT_EQ(sweep.shownValue(1, 6, 0)[1], 3.0F);
}

TEST_F(DriftSweepTest, NoClosedSlotLeavesTheRangeAlone)
{
    MeansFixture f;
    const YtTakeResult result = sweep.takeBlock(f.block(0), 2, 0, props);
    EXPECT_EQ(result.rangeMoved, (std::array<bool, kTraces>{}));
    EXPECT_DOUBLE_EQ(props.RangeMin[2][0][0], -0.1);
    EXPECT_DOUBLE_EQ(props.RangeMax[2][0][0], 0.1);
}

TEST_F(DriftSweepTest, ConstantSignalLiesOnTheBottomRow)
{
    MeansFixture f;
    for (auto& m : f.means)
        m.fill(42.5F);
    (void)sweep.takeBlock(f.block(kDriftSlots), 0, 3, props);
    EXPECT_EQ(props.RangeMin[0][3][0], 0.0);
    EXPECT_EQ(props.RangeMax[0][3][0], 0.0);

    const QSize strip(121, 30);
    const PixelSet pixels = toSet(driftTracePixels(sweep, props, 0, 3, 0, kDriftSlots, strip));
    PixelSet expected = box(0, 29, 119, 29);    // the pen stops short of slot 60's column
    const PixelSet marker = box(0, 27, 2, 29);  // rows 27..30, the last one outside
    expected.insert(marker.begin(), marker.end());
    EXPECT_EQ(pixels, expected);
}

TEST_F(DriftSweepTest, OneClosedSlotDrawsTheMarkerOnly)
{
    MeansFixture f;
    f.means[0][0] = 7.0F;
    f.means[0][1] = 9.0F; // slot being filled
    props.RangeAuto[0][0] = 0;
    props.RangeMin[0][0][0] = -1.0;
    props.RangeMax[0][0][0] = 1.0;
    (void)sweep.takeBlock(f.block(1), 0, 0, props);
    // 0 lies on row 20 of 41: the box covers rows 18..21.
    EXPECT_EQ(toSet(driftTracePixels(sweep, props, 0, 0, 0, 1, QSize(121, 41))), box(0, 18, 2, 21));
}

TEST_F(DriftSweepTest, PolylineJoinsTheSlotsAtTheirColumns)
{
    DriftSlotValues v{};
    v[1] = 0.5F;
    v[2] = -0.5F;
    // W 121: step 2; range -1..1 on 41 rows: 0.05 per row, 0 on row 20.
    const PixelSet pixels = toSet(driftSweepPixels(v, 3, -1.0, 1.0, QSize(121, 41)));
    EXPECT_TRUE(pixels.count({0, 20}));
    EXPECT_TRUE(pixels.count({2, 10}));  // slot 1
    EXPECT_TRUE(pixels.count({4, 29}));  // towards slot 2 at (4, 30), its end pixel not painted
    EXPECT_FALSE(pixels.count({4, 30}));
    for (const auto& [x, y] : pixels)
        EXPECT_LE(x, 4);
    // 10 + 20 pixels of the segments (two of them shared) and the 3 x 4 box
    // (three of them on the first segment).
    EXPECT_EQ(pixels.size(), 10U + 20U - 2U + 12U - 3U);
}

TEST(DriftSlotStep, SlotSixtyOnTheLastColumn)
{
    const std::pair<int, float> cases[] = {{121, 2.0F}, {601, 10.0F}, {61, 1.0F}, {1, 0.0F}};
    for (const auto& [width, step] : cases) {
        EXPECT_FLOAT_EQ(driftSlotStep(width), step);
        EXPECT_EQ(ytPointColumn(kDriftSlots - 1, driftSlotStep(width)), width - 1);
    }
}

TEST(DriftZeroMarker, FourRowsFromTheRoundedTopHalvesToEven)
{
    // Range 0..20 on 21 rows: one unit per row, so the unrounded row is 20 - v.
    const std::pair<double, int> cases[] = {{10.0, 8}, {9.5, 8}, {8.5, 10}, {9.75, 8}, {9.25, 9}, {20.0, -2}};
    for (const auto& [value, top] : cases) {
        SCOPED_TRACE(value);
        const QRect r = driftZeroMarker(0.0, 20.0, 21, value);
        EXPECT_EQ(r, QRect(0, top, 3, 4));
    }
}

TEST(DriftZeroMarker, FarOutsideTheStripPaintsNothing)
{
    // Zero drift below a range that lies far above it (and far beyond 32-bit rows).
    for (const double rangeMin : {100.0, 1e12, -1e12}) {
        SCOPED_TRACE(rangeMin);
        EXPECT_TRUE(driftSweepPixels(DriftSlotValues{}, 5, rangeMin, rangeMin + 1e-3 * std::abs(rangeMin),
                                     QSize(121, 41))
                        .empty());
    }
}

TEST_F(DriftSweepTest, AfterAResetOnlyTheMarkerIsRedrawn)
{
    MeansFixture f;
    for (int p = 0; p < 10; ++p)
        f.means[0][p] = static_cast<float>(p) / 100.0F;
    (void)sweep.takeBlock(f.block(10), 0, 5, props);
    const QSize strip(121, 41);
    const PixelSet marker = toSet(driftSweepPixels(DriftSlotValues{}, 0, props.RangeMin[0][5][0],
                                                   props.RangeMax[0][5][0], strip));
    ASSERT_GT(toSet(driftTracePixels(sweep, props, 0, 5, 0, 10, strip)).size(), marker.size());

    // The measurement restarted (no closed slot yet): the marker at zero drift only.
    EXPECT_EQ(toSet(driftTracePixels(sweep, props, 0, 5, 0, 0, strip)), marker);
    // Slots closed again without a draw (Update off) do not bring back the old
    // measurement once the snapshot has forgotten it.
    sweep.forgetSlots();
    EXPECT_EQ(toSet(driftTracePixels(sweep, props, 0, 5, 0, 4, strip)), marker);
}

TEST_F(DriftSweepTest, HiddenTraceDrawsNothing)
{
    MeansFixture f;
    (void)sweep.takeBlock(f.block(3), 1, 0, props);
    props.TraceVisible[1][0][2] = 0;
    EXPECT_TRUE(driftTracePixels(sweep, props, 1, 0, 2, 3, QSize(121, 41)).empty());
    EXPECT_FALSE(driftTracePixels(sweep, props, 1, 0, 1, 3, QSize(121, 41)).empty());
    EXPECT_TRUE(driftTracePixels(sweep, props, 0, 0, 2, 3, QSize(121, 41)).empty()); // no trace C
}

TEST(DriftBlockFromMeasurement, ClosedSlotsAndMeansOfTheChannel)
{
    const DisplayProperties display = defaultDisplayProperties(QStringLiteral("/tmp"));
    DriftMeasurement m(display.Drift);
    m.setDataKind(1);
    m.start(0);
    MeasurementRecord r;
    r.Channel = 6;
    r.VectorLengthZ = 30;
    m.accumulateDriftRecord(r, 0);
    m.accumulateDriftRecord(r, 1000);
    const DriftBlock b = driftBlockFromMeasurement(m, 1, 6);
    EXPECT_EQ(b.closedSlots, 1);
    EXPECT_EQ(b.means[2], &m.means(1, 2, 6));
    EXPECT_FLOAT_EQ((*b.means[2])[0], 30.0F);
}

} // namespace
