// The number forms on any text, in several locales (the first byte picks one):
// the numeric start of a text, strict parsing of numbers and integers, the
// roundings, and the printed and default forms. A value read and printed must
// read back to the same printed form.
#include "fuzzsupport.h"

#include "core/numberforms.h"

#include <QLocale>

#include <array>
#include <cmath>

using namespace zl604;
using namespace zl604::fuzz;

namespace {

// The first input byte modulo 4 picks one of these, so byte 6 picks the German locale.
const std::array<QLocale, 4> kLocales{QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::French, QLocale::France)};

// Only the call to formatMask is exercised with these masks; its output is not checked.
const std::array<QStringView, 6> kMasks{u"###,###,##0", u"##0.000", u"#0.0#####", u"#####0.0 s", u"00", u"0.000°"};

void checkRoundings(double v)
{
    const qint64 even = forms::roundHalfEven(v);
    const qint32 i32 = forms::roundToInt32(v);
    const qint16 i16 = forms::roundToInt16(v);
    // The checks run only on finite values below 1e15, where a double holds every whole number
    // exactly and the result fits a qint64.
    if (std::isfinite(v) && std::fabs(v) < 1e15) {
        check(std::fabs(static_cast<double>(even) - v) <= 0.5, "rounding moved a value more than half");
        // The narrow roundings must equal the 64-bit result clamped to their range, so 40000.0
        // must give 32767 in 16 bits.
        check(i32 == std::clamp<qint64>(even, INT32_MIN, INT32_MAX), "32-bit rounding does not saturate");
        check(i16 == std::clamp<qint64>(even, INT16_MIN, INT16_MAX), "16-bit rounding does not saturate");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QLocale& locale = kLocales[data[0] % kLocales.size()];
    const QString text = QString::fromUtf8(bytesOf(data + 1, size - 1));

    const double start = forms::numericStart(text);
    // An infinite start is allowed, so the print checks below run only for finite starts.
    check(!std::isnan(start), "a numeric start that is not a number");
    checkRoundings(start);
    if (std::isfinite(start)) {
        const QString printed = forms::plainNumber(start);
        // Printing must be a fixed point: taking the numeric start of the printed text and
        // printing it again gives the same text.
        check(forms::plainNumber(forms::numericStart(printed)) == printed, "a printed number reads back otherwise");
        check(forms::listNumber(start) == printed + u' ', "the list form is not the printed form and a blank");
    }

    if (const std::optional<double> parsed = forms::parseNumber(text, locale)) {
        check(std::isfinite(*parsed), "strict parsing gave a value beyond the range");
        checkRoundings(*parsed);
        const QString shown = forms::doubleText(*parsed, locale);
        const std::optional<double> back = forms::parseNumber(shown, locale);
        check(back.has_value(), "a default text that does not parse");
        check(forms::doubleText(*back, locale) == shown, "a default text reads back otherwise");
        // The clamp keeps the float cast finite, so 1e300 becomes 3.4e38 before singleText.
        const QString single = forms::singleText(static_cast<float>(std::clamp(*parsed, -3.4e38, 3.4e38)), locale);
        check(forms::parseNumber(single, locale).has_value(), "a single default text that does not parse");
        for (QStringView mask : kMasks)
            (void)forms::formatMask(*parsed, mask, locale);
    }

    // parseInteger takes no locale, so the value printed by QString::number must parse back to
    // itself.
    if (const std::optional<qint64> integer = forms::parseInteger(text))
        check(forms::parseInteger(QString::number(*integer)) == integer, "an integer reads back otherwise");
    return 0;
}
