/*
 * Keeps a category axis showing only the rows that fittingLabelRows picks for the chart's current
 * plot width. The constructor measures the widest label once and connects plotAreaChanged; each
 * refit rebuilds the axis categories only when the chosen rows differ from the last set.
 */
#include "charts/gui/categoryaxisfit.h"

#include "charts/categorylabels.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>

#include <algorithm>

namespace zl604 {

namespace {
// Room between two labels, in average character widths.
constexpr int kGapChars = 2;
} // namespace

CategoryAxisFit::CategoryAxisFit(QChart* chart, QCategoryAxis* axis, QStringList labels)
    : QObject(chart), m_chart(chart), m_axis(axis), m_labels(std::move(labels))
{
    m_axis->setTruncateLabels(false);
    const QFontMetrics fm(m_axis->labelsFont());
    for (const QString& label : m_labels)
        m_labelWidth = std::max(m_labelWidth, fm.horizontalAdvance(label));
    connect(m_chart, &QChart::plotAreaChanged, this, &CategoryAxisFit::refit);
    refit();
}

void CategoryAxisFit::refit()
{
    const QFontMetrics fm(m_axis->labelsFont());
    const std::vector<int> rows =
        fittingLabelRows(m_labels, m_chart->plotArea().width(), m_labelWidth, kGapChars * fm.averageCharWidth());
    // An unchanged row list leaves the axis untouched, so repeated plot-area signals at the same
    // fit cost only the measurement.
    if (rows == m_rows)
        return;
    m_rows = rows;
    for (const QString& label : m_axis->categoriesLabels())
        m_axis->remove(label);
    for (int row : m_rows)
        m_axis->append(m_labels[row], row);
}

} // namespace zl604
