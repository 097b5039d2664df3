// Taking a completed block into the Y/t snapshot: Mean and MinMax copies, auto
// range with the kinds' start values, the hidden-trace rule, point times; and
// the pixels a snapshot draws (polyline from column 0, bars with ticks).
#include "core/tickclock.h"
#include "link/inconsistencycounter.h"
#include "processing/packetintake.h"
#include "views/ytsweep.h"

#include "nullintakeviews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using namespace zl604;

namespace {

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// A block built from plain arrays: trace t holds base + t + i / 10 as mean,
// mean - 1 as minimum and mean + 2 as maximum.
struct BlockFixture {
    std::array<YtSweepPoints, kTraces> mean{}, min{}, max{};
    YtTimeStamps stamps{};

    explicit BlockFixture(float base = 10.0F)
    {
        for (int t = 0; t < kTraces; ++t) {
            for (int i = 0; i < kYtSweepPoints; ++i) {
                mean[t][i] = base + static_cast<float>(t) + static_cast<float>(i) / 10.0F;
                min[t][i] = mean[t][i] - 1.0F;
                max[t][i] = mean[t][i] + 2.0F;
            }
        }
        for (int i = 0; i < kYtSweepPoints; ++i)
            stamps[i] = 500 + 10 * i;
    }
    void fill(float value)
    {
        for (int t = 0; t < kTraces; ++t) {
            mean[t].fill(value);
            min[t].fill(value);
            max[t].fill(value);
        }
    }
    [[nodiscard]] YtBlock block() const
    {
        YtBlock b;
        for (int t = 0; t < kTraces; ++t) {
            b.mean[t] = &mean[t];
            b.min[t] = &min[t];
            b.max[t] = &max[t];
        }
        b.timeStamps = &stamps;
        return b;
    }
};

class YtSweepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        props = defaultDisplayProperties(QStringLiteral("/tmp")).PlotYt;
        for (auto& kind : props.RangeAuto)
            kind.fill(1);
    }
    YtProperties props;
    YtSweep sweep;
};

TEST_F(YtSweepTest, MeanBlockMovesTheRangeOfEveryVisibleTrace)
{
    BlockFixture f;
    const auto result = sweep.takeBlock(f.block(), 1, 3, YtMode::Mean, props);
    for (int t = 0; t < 3; ++t) {
        EXPECT_TRUE(result.rangeMoved[t]);
        EXPECT_EQ(props.RangeMin[1][3][t], f.mean[t][0]);
        EXPECT_EQ(props.RangeMax[1][3][t], f.mean[t][63]);
        EXPECT_EQ(sweep.shownValue(1, 3, t), f.mean[t]);
    }
    // Other Channels and kinds keep their ranges.
    EXPECT_EQ(props.RangeMax[1][2][0], 260000.0);
    EXPECT_EQ(props.RangeMax[0][3][0], 359.999);
    EXPECT_TRUE(sweep.shownValid(1, 3));
    EXPECT_FALSE(sweep.shownValid(0, 3));
    EXPECT_FALSE(sweep.shownValid(1, 2));
}

TEST_F(YtSweepTest, MinMaxBlockTakesMaximaAndMinimaAndSpansThem)
{
    BlockFixture f;
    (void)sweep.takeBlock(f.block(), 1, 0, YtMode::MinMax, props);
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(sweep.shownValue(1, 0, t), f.max[t]);
        EXPECT_EQ(sweep.shownMin(1, 0, t), f.min[t]);
        EXPECT_EQ(props.RangeMin[1][0][t], f.min[t][0]);
        EXPECT_EQ(props.RangeMax[1][0][t], f.max[t][63]);
    }
}

TEST_F(YtSweepTest, AngularDataTakesTwoTracesOnly)
{
    BlockFixture f;
    const auto result = sweep.takeBlock(f.block(), 0, 0, YtMode::Mean, props);
    EXPECT_FALSE(result.rangeMoved[2]);
    EXPECT_EQ(props.RangeMax[0][0][2], 359.999);
    EXPECT_EQ(sweep.shownValue(0, 0, 2), YtSweepPoints{});
}

TEST_F(YtSweepTest, HiddenTraceKeepsItsRangeButItsSnapshotIsUpdated)
{
    props.TraceVisible[1][5][1] = 0;
    BlockFixture f;
    const auto result = sweep.takeBlock(f.block(), 1, 5, YtMode::Mean, props);
    EXPECT_FALSE(result.rangeMoved[1]);
    EXPECT_EQ(props.RangeMin[1][5][1], -260000.0);
    EXPECT_EQ(props.RangeMax[1][5][1], 260000.0);
    EXPECT_EQ(sweep.shownValue(1, 5, 1), f.mean[1]);
    EXPECT_TRUE(result.rangeMoved[0]);
    // Shown again and redrawn, the trace shows that sweep.
    props.TraceVisible[1][5][1] = 1;
    EXPECT_FALSE(ytTracePixels(sweep, props, 1, 5, 1, YtMode::Mean, QSize(64, 20)).empty());
}

