#pragma once
// Total physical memory of the machine, shown in the info window.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zl604 {

// Bytes from the "MemTotal:" line of a /proc/meminfo text ("MemTotal:  16318480 kB").
// No value when the line is missing or its number cannot be read.
[[nodiscard]] std::optional<quint64> memTotalFromMeminfo(QByteArrayView text);

// Total physical memory in bytes, read from the kernel's memory summary; no
// value when the file cannot be read.
[[nodiscard]] std::optional<quint64> totalPhysicalMemory(const QString& meminfoPath = QStringLiteral("/proc/meminfo"));

} // namespace zl604
