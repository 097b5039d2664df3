#pragma once
// The labels of a chart's row axis, thinned to those that fit: whenever the
// chart's plot area changes, the axis gets the rows whose labels stand whole
// and apart at that width (categorylabels.h), and the axis never shortens a
// label itself.

#include <QObject>
#include <QStringList>

#include <vector>

class QCategoryAxis;
class QChart;

namespace zl604 {

class CategoryAxisFit final : public QObject {
    Q_OBJECT

public:
    // Both belong to the chart, which owns this object too.
    CategoryAxisFit(QChart* chart, QCategoryAxis* axis, QStringList labels);

    [[nodiscard]] const std::vector<int>& labelledRows() const { return m_rows; }

private:
    void refit();

    QChart* m_chart;
    QCategoryAxis* m_axis;
    QStringList m_labels;
    int m_labelWidth = 0;
    std::vector<int> m_rows;
};

} // namespace zl604
