#pragma once
// Colours are kept as 0x00BBGGRR integers (red in the low byte) in the display
// properties and their files; widgets want QColor.

#include <QColor>
#include <QtGlobal>

namespace zl604 {

[[nodiscard]] QColor toQColor(quint32 colour);

} // namespace zl604
