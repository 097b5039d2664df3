#pragma once
// Which rows of a chart's category axis carry their label: a chart holds up to
// tens of thousands of rows, an axis has room for a few dozen labels.

#include <QStringList>

#include <vector>

namespace zl604 {

// The rows an axis `axisWidth` pixels long can label with every label whole
// and apart from its neighbours: labels `labelWidth` pixels wide (the widest
// of them) need that much and `gap` more from one labelled row to the next.
// The rows are evenly spread over the axis, each label centred on its row; the
// step between labelled rows is 1, 2 or 5 times a power of ten. A label an
// earlier row already shows is left out (the axis cannot show one label twice,
// and it would say nothing new).
[[nodiscard]] std::vector<int> fittingLabelRows(const QStringList& labels, double axisWidth, int labelWidth, int gap);

} // namespace zl604