TEST_F(YtSweepTest, ManualRangeIsLeftAlone)
{
    props.RangeAuto[2][4] = 0;
    BlockFixture f;
    const auto result = sweep.takeBlock(f.block(), 2, 4, YtMode::Mean, props);
    EXPECT_EQ(result.rangeMoved, (std::array<bool, 3>{}));
    EXPECT_EQ(props.RangeMax[2][4][0], 3.1416);
    EXPECT_EQ(sweep.shownValue(2, 4, 0), f.mean[0]);
}

TEST_F(YtSweepTest, ValuesBeyondTheStartValuesLeaveTheStartValueAsRangeEnd)
{
    const struct {
        int kind;
        float value;
        double lo, hi;
    } cases[] = {
        {0, 500.0F, 400.0, 500.0},                 // above every angle: lo stays 400
        {0, -5.0F, -5.0, -1.0},                    // below: hi stays -1
        {1, 2.0e8F, 100000000.0, 2.0e8},           // a length beyond 1e8
        {1, -2.0e8F, -2.0e8, -99999999.0},
        {2, 5.0F, 4.0, 5.0},
        {2, -5.0F, -5.0, -4.0},
        {2, 1.5F, 1.5, 1.5},                       // a flat sweep: RangeMin = RangeMax
    };
    for (const auto& c : cases) {
        BlockFixture f;
        f.fill(c.value);
        (void)sweep.takeBlock(f.block(), c.kind, 0, YtMode::Mean, props);
        EXPECT_EQ(props.RangeMin[c.kind][0][0], c.lo) << c.kind << " " << c.value;
        EXPECT_EQ(props.RangeMax[c.kind][0][0], c.hi) << c.kind << " " << c.value;
    }
    EXPECT_EQ(ytAutoRangeStartLow(1), 100000000.0);
    EXPECT_EQ(ytAutoRangeStartHigh(1), -99999999.0);
}

TEST_F(YtSweepTest, PointTimesAcrossTheWrap)
{
    BlockFixture f;
    for (int i = 0; i < kYtSweepPoints; ++i)
        f.stamps[i] = (kTimeStampWrap - 300 + 20 * i) % kTimeStampWrap;
    (void)sweep.takeBlock(f.block(), 0, 6, YtMode::Mean, props);
    EXPECT_EQ(sweep.relTime(6)[0], 0);
    EXPECT_EQ(sweep.relTime(6)[20], 400);
    EXPECT_EQ(sweep.relTime(6)[63], 1260);
    EXPECT_EQ(sweep.relTime(5)[63], 0);
}

// The intake hands over its point buffers while they still hold the block.
class TakingViews final : public zl604::testing::NullIntakeViews {
public:
    const PacketIntake* intake = nullptr;
    YtSweep* sweep = nullptr;
    YtProperties* props = nullptr;
    int draws = 0;
    void drawYtBlock(int kind, int channel) override
    {
        ++draws;
        (void)sweep->takeBlock(ytBlockFromIntake(*intake, kind, channel), kind, channel, YtMode::MinMax, *props);
    }
};

TEST_F(YtSweepTest, TakesTheBlockFromTheIntakesBuffers)
{
    DisplayProperties all = defaultDisplayProperties(QStringLiteral("/tmp"));
    all.PlotYt = props;
    ManualClock clock;
    TakingViews views;
    PacketIntake intake(all, clock, views);
    views.intake = &intake;
    views.sweep = &sweep;
    views.props = &all.PlotYt;
    intake.setViewMode(ViewMode::PlotYt);
    intake.setDataKind(1);
    intake.setRefreshRateYt(2);

    std::vector<MeasurementRecord> batch;
    for (int i = 0; i < 2 * kYtSweepPoints; ++i) {
        MeasurementRecord r;
        r.Channel = 4;
        r.VectorLengthX = 100 * (i / 2) + (i % 2) * 10;   // per point: 100p and 100p + 10
        r.VectorLengthY = -r.VectorLengthX;
        r.TimeStamp = 1000 + i;
        batch.push_back(r);
    }
    intake.processBatch(batch);
    ASSERT_EQ(views.draws, 1);
    EXPECT_EQ(sweep.shownMin(1, 4, 0)[7], 700.0F);
    EXPECT_EQ(sweep.shownValue(1, 4, 0)[7], 710.0F);
    EXPECT_EQ(sweep.shownValue(1, 4, 1)[7], -700.0F);
    EXPECT_EQ(all.PlotYt.RangeMax[1][4][0], 6310.0);
    EXPECT_EQ(all.PlotYt.RangeMin[1][4][1], -6310.0);
    EXPECT_EQ(sweep.relTime(4)[63], 126);   // stamps of the second reading of each point
}

