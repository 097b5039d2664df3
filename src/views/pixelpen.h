#pragma once
// The pen model the plots are drawn with: move to a point, then draw lines from
// the current position. As on the classic device context, a line covers its
// start pixel but not its end pixel, so joined segments never paint a pixel
// twice and a short horizontal line from x - 1 to x + 2 is three pixels wide.
// The pen only collects the pixels that fall inside its bounds; the widget
// paints them. Coordinates far outside (values beyond the range) are fine.

#include <QPoint>
#include <QSize>
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace zl604 {

class PixelPen {
public:
    // Room for a sweep across the bounds from the start.
    explicit PixelPen(QSize bounds) : m_bounds(bounds)
    {
        m_pixels.reserve(static_cast<std::size_t>(std::max(0, bounds.width()) + std::max(0, bounds.height())));
    }

    void moveTo(qint32 x, qint32 y)
    {
        m_x = x;
        m_y = y;
    }
    void lineTo(qint32 x, qint32 y);

    [[nodiscard]] QPoint position() const { return {m_x, m_y}; }
    [[nodiscard]] const std::vector<QPoint>& pixels() const { return m_pixels; }
    void clearPixels() { m_pixels.clear(); }

private:
    void rasterize(qint64 ax, qint64 ay, qint64 bx, qint64 by);

    QSize m_bounds;
    qint32 m_x = 0;
    qint32 m_y = 0;
    std::vector<QPoint> m_pixels;
};

} // namespace zl604
