/*
 * Converts between numbers and the program's texts: format masks, %G-style forms with the locale's
 * decimal point, the blank-signed plain form, strict locale parsing, and a lenient reader of a
 * text's leading number, including &H and &O. formatMask cuts a value to fifteen significant
 * digits with decimalDigits and rounds those digits with roundDigits, so binary noise never tips a
 * mask's rounding. writeSingleTextExactly serves the byte writer of numberbytes.h for the values
 * its fast path leaves. Integer rounding is half to even and saturating; long times drop the
 * locale's zone.
 */
#include "core/numberforms.h"

#include "core/numberbytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace zl604::forms {

namespace {

// ---------------------------------------------------------------------------
// Decimal digits of a double

// The value's decimal form with at most 15 significant digits: digits without
// leading or trailing zeros, and the number of digits in front of the point
// (may be zero, negative or larger than the digit count). 0 gives no digits.
// Fifteen digits are what the Basic runtime converts a double to before it
// applies a mask, so binary noise in the 16th/17th digit never tips a rounding.
struct DecimalDigits {
    std::string digits;
    int intLength = 0;
};

// Scientific form with 14 digits after the point gives 15 significant ones; e.g. 123.45 prints as
// 1.23450000000000e+02, which yields digits "12345" and intLength 3.
DecimalDigits decimalDigits(double magnitude)
{
    DecimalDigits result;
    if (magnitude == 0.0)
        return result;
    char buffer[64];
    const auto conv = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(conv.ptr - buffer));
    // "d.ddddddddddddddde+XX"
    const auto ePos = text.find('e');
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.')
            result.digits.push_back(text[i]);
    }
    int exponent = 0;
    const char* expBegin = text.data() + ePos + 1;
    // from_chars takes a '-' but not a '+', so a plus sign of the exponent is stepped over.
    if (*expBegin == '+')
        ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);
    result.intLength = exponent + 1;
    while (!result.digits.empty() && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

// Rounds to `decimals` places after the point, halves away from zero.
void roundDigits(DecimalDigits& d, int decimals)
{
    // keep is the number of digits that stay; e.g. digits "12345", intLength 3 and one decimal
    // give keep 4, and the fifth digit '5' rounds "1234" up to "1235", that is 123.5.
    const long long keepLong = static_cast<long long>(d.intLength) + decimals;
    if (keepLong >= static_cast<long long>(d.digits.size()))
        return;
    // A negative keep means the value lies more than a whole digit below the last kept place, e.g.
    // 0.0004 (intLength -3) with two decimals; it rounds to zero, the empty digit string.
    if (keepLong < 0) {
        d.digits.clear();
        return;
    }
    const auto keep = static_cast<std::size_t>(keepLong);
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        std::size_t i = keep;
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        // A carry that passes the first digit adds a leading '1' and lengthens the integer part:
        // 9.96 with one decimal becomes "1" with intLength 2, that is 10.
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.intLength;
        } else {
            ++d.digits[i - 1];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Places outside the kept digits read as '0': leading zeros of a fraction and the padding of
// integer places and decimals both come from here.
char digitAt(const DecimalDigits& d, long long index)
{
    if (index < 0 || index >= static_cast<long long>(d.digits.size()))
        return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------
// Format masks

struct Mask {
    // Literal text before the first placeholder or point; the suffix is whatever follows where the
    // placeholder runs stop.
    QString prefix;
    QString suffix;
    int minIntDigits = 0;    // '0' placeholders in front of the point
    bool grouping = false;   // ',' between integer placeholders
    int minDecimals = 0;     // decimals always shown (up to the last '0' after the point)
    int maxDecimals = 0;     // all placeholders after the point
};

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// Reads the mask in three runs (prefix, integer placeholders with commas, then point and decimal
// placeholders); e.g. "#,##0.0#" gives grouping, one minimal integer digit and one to two
// decimals.
Mask parseMask(QStringView mask)
{
    Mask m;
    qsizetype i = 0;
    const qsizetype n = mask.size();
    while (i < n && !isPlaceholder(mask[i]) && mask[i] != u'.')
        ++i;
    m.prefix = mask.first(i).toString();

    bool seenPlaceholder = false;
    bool pendingComma = false;
    while (i < n && (isPlaceholder(mask[i]) || mask[i] == u',')) {
        if (mask[i] == u',') {
            // A comma counts only between two placeholders; one before the first placeholder or
            // right before the point sets no grouping.
            pendingComma = seenPlaceholder;
        } else {
            if (pendingComma)
                m.grouping = true;
            pendingComma = false;
            seenPlaceholder = true;
            if (mask[i] == u'0')
                ++m.minIntDigits;
        }
        ++i;
    }
    if (i < n && mask[i] == u'.') {
        ++i;
        while (i < n && isPlaceholder(mask[i])) {
            ++m.maxDecimals;
            if (mask[i] == u'0')
                m.minDecimals = m.maxDecimals;
            ++i;
        }
    }
    m.suffix = mask.sliced(i).toString();
    return m;
}

QString groupDigits(const QString& digits, const QString& separator)
{
    if (digits.size() <= 3 || separator.isEmpty())
        return digits;
    QString out;
    out.reserve(digits.size() + (digits.size() / 3) * separator.size());
    // The first group takes the leftover digits: "1234567" gives 1, then 234 and 567, as
    // "1,234,567".
    const qsizetype firstGroup = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out += digits.first(firstGroup);
    for (qsizetype pos = firstGroup; pos < digits.size(); pos += 3) {
        out += separator;
        out += digits.sliced(pos, 3);
    }
    return out;
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

// ---------------------------------------------------------------------------
// %G-like texts

// printf("%.<precision>G") in the C locale, whatever the process locale is.
std::string generalForm(double magnitude, int precision)
{
    char buffer[64];
    const auto conv = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::general, precision);
    std::string text(buffer, static_cast<std::size_t>(conv.ptr - buffer));
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

QString localisedGeneral(double value, int precision, const QLocale& locale)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // The sign goes in front separately and only '.' is swapped for the locale's point, e.g. -1.5
    // with a comma locale gives "-1,5".
    const std::string text = generalForm(std::fabs(value), precision);
    QString out;
    if (value < 0)
        out += u'-';
    for (char c : text) {
        if (c == '.')
            out += locale.decimalPoint();
        else
            out += QLatin1Char(c);
    }
    return out;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Out-of-range exponents: overflow gives infinity, underflow zero.
double toDouble(const std::string& text, bool negativeExponent)
{
    double value = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value unset on a range error; the exponent's sign tells underflow (0)
    // from overflow (an infinity with the mantissa's sign).
    if (res.ec == std::errc::result_out_of_range) {
        const bool negative = !text.empty() && text.front() == '-';
        if (negativeExponent)
            return 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (res.ec != std::errc())
        return 0.0;
    return value;
}

// "&H" / "&O" prefixed integers. Like the Basic runtime, a value that fits in
// 16 bits is read as a 16-bit signed integer (&HFFFF = -1), one that fits in
// 32 bits as a 32-bit signed integer.
double radixNumber(const QString& text, int radix)
{
    quint64 value = 0;
    int digits = 0;
    // Parsing starts after the two-character prefix and stops at the first character that is not a
    // digit of the radix, so trailing text is ignored.
    for (qsizetype i = 2; i < text.size(); ++i) {
        const char c = text[i].toLower().toLatin1();
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0 || digit >= radix)
            break;
        // Stops before value times radix could pass 64 bits; the bound for 16 also covers radix 8.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            break;
        value = value * static_cast<quint64>(radix) + static_cast<quint64>(digit);
        ++digits;
    }
    if (digits == 0)
        return 0.0;
    // E.g. &HFFFF gives 65535, read as 16 bits: -1; &H10000 stays 65536; &HFFFFFFFF is -1 again as
    // 32 bits.
    if (value <= 0xFFFFu)
        return static_cast<double>(static_cast<qint16>(static_cast<quint16>(value)));
    if (value <= 0xFFFFFFFFu)
        return static_cast<double>(static_cast<qint32>(static_cast<quint32>(value)));
    return static_cast<double>(value);
}

// Removes the time-zone token of a QLocale time format together with the
// brackets around it and the blanks or comma that separated it from the rest.
QString withoutTimeZone(const QString& format)
{
    QString f = format;
    bool quoted = false;
    // Text inside single quotes is literal, so a quoted 't' is kept.
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || c != u't')
            continue;
        qsizetype begin = i;
        qsizetype end = i;
        while (end < f.size() && f[end] == u't')
            ++end;
        if (begin > 0 && end < f.size()
            && ((f[begin - 1] == u'(' && f[end] == u')') || (f[begin - 1] == u'[' && f[end] == u']'))) {
            --begin;
            ++end;
        }
        qsizetype left = begin;
        while (left > 0 && (f[left - 1].isSpace() || f[left - 1] == u','))
            --left;
        qsizetype right = end;
        while (right < f.size() && f[right].isSpace())
            ++right;
        const bool textBefore = left > 0;
        const bool textAfter = right < f.size();
        // One blank joins the text on both sides, none is left at an end: "HH:mm:ss t" becomes
        // "HH:mm:ss" and "h:mm:ss (t) AP" becomes "h:mm:ss AP".
        f.replace(left, right - left, textBefore && textAfter ? QStringLiteral(" ") : QString());
        // The scan goes on right after the inserted text; the loop's ++i supplies the last step.
        i = left - 1 + (textBefore && textAfter ? 1 : 0);
    }
    return f;
}

bool hasUnquoted(const QString& format, QChar token)
{
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == token)
            return true;
    }
    return false;
}

} // namespace

