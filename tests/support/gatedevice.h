#pragma once
// A write-only device whose writes wait until the test opens its gate, as a
// disk does that is busy for a moment. Used from a writer thread; the test
// reads the bytes once the writer has finished.

#include <QByteArray>
#include <QIODevice>

#include <condition_variable>
#include <mutex>

namespace zl604::testing {

class GateDevice final : public QIODevice {
public:
    // The bytes go to `store` when one is given, so they outlive the device.
    explicit GateDevice(bool open = false, QByteArray* store = nullptr)
        : m_open(open), m_store(store ? store : &m_own)
    {
    }

    void closeGate()
    {
        std::lock_guard lock(m_mutex);
        m_open = false;
    }
    void openGate()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    [[nodiscard]] QByteArray contents() const
    {
        std::lock_guard lock(m_mutex);
        return *m_store;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
        m_store->append(data, static_cast<qsizetype>(size));
        return size;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open;
    QByteArray m_own;
    QByteArray* m_store;
};

} // namespace zl604::testing
