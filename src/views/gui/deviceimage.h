#pragma once
// The off-screen pictures of the views (Y/t strips, noise pictures, 3D
// pictures) at the screen's device pixels: the image has as many pixels as the
// screen shows for the widget and carries the device pixel ratio, so a painter
// on it works in the widget's coordinates and the picture comes out sharp and
// at its full size on a high-density screen. The views' pixel rules count in
// those coordinates (logical pixels).

#include <QImage>
#include <QSize>

class QPainter;

namespace zl604 {

// A picture of `logical` size at `ratio` device pixels per logical pixel.
[[nodiscard]] QImage deviceImage(const QSize& logical, qreal ratio);

// Whether `image` is the picture deviceImage(logical, ratio) would make.
[[nodiscard]] bool fitsDevice(const QImage& image, const QSize& logical, qreal ratio);

// The size of the picture in logical pixels.
[[nodiscard]] QSize logicalSize(const QImage& image);

// Points and lines of a one-pixel pen cover their logical pixel's device
// pixels whole: on a picture of more device pixels the pen is as wide as a
// logical pixel and is centred on the pixel, not on its corner.
void alignPenToPixels(QPainter& painter);

} // namespace zl604
