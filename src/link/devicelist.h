#pragma once
// Splitting the component's device text into list entries.

#include <QString>
#include <QStringList>

namespace zl604 {

// Every piece before a ";" is an entry, even an empty one; the piece after the
// last ";" is an entry only when it is not empty.
//   "A;B" -> {"A", "B"}, "A;" -> {"A"}, ";A" -> {"", "A"}, "" -> {}
[[nodiscard]] QStringList splitDeviceList(const QString& devices);

} // namespace zl604
