/*
 * Turns the text of a status information item into a 32-bit word, and the word into report rows
 * plus a summary line. statusWordFromText keeps its result inside the range that decodeStatus
 * clamps to, so the two can be chained. decodeStatus marks and counts only the bits present in the
 * two tables below.
 */
#include "settings/statusinfo.h"

#include "core/numberforms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zl604 {

namespace {

// Each entry's position in this table is its row's position in the report.
constexpr std::array kSystemBits{
    StatusBit{1, "Main Board EEPROM Data Memory Error"},
    StatusBit{2, "Main Board Reference-DAC Error"},
    StatusBit{4, "Main Board Temperature Sensor Error"},
    StatusBit{8, "Main Board Temperature Alarm"},
    StatusBit{16, "Main Board Power Failure"},
    StatusBit{128, "Display Board Communication Error"},
    StatusBit{256, "Preamplifier Communication Error"},
};

constexpr std::array kPreamplifierBits{
    StatusBit{1, "EEPROM Data Memory Communication Timeout"},
    StatusBit{2, "EEPROM Data Memory Verify Error"},
    StatusBit{4, "Invalid Rx-Packet"},
    StatusBit{8, "Invalid Tx-Packet"},
    StatusBit{16, "Invalid Packet Content"},
    StatusBit{32, "Status Reading Failure (remaining bits invalid)"},
};

// These are the ends of the range a word's text may stand for: from the signed 32-bit minimum up
// to the unsigned 32-bit maximum, so both readings of 32 bits fit.
constexpr qint64 kLowest = std::numeric_limits<qint32>::min();
constexpr qint64 kHighest = std::numeric_limits<quint32>::max();

const char* wordName(StatusWord word)
{
    return word == StatusWord::System ? "System Status" : "Preamplifier Status";
}

} // namespace

std::span<const StatusBit> statusBits(StatusWord word)
{
    if (word == StatusWord::System)
        return kSystemBits;
    return kPreamplifierBits;
}

qint64 statusWordFromText(QStringView text)
{
    const double value = forms::numericStart(text);
    if (std::isnan(value))
        return 0;
    // Clamping comes before rounding, so a text of 5e12 gives 4294967295 rather than a wrapped
    // value.
    if (value <= static_cast<double>(kLowest))
        return kLowest;
    if (value >= static_cast<double>(kHighest))
        return kHighest;
    return forms::roundHalfEven(value);
}

StatusReport decodeStatus(StatusWord word, qint64 value)
{
    // A negative word is the same 32 bits read as a signed number.
    const auto bits = static_cast<quint32>(std::clamp(value, kLowest, kHighest));
    const QString name = QString::fromLatin1(wordName(word));

    StatusReport report;
    for (const StatusBit& bit : statusBits(word)) {
        StatusRow row{QString::number(bit.value), QString::fromLatin1(bit.description), false};
        // For example, value -1 becomes 0xFFFFFFFF after the cast, so every listed bit is marked.
        // Value 9 marks bits 1 and 8 and counts 2.
        if (value != 0 && (bits & bit.value) != 0) {
            row.marked = true;
            ++report.errorCount;
        }
        report.rows.push_back(std::move(row));
    }

    if (value == 0) {
        report.summary = QStringLiteral("No error detected (") + name + QStringLiteral(": 0)");
        return report;
    }
    // For 9 on the system word the summary reads "2 errors detected, description see below (System
    // Status:", then the value in plainNumber's form, then ")". A count of one uses the singular
    // wording.
    const QString tail = QStringLiteral(" errors detected, description see below (") + name + u':';
    if (report.errorCount == 1)
        report.summary = QStringLiteral("1 error detected, description see below (") + name + u':';
    else
        report.summary = QString::number(report.errorCount) + tail;
    report.summary += forms::plainNumber(static_cast<double>(value)) + u')';
    return report;
}

} // namespace zl604
