#pragma once
// Ctrl+C while a command runs: the signal handler only raises a flag; the
// command looks at it on its next tick and ends cleanly (a capture closes a
// complete file).

namespace zl604::cli {

// SIGINT and SIGTERM raise the flag instead of ending the process.
void installInterruptHandler();
// What the handler does (also callable from a test).
void requestInterrupt();
[[nodiscard]] bool interruptRequested();
void clearInterrupt();

} // namespace zl604::cli
