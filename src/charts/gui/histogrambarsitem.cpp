#include "charts/gui/histogrambarsitem.h"

#include <QChart>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace zl604 {

namespace {
// Above the chart's grid lines, where its own series would be.
constexpr qreal kSeriesZ = 4.0;
} // namespace

HistogramBarsItem::HistogramBarsItem(QChart* chart, std::vector<double> counts, double yMax, const QColor& colour)
    : QGraphicsObject(chart), m_chart(chart), m_counts(std::move(counts)), m_yMax(yMax), m_colour(colour)
{
    setZValue(kSeriesZ);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    connect(chart, &QChart::plotAreaChanged, this, &HistogramBarsItem::followPlotArea);
    followPlotArea(chart->plotArea());
}

void HistogramBarsItem::followPlotArea(const QRectF& plotArea)
{
    // Whole pixels, so that every bar's columns are whole pixels too; the
    // bars stand on the axis line, which the chart draws over the plot's last row.
    const QRect plot(qCeil(plotArea.left()), qCeil(plotArea.top()),
                     std::max(0, qFloor(plotArea.right()) - qCeil(plotArea.left())),
                     std::max(0, qFloor(plotArea.bottom()) - 1 - qCeil(plotArea.top())));
    if (plot == m_plot)
        return;
    prepareGeometryChange();
    m_plot = plot;
    m_bars = histogramBars(m_counts, m_plot.width());
    update();
}

QRectF HistogramBarsItem::boundingRect() const { return QRectF(m_plot); }

void HistogramBarsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_plot.isEmpty() || !(m_yMax > 0.0))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setClipRect(m_plot);
    const int height = m_plot.height();
    for (const HistogramBar& bar : m_bars) {
        // Every count shows: at least one pixel high, at most the plot's height.
        const int h = std::clamp(qRound(bar.count / m_yMax * height), 1, height);
        painter->fillRect(QRect(m_plot.left() + bar.left, m_plot.top() + height - h, bar.width, h), m_colour);
    }
    painter->restore();
}

int HistogramBarsItem::rowAt(const QPointF& chartPos) const
{
    if (!QRectF(m_plot).contains(chartPos))
        return -1;
    return histogramBarAt(m_bars, qFloor(chartPos.x()) - m_plot.left());
}

void HistogramBarsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const int row = rowAt(event->pos());  // the item lies on the chart at its origin
    if (row >= 0)
        emit rowHovered(row);
}

void HistogramBarsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const int row = rowAt(event->pos());  // the item lies on the chart at its origin
    if (row >= 0)
        emit rowClicked(row);
    else
        event->ignore();
}

} // namespace zl604
