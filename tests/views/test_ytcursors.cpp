// Cursor rules of the Y/t strips: starting places, snapping on press, grabbing
// by reach and order, dragging inside the strip only, trace following with
// Shift/Ctrl, release, the drift view's differences and the read-out.
#include "views/ytcursors.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

constexpr QSize kStrip(127, 101);   // step 2 pixels per point, 101 rows

class YtCursorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        props = defaultDisplayProperties(QStringLiteral("/tmp")).PlotYt;
        ctx.strip = kStrip;
        ctx.cursorsOn = true;
        cursors.place(1, kStrip);
    }

    // A sweep of kind 1 on Channel 1: trace t holds 10 × i + t, minima 5 below;
    // ranges 0..1000 so a value v sits on row 100 - v / 10.
    void takeSweep(YtMode mode)
    {
        std::array<YtSweepPoints, 3> mean{}, min{}, max{};
        for (int t = 0; t < 3; ++t)
            for (int i = 0; i < kYtSweepPoints; ++i) {
                mean[t][i] = max[t][i] = static_cast<float>(10 * i + 100 * t);
                min[t][i] = max[t][i] - 50.0F;
            }
        YtTimeStamps stamps{};
        for (int i = 0; i < kYtSweepPoints; ++i)
            stamps[i] = 7 * i;
        YtBlock block;
        for (int t = 0; t < 3; ++t) {
            block.mean[t] = &mean[t];
            block.min[t] = &min[t];
            block.max[t] = &max[t];
        }
        block.timeStamps = &stamps;
        (void)sweep.takeBlock(block, 1, 1, mode, props);
        for (int t = 0; t < 3; ++t) {
            props.RangeMin[1][1][t] = 0.0;
            props.RangeMax[1][1][t] = 1000.0;
        }
    }

    bool drag(float x, float y, YtFollowKeys keys = {}, YtMode mode = YtMode::Mean, int kind = 1)
    {
        return cursors.move(1, true, x, y, keys, ctx, sweep, props, kind, mode);
    }

    YtProperties props;
    YtSweep sweep;
    YtCursors cursors;
    YtStripContext ctx;
};

TEST_F(YtCursorsTest, StartOnPointsAndStayInsideAShrunkenStrip)
{
    const auto& c = cursors.channel(1);
    EXPECT_EQ(c.index, (std::array<qint32, 2>{16, 48}));
    EXPECT_EQ(c.lines.t1x, 32.0F);
    EXPECT_EQ(c.lines.t2x, 96.0F);
    EXPECT_EQ(c.lines.y1y, 25.0F);
    EXPECT_EQ(c.lines.y2y, 75.0F);

    cursors.place(1, QSize(64, 50));
    EXPECT_EQ(c.lines.t1x, 32.0F);   // still there: the next press puts it on a point
    EXPECT_EQ(c.lines.t2x, 63.0F);
    EXPECT_EQ(c.lines.y1y, 25.0F);
    EXPECT_EQ(c.lines.y2y, 49.0F);
    EXPECT_EQ(c.index[1], 48);
}

TEST_F(YtCursorsTest, PressSelectsTheChannelEvenWithCursorsOff)
{
    ctx.cursorsOn = false;
    const auto out = cursors.press(5, true, 32.0F, 25.0F, ctx);
    EXPECT_EQ(cursors.selectedChannel(), 5);
    EXPECT_FALSE(out.grabbed);
    EXPECT_EQ(cursors.channel(5).drag, YtCursorDrag::None);
}