QString formatMask(double value, QStringView mask, const QLocale& locale)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const Mask m = parseMask(mask);

    // Digits come from the magnitude and are rounded to the mask's last decimal place before
    // anything is laid out.
    DecimalDigits d = decimalDigits(std::fabs(value));
    roundDigits(d, m.maxDecimals);

    QString intDigits;
    // An intLength of 0 or below leaves the integer part empty, so 0.5 with "#.#" shows ".5" and
    // with "0.#" shows "0.5".
    for (long long k = 0; k < d.intLength; ++k)
        intDigits += QLatin1Char(digitAt(d, k));
    if (intDigits.size() < m.minIntDigits)
        intDigits.prepend(QString(m.minIntDigits - intDigits.size(), u'0'));
    if (m.grouping)
        intDigits = groupDigits(intDigits, locale.groupSeparator());

    QString decimals;
    for (int k = 0; k < m.maxDecimals; ++k)
        decimals += QLatin1Char(digitAt(d, static_cast<long long>(d.intLength) + k));
    // Zero optional decimals are dropped down to minDecimals; e.g. 1234.5 with "#,##0.00" keeps
    // "50" and shows "1,234.50".
    while (decimals.size() > m.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);

    QString out = m.prefix;
    // The sign follows the value, not the rounded text: -0.0001 shows as "-0.000".
    if (value < 0)
        out += u'-';
    out += intDigits;
    // With no decimals left the point goes too, so 2 with "0.##" shows "2".
    if (!decimals.isEmpty()) {
        out += locale.decimalPoint();
        out += decimals;
    }
    out += m.suffix;
    return out;
}

QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Fifteen significant digits in %G form, then a leading "0" before the point is removed: 0.25
    // becomes ".25".
    std::string text = generalForm(std::fabs(value), 15);
    if (text.size() > 1 && text[0] == '0' && text[1] == '.')
        text.erase(0, 1);
    // Non-negative values carry a blank where the minus would be, e.g. " .25" against "-3".
    QString out(value < 0 ? u'-' : u' ');
    out += QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
    return out;
}

QString listNumber(double value)
{
    return plainNumber(value) + u' ';
}

char* writeSingleTextExactly(char* out, float value, std::string_view decimalPoint)
{
    // Non-finite values have no digits; their ASCII names "NaN", "Inf" or "-Inf" are written.
    if (!std::isfinite(value)) {
        for (QChar c : nonFiniteText(value))
            *out++ = c.toLatin1();
        return out;
    }
    if (value < 0)
        *out++ = '-';
    for (char c : generalForm(std::fabs(static_cast<double>(value)), 7)) {
        if (c == '.')
            out = bytes::put(out, decimalPoint);
        else
            *out++ = c;
    }
    return out;
}

QString singleText(float value, const QLocale& locale)
{
    // The room the byte writer needs with a one-byte point; the text is written with '.', which is
    // then replaced by the locale's point, possibly longer.
    char buffer[kSingleTextRoom];
    const char* end = writeSingleText(buffer, value, ".");
    const QString point = locale.decimalPoint();
    QString out;
    out.reserve(static_cast<qsizetype>(end - buffer) + point.size());
    for (const char* c = buffer; c != end; ++c) {
        if (*c == '.')
            out += point;
        else
            out += QLatin1Char(*c);
    }
    return out;
}

