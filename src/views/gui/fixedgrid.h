#pragma once
// The read-only tables of the views (text grids, noise figures, cursor
// read-outs): no headers, fixed row and column sizes set by their owner, no
// scroll bars, no selection, no editing.

#include <QString>

class QTableWidget;
class QWidget;

namespace zl604 {

[[nodiscard]] QTableWidget* makeFixedGrid(int rows, int columns, const QString& name, QWidget* parent);

} // namespace zl604
