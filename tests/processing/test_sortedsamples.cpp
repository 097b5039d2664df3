/*
 * Checks the sample-array helpers against tables of cases. InsertAt puts one value at a clamped
 * position. SortedInsert builds an ascending set, one arrival at a time, behind the leading
 * sentinel that freshSampleSet supplies. sortSampleSet must turn the same arrivals, appended
 * unsorted behind the sentinel, into exactly the array SortedInsert built. That last check runs on
 * fixed edge inputs and on seeded random runs.
 */
#include "processing/sortedsamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

using namespace zl604;

TEST(InsertAt, EdgePositions)
{
    struct Case {
        const char* name;
        SampleArray start;
        qint32 value;
        qsizetype position;
        SampleArray expected;
    };
    // The expected arrays set the position rule: on an empty array the position is ignored, a
    // negative position means the front, and a position past the end appends, so {1, 2} with 9 at
    // 10 gives {1, 2, 9}.
    const Case cases[] = {
        {"empty array becomes one element", {}, 7, 0, {7}},
        {"empty array, position ignored", {}, 7, 5, {7}},
        {"front", {2, 3}, 1, 0, {1, 2, 3}},
        {"middle shifts upward", {1, 3}, 2, 1, {1, 2, 3}},
        {"past the end appends", {1, 2}, 9, 10, {1, 2, 9}},
        {"negative counts as zero", {1, 2}, 0, -4, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy of start, so no case sees another's result.
        SampleArray a = c.start;
        InsertAt(a, c.value, c.position);
        EXPECT_EQ(a, c.expected) << c.name;
    }
}

TEST(SortedInsert, ArrivalOrderGivesAscendingSetBehindSentinel)
{
    struct Case {
        const char* name;
        std::vector<qint32> arrivals;
        SampleArray expected;
    };
    // Duplicates are all kept: 5, 3, 5, 5, 7 gives sentinel, 3, 5, 5, 5, 7. A value equal to the
    // sentinel goes ahead of 4, next to the sentinel.
    const Case cases[] = {
        {"worked example", {5, 3, 5, 5, 7}, {kSampleSentinel, 3, 5, 5, 5, 7}},
        {"descending arrivals", {9, 8, 7, 6}, {kSampleSentinel, 6, 7, 8, 9}},
        {"negatives and duplicates", {0, -5, 3, -5, 0}, {kSampleSentinel, -5, -5, 0, 0, 3}},
        {"value equal to the sentinel stays in front", {4, kSampleSentinel}, {kSampleSentinel, kSampleSentinel, 4}},
        {"insert between many", {10, 20, 30, 40, 50, 25, 35, 15}, {kSampleSentinel, 10, 15, 20, 25, 30, 35, 40, 50}},
    };
    for (const Case& c : cases) {
        SampleArray a = freshSampleSet();
        for (qint32 v : c.arrivals)
            SortedInsert(a, v);
        EXPECT_EQ(a, c.expected) << c.name;
    }
}

TEST(SortSampleSet, GivesTheSetSortedInsertBuilds)
{
    // Arrivals of every sort: close values (sorted by counting), wide ones,
    // values at and below the sentinel, and long noisy runs.
    std::vector<std::vector<qint32>> arrivals = {
        {},
        {7},
        {5, 3, 5, 5, 7},
        {0, -5, 3, -5, 0},
        {4, kSampleSentinel},
        {3, std::numeric_limits<qint32>::min(), kSampleSentinel, -1, std::numeric_limits<qint32>::min()},
        {std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min(), 0},
        {1000000, -1000000, 5, 5, 7},
    };
    // The fixed seed makes every run the same, and sigmas from 0.5 to 1e9 range from nearly equal
    // values around 180000 to spreads covering the whole qint32 range.
    std::mt19937 rng(604);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (const double sigma : {0.5, 3.0, 60.0, 30000.0, 1e9}) {
        std::vector<qint32> run;
        for (int i = 0; i < 10000; ++i)
            run.push_back(static_cast<qint32>(std::clamp(180000.0 + sigma * noise(rng), -2147483648.0, 2147483647.0)));
        arrivals.push_back(run);
    }

    for (const std::vector<qint32>& a : arrivals) {
        SampleArray inserted = freshSampleSet();
        // collected holds the sentinel first and then the raw arrivals, so sortSampleSet has to
        // sort with the sentinel already in place.
        SampleArray collected = freshSampleSet();
        for (qint32 v : a) {
            SortedInsert(inserted, v);
            collected.push_back(v);
        }
        sortSampleSet(collected);
        EXPECT_EQ(collected, inserted) << a.size() << " arrivals";
    }
}
