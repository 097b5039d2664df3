#include "processing/sortedsamples.h"

#include <algorithm>

namespace zl604 {

void InsertAt(SampleArray& array, qint32 value, qsizetype position)
{
    const auto size = static_cast<qsizetype>(array.size());
    position = std::clamp<qsizetype>(position, 0, size);
    array.insert(array.begin() + position, value);
}

void SortedInsert(SampleArray& array, qint32 value)
{
    if (array.empty() || value <= array.front()) {
        InsertAt(array, value, 0);
        return;
    }
    if (value >= array.back()) {
        InsertAt(array, value, static_cast<qsizetype>(array.size()));
        return;
    }
    // Equal samples are indistinguishable, so the first position not below the
    // value keeps the set ascending just as well as any later one.
    const auto it = std::lower_bound(array.begin(), array.end(), value);
    InsertAt(array, value, static_cast<qsizetype>(it - array.begin()));
}

} // namespace zl604
