#pragma once
// Which rows of a chart's category axis carry their label: a chart holds up to
// tens of thousands of rows, an axis has room for a dozen labels.

#include <QStringList>

#include <vector>

namespace zl604 {

// Rows 0, step, 2 × step, ... with step chosen so that at most `maxLabels`
// remain; a row whose label an earlier chosen row already shows is left out
// (the axis cannot show one label twice, and it would say nothing new).
[[nodiscard]] std::vector<int> labelledRows(const QStringList& labels, int maxLabels);

} // namespace zl604
