// The bounded hand-over queue between the producing thread and the UI thread.
#include "link/recordqueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using zl604::MeasurementRecord;
using zl604::RecordQueue;

namespace {

// Records numbered by their packet number, so order and loss are visible.
std::vector<MeasurementRecord> numbered(int first, int count)
{
    // The vector is sized up front, so a count of zero yields an empty batch; every field except
    // PacketNumber keeps its default value.
    std::vector<MeasurementRecord> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)].PacketNumber = first + i;
    return out;
}

// Reduces records to their packet numbers so a single vector comparison checks both the order and
// the absence of gaps or losses.
std::vector<int> packetNumbers(const std::vector<MeasurementRecord>& records)
{
    std::vector<int> out;
    for (const auto& r : records)
        out.push_back(r.PacketNumber);
    return out;
}

} // namespace

TEST(RecordQueue, DrainReturnsEverythingInOrderAndEmpties)
{
    // The capacity of 100 is far above the five records pushed, so nothing may be dropped. drain
    // must return both batches joined in push order, and a second drain on the emptied queue must
    // return an empty vector.
    RecordQueue queue(100);
    (void)queue.push(numbered(0, 3));
    (void)queue.push(numbered(3, 2));
    EXPECT_EQ(queue.size(), 5);
    EXPECT_EQ(packetNumbers(queue.drain()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.size(), 0);
    EXPECT_TRUE(queue.drain().empty());
    EXPECT_EQ(queue.droppedTotal(), 0);
}

struct OverflowCase {
    const char* name;
    qsizetype capacity;
    // accepted runs parallel to this list: entry b is the expected accepted count for batch b.
    std::vector<int> batches;           // sizes pushed one after the other
    std::vector<qsizetype> accepted;    // accepted per batch
    // Expected to equal the sum over all batches of the batch size minus its accepted count.
    qint64 droppedTotal;
};

class RecordQueueOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(RecordQueueOverflow, KeepsTheHeadDropsAndCountsTheRest)
{
    const OverflowCase& tc = GetParam();
    RecordQueue queue(tc.capacity);
    // Carries the numbering from one batch to the next, so all pushed records form one run
    // starting at 0.
    int next = 0;
    qsizetype kept = 0;
    for (std::size_t b = 0; b < tc.batches.size(); ++b) {
        const auto result = queue.push(numbered(next, tc.batches[b]));
        EXPECT_EQ(result.accepted, tc.accepted[b]) << "batch " << b;
        // Every record of a batch must be counted as either accepted or dropped, with none left
        // unaccounted.
        EXPECT_EQ(result.dropped, tc.batches[b] - tc.accepted[b]) << "batch " << b;
        next += tc.batches[b];
        kept += result.accepted;
    }
    EXPECT_EQ(queue.droppedTotal(), tc.droppedTotal);
    // What was kept is the oldest part of the stream, complete and in order.
    std::vector<int> expected;
    // Because the queue keeps the head of the stream, the records kept are exactly 0 to kept - 1.
    for (int i = 0; i < kept; ++i)
        expected.push_back(i);
    EXPECT_EQ(packetNumbers(queue.drain()), expected);
}

// Example "splitBatch": with capacity 5, the first 3 records leave room for 2, so 2 of the next
// batch of 4 are accepted and 2 dropped. In "fullThenMore" the later batches of 1 and 3 are both
// dropped, 4 in total.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordQueueOverflow,
    ::testing::Values(OverflowCase{"exactlyFull", 5, {2, 3}, {2, 3}, 0},
                      OverflowCase{"splitBatch", 5, {3, 4}, {3, 2}, 2},
                      OverflowCase{"fullThenMore", 4, {4, 1, 3}, {4, 0, 0}, 4},
                      OverflowCase{"zeroCapacity", 0, {2}, {0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordQueue, DroppedTotalSurvivesDrainAndRoomReturns)
{
    // With capacity 2 and 3 records pushed, 1 is dropped. drain frees room again, but droppedTotal
    // is cumulative and is not reset by drain.
    RecordQueue queue(2);
    (void)queue.push(numbered(0, 3));
    (void)queue.drain();
    const auto result = queue.push(numbered(3, 2));
    EXPECT_EQ(result.accepted, 2);
    EXPECT_EQ(queue.droppedTotal(), 1);
}

TEST(RecordQueue, ShrinkingKeepsWaitingRecordsAndRefusesNewOnes)
{
    RecordQueue queue(10);
    (void)queue.push(numbered(0, 6));
    // The capacity drops below the 6 waiting records. Nothing already queued is discarded, but
    // push accepts nothing while the size is at or above capacity. After a drain, 4 of the next 5
    // fit.
    queue.setCapacity(4);
    EXPECT_EQ(queue.size(), 6);
    EXPECT_EQ(queue.push(numbered(6, 1)).accepted, 0);
    EXPECT_EQ(packetNumbers(queue.drain()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(queue.push(numbered(7, 5)).accepted, 4);
}

// The capacity equals the whole stream, so the producer can never drop, however slowly the
// consumer drains.
constexpr int kTotal = 200000;
// 37 does not divide 200000 (37 × 5405 = 199985), so the last batch holds 15 records; the std::min
// in the producer handles that batch.
constexpr int kChunk = 37;

TEST(RecordQueue, ConcurrentProducerAndConsumerLoseNothing)
{
    RecordQueue queue(kTotal);
    std::thread producer([&queue] {
        for (int next = 0; next < kTotal; next += kChunk)
            (void)queue.push(numbered(next, std::min(kChunk, kTotal - next)));
    });
    std::vector<int> received;
    received.reserve(kTotal);
    // The consumer drains and yields until it has every record. Only then is the producer joined,
    // so push and drain really overlap in time.
    while (static_cast<int>(received.size()) < kTotal) {
        for (const auto& r : queue.drain())
            received.push_back(r.PacketNumber);
        std::this_thread::yield();
    }
    producer.join();
    ASSERT_EQ(static_cast<int>(received.size()), kTotal);
    for (int i = 0; i < kTotal; ++i)
        ASSERT_EQ(received[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(queue.droppedTotal(), 0);
}
