#pragma once
// The chart windows' look on the desktop's palette: charts take the light or
// the dark theme of the chart control to match the window around them, and
// the histogram's bars a colour that stands out on the chart's background.
// Colours a chart's data brings along (the drift series) are set after this.

#include <QColor>

class QChart;
class QPalette;

namespace zl604 {

void applyChartTheme(QChart* chart, const QPalette& palette);

// A strong blue on a light chart, a light blue on a dark one.
[[nodiscard]] QColor barColour(const QChart* chart);

} // namespace zl604
