/*
 * Adds up a chart's minimum size from font metrics. The width is the widest of the title, the
 * horizontal axis titles and the visible legend entries, plus room beside the plot for the
 * vertical axes and the margins. The height stacks the title, the label and title lines of each
 * horizontal axis, the legend and a plot of kPlotLines lines.
 */
#include "charts/gui/chartlayout.h"

#include <QAbstractAxis>
#include <QChart>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>

#include <algorithm>

namespace zl604 {

namespace {
constexpr int kPlotLines = 8;        // the plot's smallest height, in lines of the label font
constexpr int kAxisLabelChars = 10;  // room beside the plot for the value labels
} // namespace

QSize chartMinimumSize(const QChart* chart)
{
    const QFontMetrics title(chart->titleFont());
    const QMarginsF margins = chart->margins();
    // The frame counts the side margins plus one title-font line of padding on each side.
    const int frame = static_cast<int>(margins.left() + margins.right()) + 2 * title.height();

    int width = title.horizontalAdvance(chart->title());
    int height = 2 * title.height();
    int labelHeight = 0;
    int sideRoom = 0;
    for (const QAbstractAxis* axis : chart->axes()) {
        const QFontMetrics axisTitle(axis->titleFont());
        const QFontMetrics labels(axis->labelsFont());
        labelHeight = std::max(labelHeight, labels.height());
        if (axis->orientation() == Qt::Horizontal) {
            width = std::max(width, axisTitle.horizontalAdvance(axis->titleText()));
            height += labels.height() + axisTitle.height();
        } else {
            // The title stands turned beside the labels.
            sideRoom = std::max(sideRoom, axisTitle.height() + kAxisLabelChars * labels.averageCharWidth());
            // A vertical axis title runs upright, so its text length bounds the height rather than
            // the width.
            height = std::max(height, axisTitle.horizontalAdvance(axis->titleText()));
        }
    }
    if (chart->legend()->isVisible()) {
        const QFontMetrics legend(chart->legend()->font());
        int legendWidth = 0;
        for (const QLegendMarker* marker : chart->legend()->markers())
            if (marker->isVisible())
                legendWidth += legend.horizontalAdvance(marker->label()) + 2 * legend.height();
        width = std::max(width, legendWidth);
        height += 2 * legend.height();
    }
    // With a 16-pixel label font and a 14-pixel title font, the plot gets 8 × 16 = 128 pixels.
    height += kPlotLines * std::max(labelHeight, title.height());
    return {width + sideRoom + frame, height + static_cast<int>(margins.top() + margins.bottom())};
}

} // namespace zl604