TEST_F(YtCursorsTest, PressGrabsWithinFourPixelsInTheFixedOrder)
{
    const struct {
        float x, y;
        YtCursorDrag drag;
    } cases[] = {
        {0.0F, 29.0F, YtCursorDrag::AmplitudeY1}, {0.0F, 30.0F, YtCursorDrag::None},
        {0.0F, 71.0F, YtCursorDrag::AmplitudeY2}, {36.0F, 50.0F, YtCursorDrag::TimeT1},
        {37.0F, 50.0F, YtCursorDrag::None},       {92.0F, 50.0F, YtCursorDrag::TimeT2},
        {32.0F, 25.0F, YtCursorDrag::AmplitudeY1},   // on the crossing of Y1 and T1
    };
    for (const auto& c : cases) {
        const auto out = cursors.press(1, true, c.x, c.y, ctx);
        EXPECT_EQ(cursors.channel(1).drag, c.drag) << c.x << "," << c.y;
        EXPECT_EQ(out.grabbed, c.drag != YtCursorDrag::None);
        EXPECT_EQ(out.customPointer, out.grabbed);
        EXPECT_TRUE(cursors.release(1, ctx));
    }
    // The right button grabs nothing.
    EXPECT_FALSE(cursors.press(1, false, 32.0F, 25.0F, ctx).grabbed);
}

TEST_F(YtCursorsTest, PressPutsTimeCursorsBackOnPointsAfterAResize)
{
    cursors.place(1, kStrip);
    // The strip grew to 253 pixels (step 4): the lines at 32 and 96 are points 8 and 24.
    ctx.strip = QSize(253, 101);
    (void)cursors.press(1, true, 200.0F, 50.0F, ctx);
    EXPECT_EQ(cursors.channel(1).index, (std::array<qint32, 2>{8, 24}));
    EXPECT_EQ(cursors.channel(1).lines.t1x, 32.0F);
    // Between points: 127 -> 99 pixels (step 98/63), 32 / 1.5556 = 20.57 -> 21.
    ctx.strip = QSize(99, 101);
    (void)cursors.press(1, true, 0.0F, 50.0F, ctx);
    EXPECT_EQ(cursors.channel(1).index[0], 21);
    EXPECT_EQ(cursors.channel(1).lines.t1x, ytPointStep(99) * 21.0F);
}

TEST_F(YtCursorsTest, DraggingMovesOnlyInsideTheStrip)
{
    (void)cursors.press(1, true, 0.0F, 25.0F, ctx);   // Y1
    EXPECT_TRUE(drag(10.0F, 60.0F));
    EXPECT_EQ(cursors.channel(1).lines.y1y, 60.0F);
    EXPECT_FALSE(drag(10.0F, 101.0F));
    EXPECT_FALSE(drag(-1.0F, 40.0F));
    EXPECT_FALSE(drag(127.0F, 40.0F));
    EXPECT_EQ(cursors.channel(1).lines.y1y, 60.0F);
    EXPECT_FALSE(cursors.move(1, false, 10.0F, 40.0F, {}, ctx, sweep, props, 1, YtMode::Mean));   // no button
    EXPECT_EQ(cursors.channel(1).lines.y1y, 60.0F);

    (void)cursors.release(1, ctx);
    EXPECT_FALSE(drag(10.0F, 40.0F));   // nothing grabbed any more
    EXPECT_EQ(cursors.channel(1).lines.y1y, 60.0F);
}

TEST_F(YtCursorsTest, TimeCursorDragSnapsHalfWayToTheEvenPoint)
{
    (void)cursors.press(1, true, 96.0F, 50.0F, ctx);   // T2
    ASSERT_EQ(cursors.channel(1).drag, YtCursorDrag::TimeT2);
    EXPECT_TRUE(drag(21.0F, 50.0F));   // 10.5 -> 10
    EXPECT_EQ(cursors.channel(1).index[1], 10);
    EXPECT_EQ(cursors.channel(1).lines.t2x, 20.0F);
    EXPECT_TRUE(drag(23.0F, 50.0F));   // 11.5 -> 12
    EXPECT_EQ(cursors.channel(1).index[1], 12);
    EXPECT_TRUE(drag(126.0F, 50.0F));
    EXPECT_EQ(cursors.channel(1).index[1], 63);
}

