#include "startupprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace zl604 {

namespace {

class ExposeProbe final : public QObject {
public:
    explicit ExposeProbe(QWidget& window) : QObject(&window), m_window(&window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_done || event->type() != QEvent::Expose || m_window == nullptr || watched != m_window->windowHandle())
            return false;
        m_done = true;
        // After the exposure has been handled (the first picture painted).
        QMetaObject::invokeMethod(
            this,
            [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                // The processor time as well: on a busy machine it varies less than the wall clock.
                timespec cpu{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("exposed_ns=%lld cpu_ns=%lld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                            static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> m_window;
    bool m_done = false;
};

} // namespace

bool armStartupProbe(QWidget& window)
{
    if (!qEnvironmentVariableIsSet("ZL604_STARTUP_PROBE"))
        return false;
    // The window's native handle does not exist before it is shown: watch every
    // object and pick the window's handle when its exposure arrives.
    QCoreApplication::instance()->installEventFilter(new ExposeProbe(window));
    return true;
}

} // namespace zl604
