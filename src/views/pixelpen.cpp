#include "views/pixelpen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zl604 {

namespace {
// Lines are first cut to this box: rows of values far beyond the range may lie
// near the 32-bit limits, and stepping along such a line must stay cheap and
// free of overflow. Cutting that far out moves no pixel inside a strip.
constexpr double kFar = 16777216.0;

qint64 floorDiv(qint64 p, qint64 d) // d > 0
{
    qint64 q = p / d;
    if (p % d != 0 && p < 0)
        --q;
    return q;
}

// Cuts the segment to [-kFar, kFar]²; false when nothing of it lies inside.
bool cutToBox(double& x0, double& y0, double& x1, double& y1)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    double t0 = 0.0;
    double t1 = 1.0;
    const auto edge = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, x0 + kFar) || !edge(dx, kFar - x0) || !edge(-dy, y0 + kFar) || !edge(dy, kFar - y0))
        return false;
    const double nx0 = x0 + t0 * dx;
    const double ny0 = y0 + t0 * dy;
    x1 = std::round(x0 + t1 * dx);
    y1 = std::round(y0 + t1 * dy);
    x0 = std::round(nx0);
    y0 = std::round(ny0);
    return true;
}
} // namespace

void PixelPen::lineTo(qint32 x, qint32 y)
{
    rasterize(m_x, m_y, x, y);
    m_x = x;
    m_y = y;
}

void PixelPen::rasterize(qint64 ax, qint64 ay, qint64 bx, qint64 by)
{
    const auto far = [](qint64 v) { return std::llabs(v) > static_cast<qint64>(kFar); };
    if (far(ax) || far(ay) || far(bx) || far(by)) {
        double x0 = static_cast<double>(ax), y0 = static_cast<double>(ay);
        double x1 = static_cast<double>(bx), y1 = static_cast<double>(by);
        if (!cutToBox(x0, y0, x1, y1))
            return;
        ax = static_cast<qint64>(x0);
        ay = static_cast<qint64>(y0);
        bx = static_cast<qint64>(x1);
        by = static_cast<qint64>(y1);
    }
    const qint64 dx = bx - ax;
    const qint64 dy = by - ay;
    if (dx == 0 && dy == 0)
        return; // a line to its own start paints nothing

    // Step one pixel at a time along the longer axis; the other coordinate is
    // the exact line position rounded to the nearest pixel (halves upwards).
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const qint64 n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const qint64 aMaj = xMajor ? ax : ay;
    const qint64 aMin = xMajor ? ay : ax;
    const qint64 dMin = xMajor ? dy : dx;
    const qint64 sMaj = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const qint64 majLimit = xMajor ? m_bounds.width() : m_bounds.height();
    const qint64 minLimit = xMajor ? m_bounds.height() : m_bounds.width();

    // Only the steps whose pixels can fall inside the bounds are walked.
    qint64 lo = 0;
    qint64 hi = n - 1; // the end pixel itself is not painted
    if (sMaj > 0) {
        lo = std::max(lo, -aMaj);
        hi = std::min(hi, majLimit - 1 - aMaj);
    } else {
        lo = std::max(lo, aMaj - (majLimit - 1));
        hi = std::min(hi, aMaj);
    }
    if (dMin == 0) {
        if (aMin < 0 || aMin >= minLimit)
            return;
    } else {
        const double i1 = static_cast<double>(-1 - aMin) * static_cast<double>(n) / static_cast<double>(dMin);
        const double i2 = static_cast<double>(minLimit - aMin) * static_cast<double>(n) / static_cast<double>(dMin);
        lo = std::max(lo, static_cast<qint64>(std::floor(std::min(i1, i2))) - 1);
        hi = std::min(hi, static_cast<qint64>(std::ceil(std::max(i1, i2))) + 1);
    }
    if (lo > hi)
        return;
    // The minor offset floor((2 i dMin + n) / 2n) is carried from step to step:
    // |dMin| <= n, so it moves by at most one and one division is enough.
    const qint64 twiceN = 2 * n;
    qint64 offset = floorDiv(2 * lo * dMin + n, twiceN);
    qint64 rest = 2 * lo * dMin + n - offset * twiceN; // in [0, 2n)
    for (qint64 i = lo; i <= hi; ++i) {
        const qint64 maj = aMaj + sMaj * i;
        const qint64 min = aMin + offset;
        const qint64 px = xMajor ? maj : min;
        const qint64 py = xMajor ? min : maj;
        if (px >= 0 && py >= 0 && px < m_bounds.width() && py < m_bounds.height())
            m_pixels.emplace_back(static_cast<int>(px), static_cast<int>(py));
        rest += 2 * dMin;
        if (rest >= twiceN) {
            rest -= twiceN;
            ++offset;
        } else if (rest < 0) {
            rest += twiceN;
            --offset;
        }
    }
}

} // namespace zl604
