#pragma once
// Hand-over of measurement records from the producing thread to the
// user-interface thread. Bounded, so a program that stops fetching cannot make
// the process grow without limit: what does not fit is dropped and counted.

#include "processing/measurementrecord.h"

#include <QtGlobal>

#include <mutex>
#include <span>
#include <vector>

namespace zl604 {

class RecordQueue {
public:
    // A second of the link at full speed (about 44 MB): the user interface may
    // be held up that long without a record being lost.
    static constexpr qsizetype kDefaultCapacity = 1000000;

    struct PushResult {
        qsizetype accepted = 0;   // records appended, in the given order
        qsizetype dropped = 0;    // records that did not fit (the tail of the batch)
    };

    explicit RecordQueue(qsizetype capacity = kDefaultCapacity);

    // Appends as many records as fit; the rest of the batch is dropped.
    PushResult push(std::span<const MeasurementRecord> records);
    // Takes every waiting record out, oldest first.
    [[nodiscard]] std::vector<MeasurementRecord> drain();
    void clear();

    [[nodiscard]] qsizetype size() const;
    [[nodiscard]] qsizetype capacity() const;
    // A smaller capacity keeps what is already waiting; further pushes are dropped
    // until the queue has been drained below the new limit. Negative counts as 0.
    void setCapacity(qsizetype capacity);
    // Records dropped since construction.
    [[nodiscard]] qint64 droppedTotal() const;

private:
    mutable std::mutex m_mutex;
    std::vector<MeasurementRecord> m_records;
    qsizetype m_capacity;
    qint64 m_dropped = 0;
};

} // namespace zl604
