/*
 * Paints each status picture on a transparent 14 by 14 pixmap: a grey ring, plus a green dot above
 * the idle image.
 */
#include "core/gui/statusimages.h"

#include <QPainter>

#include <cmath>

namespace zl604 {

QPixmap statusImage(int image)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    if (image > kStatusIdleImage) {
        // Image 2 sets the dot at the top, each next image 45 degrees clockwise.
        const double angle = (image - 2) * 45.0 * 3.14159265358979 / 180.0;
        const QPointF dot(7.0 + 4.5 * std::sin(angle), 7.0 - 4.5 * std::cos(angle));
        painter.setBrush(QColor(0, 160, 0));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(dot, 2.5, 2.5);
    }
    return pixmap;
}

} // namespace zl604
