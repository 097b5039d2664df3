#pragma once
// Millisecond tick counter. The program reads a monotonic clock; tests substitute
// a clock they advance by hand, so every timed rule (drift slots, capture
// duration) can be checked without waiting.

#include <QElapsedTimer>
#include <QtGlobal>

namespace zl604 {

class TickClock {
public:
    virtual ~TickClock() = default;
    // Milliseconds since an arbitrary fixed start; never decreases, never wraps.
    [[nodiscard]] virtual qint64 nowMs() const = 0;
};

class MonotonicClock final : public TickClock {
public:
    MonotonicClock() { m_timer.start(); }
    [[nodiscard]] qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

class ManualClock final : public TickClock {
public:
    explicit ManualClock(qint64 startMs = 0) : m_now(startMs) {}
    [[nodiscard]] qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }
    void set(qint64 ms) { m_now = ms; }

private:
    qint64 m_now;
};

} // namespace zl604
