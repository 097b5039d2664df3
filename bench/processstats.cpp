/*
 * Reads the CPU time of each thread and the resident memory of the running process from Linux
 * /proc files. threadTimes walks the entries under /proc/self/task, parses each stat line after
 * the thread name and turns clock ticks into seconds. residentBytes scales the page count from
 * statm by the page size. No state is kept between calls, so each call is a fresh snapshot.
 */
#include "processstats.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace zl604::bench {

namespace {

// An unreadable file gives an empty array, which both callers then skip or turn into 0.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

std::vector<ThreadTime> threadTimes()
{
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    std::vector<ThreadTime> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // "tid (name) state ppid ..." with utime and stime as fields 14 and 15;
        // the name may hold blanks, so the fields are counted after its ')'.
        const QByteArray stat = readAll(tasks.filePath(id + QStringLiteral("/stat")));
        const qsizetype open = stat.indexOf('(');
        const qsizetype close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        // Skipping ") " makes the state field 3 land at index 0, so utime (field 14) is index 11
        // and stime (field 15) is index 12; that is why 13 fields are required.
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        ThreadTime t;
        t.id = id.toLongLong();
        t.name = QString::fromLocal8Bit(stat.mid(open + 1, close - open - 1));
        // For example, 250 plus 50 ticks at 100 ticks per second give 3.0 seconds.
        t.cpuSeconds = (fields[11].toDouble() + fields[12].toDouble()) / ticks;
        out.push_back(t);
    }
    return out;
}

qint64 residentBytes()
{
    const QList<QByteArray> fields = readAll(QStringLiteral("/proc/self/statm")).split(' ');
    if (fields.size() < 2)
        return 0;
    // The second statm field counts resident pages, so 2000 pages of 4096 bytes give 8192000
    // bytes.
    return fields[1].toLongLong() * static_cast<qint64>(sysconf(_SC_PAGESIZE));
}

} // namespace zl604::bench
