#include "charts/categorylabels.h"

#include <QSet>

#include <algorithm>

namespace zl604 {

std::vector<int> labelledRows(const QStringList& labels, int maxLabels)
{
    std::vector<int> rows;
    const int n = static_cast<int>(labels.size());
    if (n == 0 || maxLabels <= 0)
        return rows;
    const int step = std::max(1, (n + maxLabels - 1) / maxLabels);
    QSet<QString> shown;
    for (int r = 0; r < n; r += step) {
        if (shown.contains(labels[r]))
            continue;
        shown.insert(labels[r]);
        rows.push_back(r);
    }
    return rows;
}

} // namespace zl604
