#pragma once
// The bars of a histogram chart, painted straight into the chart's plot area:
// one bar per pixel column at most (histogrambars.h says where), so a chart of
// 30,000 rows draws as fast as one of ten. The chart's axes, titles and grid
// stay the chart's own; the item follows its plot area and reports the row
// under the pointer and the row clicked.

#include "charts/histogrambars.h"

#include <QColor>
#include <QGraphicsObject>

#include <vector>

class QChart;

namespace zl604 {

class HistogramBarsItem final : public QGraphicsObject {
    Q_OBJECT

public:
    // One count per row; the bars reach the top of the plot at yMax.
    HistogramBarsItem(QChart* chart, std::vector<double> counts, double yMax, const QColor& colour);

    [[nodiscard]] const std::vector<double>& counts() const { return m_counts; }
    [[nodiscard]] const std::vector<HistogramBar>& bars() const { return m_bars; }
    [[nodiscard]] QColor colour() const { return m_colour; }
    // The plot area the bars fill, in whole pixels of the chart.
    [[nodiscard]] QRect plotRect() const { return m_plot; }
    // The row of the bar under a point of the chart; -1 where there is none.
    [[nodiscard]] int rowAt(const QPointF& chartPos) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void rowHovered(int row);
    void rowClicked(int row);

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void followPlotArea(const QRectF& plotArea);

    QChart* m_chart;
    std::vector<double> m_counts;
    double m_yMax;
    QColor m_colour;
    QRect m_plot;
    std::vector<HistogramBar> m_bars;
};

} // namespace zl604
