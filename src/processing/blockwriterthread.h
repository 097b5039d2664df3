#pragma once
// Writes blocks of bytes to a device on a thread of its own, so that a device
// that is slow for a moment (a disk flushing its cache) holds up that thread
// and not the one that fills the blocks. The hand-off is bounded: a block
// that would take the waiting bytes past the capacity is not taken, and the
// caller decides what that means (the capture counts the lines it loses).
//
// After a write fails the thread writes nothing more; the blocks written before
// stay, the error is kept, and blocks handed afterwards are discarded. Each
// block goes to the device whole or not at all (see writeWholeBlock).

#include "core/namedthread.h"

#include <QIODevice>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace zl604 {

// The reason a device gives for refusing data, or a plain sentence when it gives none.
[[nodiscard]] QString writeErrorText(const QIODevice& device);

struct BlockWrite {
    bool ok = true;
    qint64 kept = 0;  // bytes of the block the device holds
    QString error;    // why it failed
};
// Writes a block whole or, where the device can be cut back (a file), not at
// all: a write that fails part-way (a disk full in the middle of the block)
// leaves the file as it was before the block. A file written in blocks of
// whole lines thus never ends in the middle of a line, which would make the
// lines before it unreadable as well.
[[nodiscard]] BlockWrite writeWholeBlock(QIODevice& device, const char* data, qint64 size);

class BlockWriterThread {
public:
    using Block = std::vector<char>;

    // The device must be open for writing; from now on only this object's
    // thread uses it, until the object is gone.
    BlockWriterThread(QIODevice& device, qint64 capacityBytes, const QString& threadName);
    // Writes what is waiting (unless the device has failed), then ends the thread.
    ~BlockWriterThread();

    BlockWriterThread(const BlockWriterThread&) = delete;
    BlockWriterThread& operator=(const BlockWriterThread&) = delete;

    // Takes the first `size` bytes of `block` for writing and gives the caller
    // an empty block to fill instead (one already written, when there is one).
    // False, with `block` left as it was, when the waiting bytes would exceed
    // the capacity.
    bool hand(Block& block, qint64 size);
    // Waits until every block handed so far is written or discarded.
    void waitWritten();

    [[nodiscard]] bool failed() const;
    [[nodiscard]] QString errorString() const;
    // Bytes the device has taken.
    [[nodiscard]] qint64 written() const;

private:
    struct Pending {
        Block bytes;
        qint64 size = 0;
    };
    void run();
    // Writes one block; false when the device refused data.
    bool writeBlock(const Pending& block);

    QIODevice& m_device;
    const qint64 m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;     // a block waits, or the end is asked for
    std::condition_variable m_drained;  // the queue has run empty
    std::deque<Pending> m_queue;        // guarded by m_mutex, as is everything below
    std::vector<Block> m_emptyBlocks;
    qint64 m_waitingBytes = 0;
    bool m_busy = false;                // a block is being written
    bool m_stop = false;
    bool m_failed = false;
    QString m_error;
    qint64 m_written = 0;
    NamedThread m_thread;
};

} // namespace zl604
