#include "views/gui/deviceimage.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace zl604 {

namespace {
// Device pixels cover the logical ones whole: a fractional ratio rounds up.
int deviceLength(int logical, qreal ratio) { return qCeil(logical * ratio - 1e-9); }
int logicalLength(int device, qreal ratio) { return qFloor(device / ratio + 1e-9); }

qreal usableRatio(qreal ratio) { return std::max<qreal>(1.0, ratio); }
} // namespace

QImage deviceImage(const QSize& logical, qreal ratio)
{
    ratio = usableRatio(ratio);
    const QSize size = logical.expandedTo(QSize(1, 1));
    QImage image(deviceLength(size.width(), ratio), deviceLength(size.height(), ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

bool fitsDevice(const QImage& image, const QSize& logical, qreal ratio)
{
    ratio = usableRatio(ratio);
    const QSize size = logical.expandedTo(QSize(1, 1));
    return !image.isNull() && image.devicePixelRatio() == ratio &&
           image.width() == deviceLength(size.width(), ratio) && image.height() == deviceLength(size.height(), ratio);
}

void alignPenToPixels(QPainter& painter)
{
    // At one device pixel per pixel the painter fills the pixel of a point itself.
    if (painter.device()->devicePixelRatio() > 1.0)
        painter.translate(0.5, 0.5);
}

QSize logicalSize(const QImage& image)
{
    const qreal ratio = usableRatio(image.devicePixelRatio());
    return {logicalLength(image.width(), ratio), logicalLength(image.height(), ratio)};
}

} // namespace zl604
