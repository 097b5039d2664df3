/*
 * Splits a 0x00BBGGRR value into channels, e.g. 0x00FF8000 gives red 0, green 128, blue 255.
 */
#include "core/gui/colors.h"

namespace zl604 {

QColor toQColor(quint32 colour)
{
    return QColor(static_cast<int>(colour & 0xFFU), static_cast<int>((colour >> 8) & 0xFFU),
                  static_cast<int>((colour >> 16) & 0xFFU));
}

} // namespace zl604
