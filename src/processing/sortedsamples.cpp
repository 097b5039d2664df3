#include "processing/sortedsamples.h"

#include <algorithm>
#include <vector>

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

void sortSampleSet(SampleArray& set)
{
    if (set.size() < 2)
        return;
    // The samples behind element 0 first; element 0 (the sentinel, far below
    // them) would make every range wide.
    const auto samples = set.begin() + 1;
    const auto [low, high] = std::minmax_element(samples, set.end());
    const qint64 lowest = *low;
    const auto span = static_cast<quint64>(static_cast<qint64>(*high) - lowest);
    const auto count = static_cast<quint64>(set.end() - samples);
    if (span <= 4 * count + 1024) {
        std::vector<qint32> hits(span + 1, 0);
        for (auto it = samples; it != set.end(); ++it)
            ++hits[static_cast<std::size_t>(*it - lowest)];
        auto out = samples;
        for (std::size_t i = 0; i < hits.size(); ++i)
            out = std::fill_n(out, hits[i], static_cast<qint32>(lowest + static_cast<qint64>(i)));
    } else {
        std::sort(samples, set.end());
    }
    // Element 0 to its place among them: in front, unless samples lie at or
    // below it (equal values cannot be told apart).
    std::rotate(set.begin(), samples, std::upper_bound(samples, set.end(), set.front()));
}

} // namespace zl604
