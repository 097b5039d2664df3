#pragma once
// The grids of the views as tab-separated text for the clipboard: one line per
// row, cells joined by tabs, the way spreadsheets take a pasted table.

#include <QList>
#include <QString>
#include <QStringList>

namespace zl604 {

using TextTable = QList<QStringList>;

// Cells joined by tabs, every row ended by a line feed; a tab or line break
// inside a cell becomes a blank so that it cannot split the table.
[[nodiscard]] QString tabSeparatedText(const TextTable& rows);

// The Text view's grids (one per Channel, as shown: the heading row "CH n" and
// the trace letters, then the Avg, Min and Max rows) as one table: a heading
// row "Channel", "Statistic" and the trace letters, then one row per Channel
// and statistic with the Channel's caption in front.
[[nodiscard]] TextTable textViewTable(const QList<TextTable>& channelGrids);

// The noise information grids (caption and value per row, one grid per trace)
// side by side: a heading row with the traces' captions, then one row per
// figure with its caption and the value of each trace.
[[nodiscard]] TextTable noiseInfoTable(const QStringList& traceCaptions, const QList<TextTable>& traceGrids);

} // namespace zl604
