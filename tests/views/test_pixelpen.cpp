// The move-to / line-to pen: start pixel painted, end pixel not, whatever the
// direction; nothing for a line to its own start; clipping to the bounds and
// lines from rows far outside.
#include "views/pixelpen.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

using namespace zl604;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet line(QSize bounds, QPoint from, QPoint to)
{
    PixelPen pen(bounds);
    pen.moveTo(from.x(), from.y());
    pen.lineTo(to.x(), to.y());
    PixelSet out;
    for (const QPoint& p : pen.pixels())
        out.insert({p.x(), p.y()});
    return out;
}

TEST(PixelPen, StraightLinesCoverTheStartButNotTheEnd)
{
    const QSize b(20, 20);
    EXPECT_EQ(line(b, {1, 1}, {5, 1}), (PixelSet{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(line(b, {5, 1}, {1, 1}), (PixelSet{{5, 1}, {4, 1}, {3, 1}, {2, 1}}));
    EXPECT_EQ(line(b, {3, 2}, {3, 6}), (PixelSet{{3, 2}, {3, 3}, {3, 4}, {3, 5}}));
    EXPECT_EQ(line(b, {3, 6}, {3, 2}), (PixelSet{{3, 6}, {3, 5}, {3, 4}, {3, 3}}));
    EXPECT_TRUE(line(b, {7, 7}, {7, 7}).empty());
}

TEST(PixelPen, DiagonalsStepOnePixelAlongTheLongerAxis)
{
    const QSize b(20, 20);
    EXPECT_EQ(line(b, {0, 0}, {4, 4}), (PixelSet{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    const PixelSet shallow = line(b, {0, 0}, {10, 3});
    EXPECT_EQ(shallow.size(), 10U);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(std::count_if(shallow.begin(), shallow.end(), [x](auto p) { return p.first == x; }), 1) << x;
}

TEST(PixelPen, JoinedSegmentsContinueFromTheLastPosition)
{
    PixelPen pen(QSize(10, 10));
    pen.moveTo(0, 5);
    pen.lineTo(3, 5);
    pen.lineTo(3, 8);
    EXPECT_EQ(pen.position(), QPoint(3, 8));
    PixelSet got;
    for (const QPoint& p : pen.pixels())
        got.insert({p.x(), p.y()});
    EXPECT_EQ(got, (PixelSet{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {3, 6}, {3, 7}}));
    EXPECT_EQ(pen.pixels().size(), got.size());   // no pixel painted twice
}

TEST(PixelPen, OnlyPixelsInsideTheBoundsAndFarRowsStayCheap)
{
    const QSize b(11, 10);
    const PixelSet clipped = line(b, {-5, 2}, {20, 2});
    EXPECT_EQ(clipped.size(), 11U);

    constexpr int kMax = std::numeric_limits<qint32>::max();
    QElapsedTimer timer;
    timer.start();
    const PixelSet steep = line(b, {0, kMax}, {10, 0});
    const PixelSet across = line(b, {5, std::numeric_limits<qint32>::min()}, {5, kMax});
    EXPECT_LT(timer.elapsed(), 200);
    // Nearly vertical: every row of the strip once, at the last columns.
    EXPECT_EQ(steep.size(), 9U);   // rows 9..1; the end pixel (10, 0) is not painted
    for (const auto& p : steep)
        EXPECT_GE(p.first, 9);
    EXPECT_EQ(across.size(), 10U);
    for (const auto& p : across)
        EXPECT_EQ(p.first, 5);
}

} // namespace