QString doubleText(double value, const QLocale& locale)
{
    return localisedGeneral(value, 15, locale);
}

// Reads the number a text starts with and ignores the rest: "12abc" gives 12, "1 2" gives 12 as
// blanks are removed first, "1.5D3" gives 1500, and text without leading digits gives 0.
double numericStart(QStringView text)
{
    // Blanks, tabs and line feeds do not count anywhere in the text.
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    }
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        if (kind == u'H')
            return radixNumber(s, 16);
        if (kind == u'O')
            return radixNumber(s, 8);
        return 0.0;
    }

    std::string number;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        if (s[i] == u'-')
            number.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    while (i < n && isAsciiDigit(s[i])) {
        number.push_back(s[i].toLatin1());
        ++mantissaDigits;
        ++i;
    }
    if (i < n && s[i] == u'.') {
        number.push_back('.');
        ++i;
        while (i < n && isAsciiDigit(s[i])) {
            number.push_back(s[i].toLatin1());
            ++mantissaDigits;
            ++i;
        }
    }
    // A sign or point without any digit, such as "-.", gives 0.
    if (mantissaDigits == 0)
        return 0.0;

    bool negativeExponent = false;
    if (i < n) {
        const QChar e = s[i].toUpper();
        if (e == u'E' || e == u'D') {
            qsizetype j = i + 1;
            std::string exponent = "e";
            if (j < n && (s[j] == u'-' || s[j] == u'+')) {
                negativeExponent = s[j] == u'-';
                if (negativeExponent)
                    exponent.push_back('-');
                ++j;
            }
            int expDigits = 0;
            while (j < n && isAsciiDigit(s[j])) {
                exponent.push_back(s[j].toLatin1());
                ++expDigits;
                ++j;
            }
            // An 'E' or 'D' without exponent digits is ignored with its sign, so "2E-" reads as 2
            // and no underflow is assumed.
            if (expDigits > 0)
                number += exponent;
            else
                negativeExponent = false;
        }
    }
    // An exponent beyond double range gives 0 or an infinity instead of failing, e.g. "1E999"
    // gives infinity.
    const double value = toDouble(number, negativeExponent);
    return value == 0.0 ? 0.0 : value; // no negative zero
}

