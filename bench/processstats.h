#pragma once
// What the process costs, read from /proc (Linux): CPU seconds of each thread
// by its name, and the resident size.

#include <QString>
#include <QtGlobal>

#include <vector>

namespace zl604::bench {

struct ThreadTime {
    qint64 id = 0;
    QString name;
    double cpuSeconds = 0.0;  // user + system
};

// Every thread of the process that is alive now.
[[nodiscard]] std::vector<ThreadTime> threadTimes();

// Resident set size in bytes; 0 when it cannot be read.
[[nodiscard]] qint64 residentBytes();

} // namespace zl604::bench