TEST_F(YtCursorsTest, ModifiersMakeTheAmplitudeCursorsFollowATrace)
{
    takeSweep(YtMode::MinMax);
    (void)cursors.press(1, true, 32.0F, 50.0F, ctx);   // T1
    ASSERT_EQ(cursors.channel(1).drag, YtCursorDrag::TimeT1);

    // Shift: trace 0 at point 5 is 50 (row 95); Mean mode moves only Y1.
    EXPECT_TRUE(drag(10.0F, 50.0F, {true, false}, YtMode::Mean));
    EXPECT_EQ(cursors.channel(1).lines.y1y, 95.0F);
    EXPECT_EQ(cursors.channel(1).lines.y2y, 75.0F);

    // Ctrl: trace 1 at point 5 is 150 (row 85); MinMax: Y2 to its minimum 100 (row 90).
    EXPECT_TRUE(drag(10.0F, 50.0F, {false, true}, YtMode::MinMax));
    EXPECT_EQ(cursors.channel(1).lines.y1y, 85.0F);
    EXPECT_EQ(cursors.channel(1).lines.y2y, 90.0F);

    // Both keys: trace 2 (250 -> row 75, minimum 200 -> row 80).
    EXPECT_TRUE(drag(10.0F, 50.0F, {true, true}, YtMode::MinMax));
    EXPECT_EQ(cursors.channel(1).lines.y1y, 75.0F);
    EXPECT_EQ(cursors.channel(1).lines.y2y, 80.0F);
}

TEST_F(YtCursorsTest, FollowingNeedsAVisibleTraceAValidSweepAndARowInsideTheStrip)
{
    (void)cursors.press(1, true, 32.0F, 50.0F, ctx);
    // No sweep of kind 1 yet: the lines stay.
    EXPECT_TRUE(drag(10.0F, 50.0F, {true, false}));
    EXPECT_EQ(cursors.channel(1).lines.y1y, 25.0F);

    takeSweep(YtMode::Mean);
    props.TraceVisible[1][1][0] = 0;
    EXPECT_TRUE(drag(10.0F, 50.0F, {true, false}));
    EXPECT_EQ(cursors.channel(1).lines.y1y, 25.0F);

    // Trace 1 at point 63 is 730 (row 27), inside; with the range 0..100 it is far above.
    props.RangeMax[1][1][1] = 100.0;
    EXPECT_TRUE(drag(126.0F, 50.0F, {false, true}));
    EXPECT_EQ(cursors.channel(1).lines.y1y, 25.0F);

    // Angular Data has no third trace to follow.
    EXPECT_TRUE(drag(10.0F, 50.0F, {true, true}, YtMode::Mean, 0));
    EXPECT_EQ(cursors.channel(1).lines.y1y, 25.0F);
}

TEST_F(YtCursorsTest, DriftViewGrabsWithoutPointerAndWithoutSnapping)
{
    ctx.driftView = true;
    ctx.strip = QSize(253, 101);
    const auto out = cursors.press(1, true, 33.0F, 50.0F, ctx);
    EXPECT_TRUE(out.grabbed);
    EXPECT_FALSE(out.customPointer);
    EXPECT_EQ(cursors.channel(1).index[0], 16);   // not snapped again
    EXPECT_FALSE(cursors.release(1, ctx));
}

TEST_F(YtCursorsTest, ReadoutOfTheSelectedChannel)
{
    takeSweep(YtMode::Mean);
    (void)cursors.press(1, false, 0.0F, 0.0F, ctx);
    const YtCursorReadout r = cursors.readout(sweep, props, 1, 101);
    EXPECT_EQ(r.channel, 1);
    EXPECT_TRUE(r.timeValid);
    EXPECT_EQ(r.time1, 7 * 16);
    EXPECT_EQ(r.time2, 7 * 48);
    EXPECT_EQ(r.cursorY1, 25.0F);
    EXPECT_EQ(r.rangeMax[2], 1000.0);
    EXPECT_FALSE(cursors.readout(sweep, props, 0, 101).timeValid);
}

} // namespace
