#pragma once
// A write-only device that takes a limited number of bytes and then refuses
// every write with an error, as a full disk does. It counts the write calls
// that reached it, so tests can see how much the writer batches. The bytes go
// to a store the test owns, so they can be checked after the device is gone.

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <limits>

namespace zl604::testing {

class LimitedDevice final : public QIODevice {
public:
    explicit LimitedDevice(qint64 capacity = std::numeric_limits<qint64>::max(), QByteArray* store = nullptr,
                           int* writeCalls = nullptr)
        : m_capacity(capacity), m_store(store ? store : &m_own), m_calls(writeCalls ? writeCalls : &m_ownCalls)
    {
    }

    [[nodiscard]] const QByteArray& contents() const { return *m_store; }
    [[nodiscard]] int writeCalls() const { return *m_calls; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        ++*m_calls;
        const qint64 room = m_capacity - m_store->size();
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 taken = std::min(room, size);
        m_store->append(data, static_cast<qsizetype>(taken));
        return taken;
    }

private:
    qint64 m_capacity;
    QByteArray m_own;
    QByteArray* m_store;
    int m_ownCalls = 0;
    int* m_calls;
};

} // namespace zl604::testing
