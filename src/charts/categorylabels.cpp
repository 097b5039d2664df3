/*
 * Picks the labelled rows of a category axis. fittingLabelRows finds the smallest 1-2-5 step whose
 * row spacing fits a label plus its gap. everyStepRow then takes every step-th row, skipping label
 * texts it has already taken.
 */
#include "charts/categorylabels.h"

#include <QSet>

#include <algorithm>

namespace zl604 {

namespace {
std::vector<int> everyStepRow(const QStringList& labels, int step)
{
    std::vector<int> rows;
    QSet<QString> shown;
    for (int r = 0; r < static_cast<int>(labels.size()); r += step) {
        if (shown.contains(labels[r]))
            continue;
        shown.insert(labels[r]);
        rows.push_back(r);
    }
    return rows;
}
} // namespace

std::vector<int> fittingLabelRows(const QStringList& labels, double axisWidth, int labelWidth, int gap)
{
    const int n = static_cast<int>(labels.size());
    if (n == 0 || axisWidth <= 0.0)
        return {};
    const double rowWidth = axisWidth / n;
    const double needed = static_cast<double>(labelWidth + gap);
    // 1, 2, 5, 10, 20, 50, ... rows: the first step whose labels do not touch.
    for (long long power = 1;; power *= 10) {
        for (int factor : {1, 2, 5}) {
            const long long step = factor * power;
            // For example, 1000 rows over 500 px give 0.5 px each. When 50 px are needed, step 100
            // is the first to fit, giving rows 0, 100, …, 900.
            if (step * rowWidth >= needed || step >= n)
                return everyStepRow(labels, static_cast<int>(std::min<long long>(step, n)));
        }
    }
}

} // namespace zl604