// Accepts only a whole number in the locale's form: optional sign (ASCII or the locale's), digits,
// the locale's decimal point, an exponent with digits; outer blanks are trimmed, and group
// separators or any other text give nullopt.
std::optional<double> parseNumber(QStringView text, const QLocale& locale)
{
    const QStringView t = text.trimmed();
    const QString point = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    const QString exponential = locale.exponential();

    std::string number;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'-' || (!minus.isEmpty() && t.sliced(i).startsWith(minus)))) {
        number.push_back('-');
        i += t[i] == u'-' ? 1 : minus.size();
    } else if (i < n && (t[i] == u'+' || (!plus.isEmpty() && t.sliced(i).startsWith(plus)))) {
        i += t[i] == u'+' ? 1 : plus.size();
    }
    int mantissaDigits = 0;
    while (i < n && isAsciiDigit(t[i])) {
        number.push_back(t[i].toLatin1());
        ++mantissaDigits;
        ++i;
    }
    // Only the locale's point is a point: with a comma locale "1.5" fails at the '.'.
    if (!point.isEmpty() && i < n && t.sliced(i).startsWith(point)) {
        number.push_back('.');
        i += point.size();
        while (i < n && isAsciiDigit(t[i])) {
            number.push_back(t[i].toLatin1());
            ++mantissaDigits;
            ++i;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    // Anything after the mantissa must be an exponent; "1e" and "1x" are rejected.
    if (i < n) {
        if (t[i] == u'E' || t[i] == u'e') {
            ++i;
        } else if (!exponential.isEmpty() && t.sliced(i).startsWith(exponential, Qt::CaseInsensitive)) {
            i += exponential.size();
        } else {
            return std::nullopt;
        }
        number.push_back('e');
        if (i < n && (t[i] == u'-' || t[i] == u'+')) {
            number.push_back(t[i].toLatin1());
            ++i;
        }
        int expDigits = 0;
        while (i < n && isAsciiDigit(t[i])) {
            number.push_back(t[i].toLatin1());
            ++expDigits;
            ++i;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    const char* begin = number.data();
    if (*begin == '+')
        ++begin;
    double value = 0.0;
    const auto res = std::from_chars(begin, number.data() + number.size(), value);
    // A value beyond double range, e.g. "1e400", is rejected rather than made infinite.
    if (res.ec != std::errc() || res.ptr != number.data() + number.size())
        return std::nullopt;
    return value;
}

// Plain ASCII decimal with an optional sign and no blanks inside; a bare sign, an empty text or a
// value beyond qint64 gives nullopt.
std::optional<qint64> parseInteger(QStringView text)
{
    const QStringView t = text.trimmed();
    std::string digits;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-')
            digits.push_back('-');
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    for (; i < t.size(); ++i) {
        if (!isAsciiDigit(t[i]))
            return std::nullopt;
        digits.push_back(t[i].toLatin1());
    }
    long long value = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size())
        return std::nullopt;
    return static_cast<qint64>(value);
}

qint64 roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; every double at or beyond it is out of range.
    constexpr double kLimit = 9223372036854775808.0;
    // Values outside qint64 saturate at its bounds instead of going through an out-of-range
    // conversion.
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (value < -kLimit)
        return std::numeric_limits<qint64>::min();
    // Exact half to even: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, fraction 0.5, odd) gives
    // -2.
    const double lower = std::floor(value);
    const double fraction = value - lower; // exact for every finite double
    double result = lower;
    if (fraction > 0.5)
        result = lower + 1.0;
    else if (fraction == 0.5)
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    if (result >= kLimit)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(result);
}

qint32 roundToInt32(double value)
{
    const qint64 r = roundHalfEven(value);
    if (r > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (r < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(r);
}

qint16 roundToInt16(double value)
{
    // Rounded half to even before clamping: 40000.5 gives 40000, which becomes 32767; -0.5 gives
    // 0.
    const qint64 r = roundHalfEven(value);
    if (r > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (r < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(r);
}

float toSingle(double value)
{
    if (std::isnan(value))
        return 0.0F;
    constexpr double kLimit = std::numeric_limits<float>::max();
    // Doubles beyond single range and infinities become the largest finite single of their sign;
    // NaN was already made 0.
    return static_cast<float>(std::clamp(value, -kLimit, kLimit));
}

QString longDate(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, QLocale::LongFormat);
}

QString longTime(const QTime& time, const QLocale& locale)
{
    // The locale's long time format without its zone; when that leaves no unquoted seconds or
    // minutes, "HH:mm:ss" is used instead.
    QString format = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    if (!hasUnquoted(format, u's') || !hasUnquoted(format, u'm'))
        format = QStringLiteral("HH:mm:ss");
    return locale.toString(time, format);
}

} // namespace zl604::forms
