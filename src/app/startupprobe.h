#pragma once
// The start-up measurement (scripts/startup.sh): with ZL604_STARTUP_PROBE set in
// the environment, a program writes the wall-clock time at which its main window
// was first exposed and the processor time it had used by then
// ("exposed_ns=<nanoseconds since the epoch> cpu_ns=<nanoseconds>") to standard
// output and leaves its event loop. Without the variable nothing changes.
//
// The minimal Qt program the start-up is held against uses the same probe, so
// both are measured at the same point.

class QWidget;

namespace zl604 {

// Arms the probe on the window before it is shown; false when not measuring.
bool armStartupProbe(QWidget& window);

} // namespace zl604
