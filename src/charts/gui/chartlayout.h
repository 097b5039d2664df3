#pragma once
// The smallest size at which a chart shows its title, legend, axis titles and
// labels whole, with a plot of some lines' height: the chart views of both
// chart windows keep it as their minimum, so their windows cannot be made so
// small that the chart control would shorten its texts to "...".

#include <QSize>

class QChart;

namespace zl604 {

[[nodiscard]] QSize chartMinimumSize(const QChart* chart);

} // namespace zl604
