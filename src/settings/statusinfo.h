#pragma once
// The two status words the System reports among its read-only information,
// decoded bit by bit into the named conditions the status window lists.
// Only the listed bits count; any other bit set in a word is neither shown
// nor counted.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <span>
#include <vector>

namespace zl604 {

enum class StatusWord { System, Preamplifier };

struct StatusBit {
    quint32 value;
    const char* description;
};

// The listed bits of a word, in table order.
[[nodiscard]] std::span<const StatusBit> statusBits(StatusWord word);

// The word an information item shows: the numeric value at the start of its
// text, rounded to an integer. A word is 32 bits wide, so a value beyond
// -2^31 .. 2^32-1 is clamped to those ends rather than wrapped. Anything that
// is not a number ("?" before the System was read) gives 0.
[[nodiscard]] qint64 statusWordFromText(QStringView text);

struct StatusRow {
    QString value;        // the bit value as decimal text
    QString description;
    bool marked = false;  // the bit is set: the row is shown in red
};

struct StatusReport {
    QString summary;
    int errorCount = 0;
    std::vector<StatusRow> rows;  // the listed bits in table order (no heading row)
};

[[nodiscard]] StatusReport decodeStatus(StatusWord word, qint64 value);

} // namespace zl604
