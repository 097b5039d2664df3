/*
 * Holds fixed refresh-count tables, six counts per list, selected by RefreshList's value, and
 * serves single counts or their display strings from them.
 */
#include "processing/refreshrates.h"

namespace zl604 {

namespace {
constexpr std::array<std::array<qint16, kRefreshEntryCount>, 4> kTables{{
    {50, 100, 250, 500, 1000, 2500},     // Text
    {1, 2, 5, 10, 20, 50},               // Plot Y/t
    {200, 400, 1000, 2000, 4000, 10000}, // Histogram
    {50, 100, 250, 500, 1000, 2500},     // 3D View
}};
} // namespace

const std::array<qint16, kRefreshEntryCount>& refreshRateTable(RefreshList list)
{
    return kTables[static_cast<int>(list)];
}

qint16 refreshRateFor(RefreshList list, int index)
{
    const auto& table = refreshRateTable(list);
    // An index outside the table falls back to entry 0: index 9 of the Histogram list gives 200.
    if (index < 0 || index >= kRefreshEntryCount)
        index = 0;
    return table[index];
}

QStringList refreshRateEntries(RefreshList list)
{
    QStringList entries;
    for (qint16 value : refreshRateTable(list))
        entries << QStringLiteral("1/") + QString::number(value);
    return entries;
}

} // namespace zl604
