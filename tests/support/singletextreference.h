#pragma once
// The default text of a single as the program first produced it, kept as the
// reference for the faster conversion: printf's %.7G of the exact value (through
// std::to_chars, which rounds the same way), 'E' for the exponent and the
// locale's decimal point.

#include <QLocale>
#include <QString>

#include <charconv>
#include <cmath>

namespace zl604::testing {

inline QString referenceSingleText(float value, const QLocale& locale)
{
    const double v = value;
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    char buffer[64];
    const auto conv = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::general, 7);
    QString out;
    if (v < 0)
        out += u'-';
    for (const char* c = buffer; c != conv.ptr; ++c) {
        if (*c == '.')
            out += locale.decimalPoint();
        else if (*c == 'e')
            out += u'E';
        else
            out += QLatin1Char(*c);
    }
    return out;
}

} // namespace zl604::testing
