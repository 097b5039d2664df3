/*
 * Moves filled blocks from the caller to a worker thread through a queue guarded by one mutex.
 * hand counts the bytes against the capacity and swaps in a recycled buffer. run takes one block
 * at a time and writes it with the lock released. waitWritten sleeps until the queue is empty and
 * no write is in progress. After a failure m_failed makes run drop each later block while still
 * returning its bytes and buffer. The destructor sets m_stop and joins, so queued blocks are
 * handled before the thread ends.
 */
#include "processing/blockwriterthread.h"

#include <QFileDevice>

#include <utility>

namespace zl604 {

namespace {
// Written blocks kept for refilling; more would only hold memory.
constexpr std::size_t kKeptEmptyBlocks = 8;
} // namespace

QString writeErrorText(const QIODevice& device)
{
    const QString error = device.errorString();
    if (error.isEmpty() || error == QLatin1String("Unknown error"))
        return QStringLiteral("The device did not take the data.");
    return error;
}

BlockWrite writeWholeBlock(QIODevice& device, const char* data, qint64 size)
{
    BlockWrite result;
    // The position before the block is kept so a partly written block can be cut back to it.
    const qint64 start = device.pos();
    while (result.kept < size) {
        const qint64 n = device.write(data + result.kept, size - result.kept);
        // A zero return also counts as failure, so the loop cannot spin on a device that takes
        // nothing.
        if (n <= 0) {
            result.ok = false;
            result.error = writeErrorText(device);  // before the cut, which may set its own
            break;
        }
        result.kept += n;
    }
    // If the device is not a file or the resize fails, kept stays above zero and the partial bytes
    // remain.
    if (!result.ok && result.kept > 0) {
        auto* file = qobject_cast<QFileDevice*>(&device);
        if (file != nullptr && file->resize(start))
            result.kept = 0;
    }
    return result;
}

BlockWriterThread::BlockWriterThread(QIODevice& device, qint64 capacityBytes, const QString& threadName)
    : m_device(device), m_capacity(capacityBytes)
{
    m_thread.start(threadName.toUtf8().constData(), [this] { run(); });
}

BlockWriterThread::~BlockWriterThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

bool BlockWriterThread::hand(Block& block, qint64 size)
{
    {
        std::lock_guard lock(m_mutex);
        // With a 64 MiB capacity and 60 MiB waiting, an 8 MiB block is refused and the caller
        // keeps it. m_waitingBytes shrinks only as run finishes blocks.
        if (m_waitingBytes + size > m_capacity)
            return false;
        m_waitingBytes += size;
        m_queue.push_back(Pending{std::move(block), size});
        if (!m_emptyBlocks.empty()) {
            block = std::move(m_emptyBlocks.back());
            m_emptyBlocks.pop_back();
        } else {
            block = Block();
        }
    }
    m_wake.notify_one();
    return true;
}

void BlockWriterThread::waitWritten()
{
    std::unique_lock lock(m_mutex);
    m_drained.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

bool BlockWriterThread::failed() const
{
    std::lock_guard lock(m_mutex);
    return m_failed;
}

QString BlockWriterThread::errorString() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

qint64 BlockWriterThread::written() const
{
    std::lock_guard lock(m_mutex);
    return m_written;
}

void BlockWriterThread::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        // m_stop alone ends the loop only once the queue is empty, so a stop still lets every
        // queued block through.
        m_wake.wait(lock, [this] { return !m_queue.empty() || m_stop; });
        if (m_queue.empty())
            return;  // asked to end, and nothing is left
        Pending block = std::move(m_queue.front());
        m_queue.pop_front();
        // m_busy keeps waitWritten waiting while the taken block is off the queue but not yet
        // written.
        m_busy = true;
        const bool write = !m_failed;
        lock.unlock();
        // After a failure the waiting blocks have nowhere to go.
        const bool ok = !write || writeBlock(block);
        lock.lock();
        m_busy = false;
        m_waitingBytes -= block.size;
        if (!ok)
            m_failed = true;
        if (m_emptyBlocks.size() < kKeptEmptyBlocks)
            m_emptyBlocks.push_back(std::move(block.bytes));
        if (m_queue.empty())
            m_drained.notify_all();
    }
}

bool BlockWriterThread::writeBlock(const Pending& block)
{
    const BlockWrite result = writeWholeBlock(m_device, block.bytes.data(), block.size);
    // The write ran unlocked; the lock only guards the count and error that written() and
    // errorString() read.
    std::lock_guard lock(m_mutex);
    m_written += result.kept;
    if (!result.ok)
        m_error = result.error;
    return result.ok;
}

} // namespace zl604
