#pragma once
// The search and connection messages, shared by the main window and the
// firmware uploader, which keeps a device list of its own.

#include <QString>

namespace zl604 {

// "Please check the USB connection to the System" / "and ensure that the System is operating."
[[nodiscard]] QString checkConnectionAdvice();

[[nodiscard]] QString connectedSearchRefusedText(const QString& deviceName);
[[nodiscard]] QString noSystemFoundText();
[[nodiscard]] QString systemsFoundText(qsizetype count);
[[nodiscard]] QString connectFailedText(const QString& deviceName, long errorNumber);
[[nodiscard]] QString disconnectFailedText(long errorNumber);

} // namespace zl604
