#include "link/recordqueue.h"

#include <algorithm>

namespace zl604 {

RecordQueue::RecordQueue(qsizetype capacity) : m_capacity(std::max<qsizetype>(0, capacity)) {}

RecordQueue::PushResult RecordQueue::push(std::span<const MeasurementRecord> records)
{
    const auto offered = static_cast<qsizetype>(records.size());
    std::lock_guard lock(m_mutex);
    const auto used = static_cast<qsizetype>(m_records.size());
    const qsizetype room = std::max<qsizetype>(0, m_capacity - used);
    PushResult result;
    result.accepted = std::min(room, offered);
    result.dropped = offered - result.accepted;
    m_records.insert(m_records.end(), records.begin(), records.begin() + result.accepted);
    m_dropped += result.dropped;
    return result;
}

std::vector<MeasurementRecord> RecordQueue::drain()
{
    std::vector<MeasurementRecord> out;
    std::lock_guard lock(m_mutex);
    // Swapping keeps the time under the lock independent of the batch size.
    out.swap(m_records);
    // Room for a batch like this one, so the producer does not grow the next
    // one step by step; batch after batch then reuses the same memory.
    m_records.reserve(out.size());
    return out;
}

void RecordQueue::clear()
{
    std::lock_guard lock(m_mutex);
    m_records.clear();
}

qsizetype RecordQueue::size() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<qsizetype>(m_records.size());
}

qsizetype RecordQueue::capacity() const
{
    std::lock_guard lock(m_mutex);
    return m_capacity;
}

void RecordQueue::setCapacity(qsizetype capacity)
{
    std::lock_guard lock(m_mutex);
    m_capacity = std::max<qsizetype>(0, capacity);
}

qint64 RecordQueue::droppedTotal() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

} // namespace zl604
