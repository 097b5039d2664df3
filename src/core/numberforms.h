#pragma once
// Every textual form of a number or date that the program writes or reads.
// Nobody else formats numbers by hand: windows, file writers and readers all
// call these functions, so a form is defined in exactly one place.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

namespace zl604::forms {

// Numeric format masks as used throughout the program ("###,###,##0", "##0.000",
// "#0.0#####", "#####0.0 s", "###,###,##0 kB", "00", ...):
//   '0'  digit placeholder that always shows a digit,
//   '#'  digit placeholder shown only when significant,
//   '.'  position of the decimal separator (the locale's),
//   ','  between integer placeholders: thousands grouping with the locale's separator,
//   anything else after the last placeholder is a literal suffix (" s", " kB", "°").
// Values are rounded to the mask's decimals, halves away from zero, on the
// value's decimal form with 15 significant digits (as the Basic runtime reads a
// double before formatting: 1.005 -> "1.01" with "0.00"). '#' decimals drop
// trailing zeros, and the separator goes too when no decimal is left. Negative
// values get a leading '-', also when the rounded digits are all zero
// (-0.0001 with "0.000" -> "-0.000"). NaN and infinities give "NaN", "Inf", "-Inf".
[[nodiscard]] QString formatMask(double value, QStringView mask, const QLocale& locale = QLocale());

// Plain decimal form used inside messages and as the start of list-style file items:
// a blank in place of the sign for values that are not negative, else '-', then the
// shortest form with up to 15 significant digits, "." as decimal point, no leading
// zero before the point, exponent form "1E+20" / "1E-05" for very large or small values.
//   5 -> " 5", -0.2 -> "-.2", 0 -> " 0", 16777215 -> " 16777215"
[[nodiscard]] QString plainNumber(double value);

// The list-style number of the properties, chart and setup files: the plain
// number followed by one blank. -0.2 -> "-.2 ", 16777215 -> " 16777215 ", 0 -> " 0 ".
[[nodiscard]] QString listNumber(double value);

// Default text of a single-precision value: at most 7 significant digits, no
// trailing zeros, the locale's decimal separator, exponent form ("1E+07",
// "1E-05") where 7 digits no longer suffice. 3.1415927f -> "3.141593", 0.5f -> "0.5".
[[nodiscard]] QString singleText(float value, const QLocale& locale = QLocale());

// singleText and plain integers as bytes, for writers of many values: numberbytes.h.

// Default text of a double-precision value: as singleText with up to 15 digits.
[[nodiscard]] QString doubleText(double value, const QLocale& locale = QLocale());

// The numeric value at the start of a text: blanks and tabs are skipped wherever
// they stand, then an optional sign, digits, an optional "." and fraction, an
// optional exponent (E or D); reading stops at the first character that does not
// continue the number. Always "." as decimal point. No number -> 0.
// "&H" and "&O" introduce hexadecimal and octal integers; those that fit in 16
// bits are 16-bit signed ("&HFFFF" -> -1), those that fit in 32 bits 32-bit signed.
// An exponent beyond the double range gives an infinity (or 0 when too small).
//   "  -.2 Background Color" -> -0.2, "1 2 3" -> 123, "abc" -> 0
[[nodiscard]] double numericStart(QStringView text);

// Strict conversion of a stored text to a number in the given locale (the form
// singleText/doubleText write). Surrounding blanks are allowed; anything else
// that is not part of the number, group separators included, and values beyond
// the double range give no value.
[[nodiscard]] std::optional<double> parseNumber(QStringView text, const QLocale& locale = QLocale());

// Strict conversion of a stored integer text ("-12", " 7 "); no value for
// anything else, including fractions and numbers outside 64 bits.
[[nodiscard]] std::optional<qint64> parseInteger(QStringView text);

// Rounding to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Out-of-range values saturate at the limits of the
// target type; NaN gives 0.
[[nodiscard]] qint64 roundHalfEven(double value);
[[nodiscard]] qint32 roundToInt32(double value);
[[nodiscard]] qint16 roundToInt16(double value);
// A double as single precision, saturating at the largest finite singles; NaN gives 0.
[[nodiscard]] float toSingle(double value);

// Long date ("dddddd") and long time ("ttttt") of the locale, as written into
// file headers. The long time has hours, minutes and seconds and no time zone.
[[nodiscard]] QString longDate(const QDate& date, const QLocale& locale = QLocale());
[[nodiscard]] QString longTime(const QTime& time, const QLocale& locale = QLocale());

} // namespace zl604::forms
