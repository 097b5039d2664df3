#pragma once
// The read-only tables of the views (text grids, noise figures, cursor
// read-outs): no headers, fixed row and column sizes set by their owner, no
// scroll bars, no selection, no editing.

#include <QString>

class QTableWidget;
class QWidget;

namespace zl604 {

[[nodiscard]] QTableWidget* makeFixedGrid(int rows, int columns, const QString& name, QWidget* parent);

// Gives every cell an item: the heading row and column centred on the button
// colour, the value cells right-aligned.
void fillHeadedGrid(QTableWidget* grid);

} // namespace zl604
