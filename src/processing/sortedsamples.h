#pragma once
// Sample sets of the noise analysis. Element 0 of every set is a sentinel below
// any real sample, so a set of n samples has n + 1 elements.

#include <QtGlobal>

#include <vector>

namespace zl604 {

using SampleArray = std::vector<qint32>;

inline constexpr qint32 kSampleSentinel = -2147483647; // 0x80000001

// Grows the array by one and puts value at position, shifting the elements from
// position upward; a position past the end appends, a negative one counts as 0.
void InsertAt(SampleArray& array, qint32 value, qsizetype position);

// Inserts value so that the array stays ascending.
void SortedInsert(SampleArray& array, qint32 value);

// Sorts a set collected in arrival order, the sentinel in front, into the
// array SortedInsert would have built from the same arrivals: ascending as a
// whole. One sort per complete set instead of one insertion per sample; sets
// of close values (noise around a level) are sorted by counting them.
void sortSampleSet(SampleArray& set);

// A fresh set holding only the sentinel.
[[nodiscard]] inline SampleArray freshSampleSet() { return SampleArray{kSampleSentinel}; }

} // namespace zl604
