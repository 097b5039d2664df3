#pragma once
// The read-only tables of the views (text grids, noise figures, cursor
// read-outs): no headers, fixed row and column sizes set by their owner, no
// scroll bars, no selection, no editing.

#include <QString>

#include <vector>

class QTableWidget;
class QWidget;

namespace zl604 {

// Room around a cell's text: across (both sides together) and above and below.
inline constexpr int kGridCellPadding = 12;
inline constexpr int kGridRowPadding = 4;

// The height of a row that shows its text whole in the grid's font.
[[nodiscard]] int legibleRowHeight(const QTableWidget* grid);

// The width of each column that holds every cell's text of that column whole,
// never less than the column's entry in `minimum` (missing entries: 0).
[[nodiscard]] std::vector<int> fittingColumnWidths(const QTableWidget* grid, const std::vector<int>& minimum);

// The width `text` needs in a cell of the grid.
[[nodiscard]] int cellTextWidth(const QTableWidget* grid, const QString& text);

[[nodiscard]] QTableWidget* makeFixedGrid(int rows, int columns, const QString& name, QWidget* parent);

// Gives every cell an item: the heading row and column centred on the button
// colour, the value cells right-aligned.
void fillHeadedGrid(QTableWidget* grid);

} // namespace zl604
