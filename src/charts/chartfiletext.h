#pragma once
// Pieces shared by the drift chart (.dri) and histogram chart (.his) files:
// both are line files in the system's code page with CR LF line ends, numbers
// in the printed form (leading blank when not negative, one blank after),
// data lines of two double-quoted texts, and the same checks of the name a
// file is saved under.

#include "core/linereader.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>
#include <utility>

class QIODevice;

namespace zl604::charts {

inline const QString kCrLf = QStringLiteral("\r\n");

using zl604::LineReader;

// Writes the text in the system's code page. No value on success, else the
// device's reason.
[[nodiscard]] std::optional<QString> writeText(QIODevice& device, const QString& text);

// The second header line: long date, ", ", long time.
[[nodiscard]] QString createdLine(const QDateTime& created, const QLocale& locale);

// A number printed alone or in front of a caption: " 61 ", "-.2 ".
[[nodiscard]] QString printedNumber(double value);
// A single-precision value printed with the 7 digits it has: 0.1f -> " .1 ".
[[nodiscard]] QString printedSingle(float value);

// "first","second"
[[nodiscard]] QString quotedPair(const QString& first, const QString& second);
// The two fields of a data line: each either a double-quoted text (taken as
// it stands, up to the closing quote) or a bare text up to the comma (blanks
// around it dropped). No value unless the line holds exactly two fields, or
// when a bare field holds a quote.
[[nodiscard]] std::optional<std::pair<QString, QString>> splitPair(const QString& line);

// A value written as text into a data line: the shortest "." form that reads
// back to the same double ("0.25", "-1.5E-05").
[[nodiscard]] QString valueText(double value);
// Reads a value text: the "." form first, the locale's form as a fallback (a
// file written by hand). No value for anything else.
[[nodiscard]] std::optional<double> readValue(const QString& text, const QLocale& locale = QLocale());

// first + CR LF + name + CR LF + CR LF + last: the form of every file message.
[[nodiscard]] QString fileMessage(const QString& first, const QString& fileName, const QString& last);

// Save As: the file title (name without folder, blanks trimmed) must have at
// least 5 characters and the name must end with the suffix (".dri") in any case.
[[nodiscard]] bool hasChartSuffix(const QString& fileName, const QString& suffix);

} // namespace zl604::charts
