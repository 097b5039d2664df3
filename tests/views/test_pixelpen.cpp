// The move-to / line-to pen: start pixel painted, end pixel not, whatever the
// direction; nothing for a line to its own start; clipping to the bounds and
// lines from rows far outside.
#include "views/pixelpen.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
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

// The rule written out pixel by pixel: n steps along the longer axis from the
// start (the end pixel not painted), the other coordinate the exact position
// rounded to the nearest pixel with halves upwards, kept when inside the bounds.
PixelSet ruleOf(QSize bounds, QPoint from, QPoint to)
{
    const qint64 dx = to.x() - from.x();
    const qint64 dy = to.y() - from.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const qint64 n = std::max(std::llabs(dx), std::llabs(dy));
    PixelSet out;
    for (qint64 i = 0; i < n; ++i) {
        const qint64 dMaj = xMajor ? dx : dy;
        const qint64 dMin = xMajor ? dy : dx;
        const qint64 maj = (xMajor ? from.x() : from.y()) + (dMaj > 0 ? i : -i);
        const qint64 num = 2 * i * dMin + n;
        const qint64 offset = num >= 0 ? num / (2 * n) : -((-num + 2 * n - 1) / (2 * n)); // rounded down
        const qint64 min = (xMajor ? from.y() : from.x()) + offset;
        const qint64 x = xMajor ? maj : min;
        const qint64 y = xMajor ? min : maj;
        if (x >= 0 && y >= 0 && x < bounds.width() && y < bounds.height())
            out.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    return out;
}

TEST(PixelPen, EveryLineFollowsTheRulePixelByPixel)
{
    const QSize b(23, 17);
    for (int x0 = -6; x0 <= 28; x0 += 2)
        for (int y0 = -5; y0 <= 21; y0 += 3)
            for (int x1 = -7; x1 <= 29; ++x1)
                for (int y1 = -6; y1 <= 22; ++y1) {
                    const PixelSet pen = line(b, {x0, y0}, {x1, y1});
                    const PixelSet rule = ruleOf(b, {x0, y0}, {x1, y1});
                    if (pen != rule)
                        FAIL() << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ")";
                }
}

} // namespace
