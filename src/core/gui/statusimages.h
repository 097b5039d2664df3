#pragma once
// The status bar's small animated pictures (capture ticker, drift measurement):
// image 1 is the idle picture, images 2..9 the frames of a dot running round a
// ring while the activity goes on.

#include <QPixmap>

namespace zl604 {

inline constexpr int kStatusIdleImage = 1;

[[nodiscard]] QPixmap statusImage(int image);

} // namespace zl604
