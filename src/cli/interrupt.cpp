/*
 * Turns SIGINT and SIGTERM into a process-wide flag that the commands poll, so a running command
 * can end itself.
 */
#include "cli/interrupt.h"

#include <atomic>
#include <csignal>

namespace zl604::cli {

namespace {
// Lock-free, so the handler may set it.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onInterrupt(int) { g_interrupted.store(true); }
} // namespace

void installInterruptHandler()
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    // An empty mask blocks no other signals while the handler runs.
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void requestInterrupt() { g_interrupted.store(true); }
bool interruptRequested() { return g_interrupted.load(); }
void clearInterrupt() { g_interrupted.store(false); }

} // namespace zl604::cli