TEST(ScaleLabelPair, TextsAndVisibilityFollowTheTrace)
{
    auto pair = ytScaleLabelPair(0, 1, 1, 359.999, 0.0, kUs);
    EXPECT_TRUE(pair.visible);
    EXPECT_EQ(pair.top, QStringLiteral("B:360.00"));
    EXPECT_EQ(pair.bottom, QStringLiteral("B:0.0000"));
    EXPECT_FALSE(ytScaleLabelPair(0, 1, 0, 1.0, 0.0, kUs).visible);
    EXPECT_FALSE(ytScaleLabelPair(0, 2, 1, 1.0, 0.0, kUs).visible);   // no third trace for angles
    EXPECT_TRUE(ytScaleLabelPair(1, 2, 1, 1.0, 0.0, kUs).visible);
}

using PixelSet = std::set<std::pair<int, int>>;
PixelSet asSet(const std::vector<QPoint>& pixels)
{
    PixelSet s;
    for (const QPoint& p : pixels)
        s.insert({p.x(), p.y()});
    return s;
}

TEST(SweepPixels, FlatMeanSweepLiesOnTheBottomRowFromColumnZero)
{
    YtSweepPoints flat;
    flat.fill(2.5F);
    const QSize strip(127, 30);
    const PixelSet got = asSet(ytSweepPixels(flat, flat, YtMode::Mean, 2.5, 2.5, strip));
    PixelSet expected;
    for (int x = 0; x < 126; ++x)   // the pen stops short of its last point
        expected.insert({x, 29});
    EXPECT_EQ(got, expected);
}

TEST(SweepPixels, MeanPolylineJoinsThePointsAtTheirColumns)
{
    // Alternating rows 0 and 10 on a 64-pixel strip (one column per point).
    YtSweepPoints v;
    for (int i = 0; i < kYtSweepPoints; ++i)
        v[i] = (i % 2 == 0) ? 0.0F : 10.0F;
    const PixelSet got = asSet(ytSweepPixels(v, v, YtMode::Mean, 0.0, 10.0, QSize(64, 11)));
    EXPECT_TRUE(got.count({0, 10}));   // point 0 at column 0, value 0 on the bottom row
    EXPECT_TRUE(got.count({1, 0}));    // point 1 at column 1, top row
    EXPECT_TRUE(got.count({62, 10}));
    // Each step joins the rows: column 1 holds the whole rise from row 10 to row 0.
    for (int y = 0; y <= 10; ++y)
        EXPECT_TRUE(got.count({1, y}) || got.count({0, y})) << y;
}

TEST(SweepPixels, MinMaxBarsWithThreePixelTicks)
{
    // One column per point; point 10 spans 2..8 (rows 8..2 on an 11-row strip, range 0..10).
    YtSweepPoints hi, lo;
    hi.fill(-100.0F);   // every other point far below the strip
    lo.fill(-100.0F);
    hi[10] = 8.0F;
    lo[10] = 2.0F;
    const PixelSet got = asSet(ytSweepPixels(hi, lo, YtMode::MinMax, 0.0, 10.0, QSize(64, 11)));
    PixelSet expected;
    for (int y = 8; y >= 3; --y)   // the bar from the minimum up to (not including) the maximum
        expected.insert({10, y});
    for (int x = 9; x <= 11; ++x) {
        expected.insert({x, 8});   // tick at the minimum
        expected.insert({x, 2});   // tick at the maximum
    }
    EXPECT_EQ(got, expected);
}

TEST(SweepPixels, FirstAndLastBarsSitOnTheEdgeColumns)
{
    YtSweepPoints hi, lo;
    hi.fill(5.0F);
    lo.fill(5.0F);
    const QSize strip(200, 11);
    const PixelSet got = asSet(ytSweepPixels(hi, lo, YtMode::MinMax, 0.0, 10.0, strip));
    EXPECT_TRUE(got.count({0, 5}));
    EXPECT_TRUE(got.count({1, 5}));
    EXPECT_TRUE(got.count({199, 5}));
    EXPECT_TRUE(got.count({198, 5}));
    for (const auto& p : got)
        EXPECT_EQ(p.second, 5);
}

TEST(SweepPixels, HiddenTraceDrawsNothing)
{
    YtProperties props = defaultDisplayProperties(QStringLiteral("/tmp")).PlotYt;
    YtSweep sweep;
    props.TraceVisible[0][0][0] = 0;
    EXPECT_TRUE(ytTracePixels(sweep, props, 0, 0, 0, YtMode::Mean, QSize(64, 20)).empty());
    EXPECT_TRUE(ytTracePixels(sweep, props, 0, 0, 2, YtMode::Mean, QSize(64, 20)).empty());
    EXPECT_FALSE(ytTracePixels(sweep, props, 0, 0, 1, YtMode::Mean, QSize(64, 20)).empty());
}

} // namespace
