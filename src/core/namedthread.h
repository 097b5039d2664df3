#pragma once
// A thread of the program's own, named so that tools listing threads (top -H,
// gdb, perf) show what it is for. join() waits for its end through the C++
// library, so everything the thread did is ordered before what follows the
// join, also as a race detector sees it (Qt's own thread join is invisible to
// ThreadSanitizer when Qt is not built with it).

#include <functional>
#include <thread>

namespace zl604 {

class NamedThread {
public:
    NamedThread() = default;
    NamedThread(const NamedThread&) = delete;
    NamedThread& operator=(const NamedThread&) = delete;
    // Joins a thread still running: its body must have been told to end.
    ~NamedThread() { join(); }

    // Runs `body` on a new thread called `name` (at most 15 characters are
    // shown). Only when no thread is running.
    void start(const char* name, std::function<void()> body);
    // Waits for the body to return; nothing when no thread runs.
    void join();
    [[nodiscard]] bool running() const { return m_thread.joinable(); }

private:
    std::thread m_thread;
};

} // namespace zl604
