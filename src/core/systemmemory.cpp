/*
 * Finds the machine's total physical memory by reading the kernel memory summary and turning its
 * MemTotal line into bytes. totalPhysicalMemory only reads the file, while memTotalFromMeminfo
 * does all parsing on plain text.
 */
#include "core/systemmemory.h"

#include <QByteArray>
#include <QFile>

#include <limits>

namespace zl604 {

std::optional<quint64> memTotalFromMeminfo(QByteArrayView text)
{
    static constexpr QByteArrayView key = "MemTotal:";
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf('\n', lineStart);
        // A last line without a newline ends at the end of the text.
        if (lineEnd < 0)
            lineEnd = text.size();
        const QByteArrayView line = text.sliced(lineStart, lineEnd - lineStart);
        // Only the first MemTotal line counts; its result is returned at once, even when it cannot
        // be read.
        if (line.startsWith(key)) {
            // "<number> kB"; the kernel always reports this field in kibibytes.
            const QByteArrayView rest = line.sliced(key.size()).trimmed();
            qsizetype digits = 0;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
                ++digits;
            if (digits == 0)
                return std::nullopt;
            bool ok = false;
            const quint64 kib = rest.first(digits).toULongLong(&ok);
            // Above 18014398509481983 KiB the byte count would overflow 64 bits.
            if (!ok || kib > std::numeric_limits<quint64>::max() / 1024U)
                return std::nullopt;
            const QByteArrayView unit = rest.sliced(digits).trimmed();
            // A missing unit is taken as kB; any other unit gives no value. "MemTotal: 16318480
            // kB" gives 16710123520 bytes.
            if (!unit.isEmpty() && unit.compare("kB", Qt::CaseInsensitive) != 0)
                return std::nullopt;
            return kib * 1024U;
        }
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

std::optional<quint64> totalPhysicalMemory(const QString& meminfoPath)
{
    QFile file(meminfoPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // /proc files report size 0, so read until the end rather than by size.
    const QByteArray text = file.readAll();
    return memTotalFromMeminfo(text);
}

} // namespace zl604
