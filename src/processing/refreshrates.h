#pragma once
// The refresh counts each view can be set to: six fixed entries per list, shown
// as "1/" followed by the count.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace zl604 {

enum class RefreshList : int { Text = 0, PlotYt = 1, Histogram = 2, View3D = 3 };

inline constexpr int kRefreshEntryCount = 6;

[[nodiscard]] const std::array<qint16, kRefreshEntryCount>& refreshRateTable(RefreshList list);

// Count of entry `index` of a list; an index outside 0..5 selects entry 0.
[[nodiscard]] qint16 refreshRateFor(RefreshList list, int index);

// The list entries as shown: "1/50", "1/100", ...
[[nodiscard]] QStringList refreshRateEntries(RefreshList list);

} // namespace zl604
