// Number and text forms: every case runs in an English and a German locale,
// because the separators come from the locale while the list-style forms must not.
#include "core/numberforms.h"
#include "core/numberbytes.h"

#include "qtprinters.h"
#include "singletextreference.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QDate>
#include <QLocale>
#include <QTime>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Readable failure output for texts.

using namespace zl604::forms;

namespace {

// Both locales are built once for the whole file; English groups with a comma and uses a point for
// decimals, while German does the reverse, so every row that shows both separators reveals which
// locale a form followed.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Makes the process default locale German for one test, so that a form that
// wrongly follows the default locale shows up.
class GermanDefaultLocale : public ::testing::Test {
protected:
    // TearDown puts back the C locale rather than whatever was the default before; without it,
    // every later test in the process would run under German and hide forms that follow the
    // default locale.
    void SetUp() override { QLocale::setDefault(kGerman); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// One row of the mask table: a value, a mask, and the exact text expected in each locale; only the
// separators may differ between the two columns.
struct MaskCase {
    double value;
    const char* mask;
    const char* english;
    const char* german;
};

// Worked rows: 999.5 rounds to 1000 and the carry opens a new group; 1.005 and 0.0005 round up
// although their binary values lie just below the half; "#.00" with 0.5 gives ".50" because no 0
// forces an integer digit; "0.##" drops the point once no decimals are left.
const MaskCase kMaskCases[] = {
    // Vector Length, capture counters: grouping, rounding to integers
    { 1234567.0, "###,###,##0", "1,234,567", "1.234.567" },
    { 567.4, "###,###,##0", "567", "567" },
    { 567.5, "###,###,##0", "568", "568" },
    { -1234.5, "###,###,##0", "-1,235", "-1.235" },
    { 0.0, "###,###,##0", "0", "0" },
    { 999.5, "###,###,##0", "1,000", "1.000" },
    { 1e15, "###,###,###,###,##0", "1,000,000,000,000,000", "1.000.000.000.000.000" },
    { -1e15, "###,###,###,###,##0", "-1,000,000,000,000,000", "-1.000.000.000.000.000" },
    { 3600.0, "###,###,###,###,##0 s", "3,600 s", "3.600 s" },
    { 2048.0, "###,###,##0 kB", "2,048 kB", "2.048 kB" },
    { 1e20, "0", "100000000000000000000", "100000000000000000000" },
    // fixed decimals
    { 5.5, "##0.000", "5.500", "5,500" },
    { -0.25, "0.0000", "-0.2500", "-0,2500" },
    { 0.125, "0.00", "0.13", "0,13" },
    { 1.005, "0.00", "1.01", "1,01" },
    { 0.0005, "0.000", "0.001", "0,001" },
    { 0.0003, "0.000", "0.000", "0,000" },
    { 5e-7, "0.000000", "0.000001", "0,000001" },
    { 12.5, "#####0.0 s", "12.5 s", "12,5 s" },
    { 45.25, "##0.0\u00b0", "45.3\u00b0", "45,3\u00b0" },
    { 999.96, "#,###,##0.0", "1,000.0", "1.000,0" },
    { 1234567.89, "###,###,##0.0##", "1,234,567.89", "1.234.567,89" },
    // the sign follows the value even where the rounded digits are zero
    { -0.0001, "0.000", "-0.000", "-0,000" },
    { -0.0, "0.000", "0.000", "0,000" },
    // halves away from zero
    { 2.5, "0", "3", "3" },
    { -2.5, "0", "-3", "-3" },
    { 3.5, "0", "4", "4" },
    // the Basic runtime works on 15 significant digits: 2.4999999999999996 reads as 2.5
    { 2.4999999999999996, "0", "3", "3" },
    // optional decimals
    { 0.1, "##0.0######", "0.1", "0,1" },
    { 1.23456789, "##0.0######", "1.2345679", "1,2345679" },
    { 2.0, "#0.0#####", "2.0", "2,0" },
    { 2.125, "0.0#", "2.13", "2,13" },
    { 1.5, "0.0##", "1.5", "1,5" },
    { 1.0, "0.0#######", "1.0", "1,0" },
    { 3.0, "0.##", "3", "3" },
    { 0.004, "0.##", "0", "0" },
    // integer digits
    { 5.0, "00", "05", "05" },
    { 12.0, "00", "12", "12" },
    { 0.0, "##0", "0", "0" },
    { -12.0, "########0", "-12", "-12" },
    { 0.0, "######0", "0", "0" },
    { 0.5, "#.00", ".50", ",50" },
};

// Each row runs through both locales, and the trace puts the value and mask into any failure
// message.
TEST(FormatMask, TableInEnglishAndGerman)
{
    for (const MaskCase& c : kMaskCases) {
        SCOPED_TRACE(::testing::Message() << c.value << " with \"" << c.mask << '"');
        const QString mask = QString::fromUtf8(c.mask);
        EXPECT_EQ(formatMask(c.value, mask, kEnglish), QString::fromUtf8(c.english));
        EXPECT_EQ(formatMask(c.value, mask, kGerman), QString::fromUtf8(c.german));
    }
}

// The mask is given without a locale, so the German separators can only come from the default
// locale that the fixture set.
TEST_F(GermanDefaultLocale, FormatMaskUsesTheDefaultLocaleWhenNoneIsGiven)
{
    EXPECT_EQ(formatMask(1234.5, u"#,###,##0.0"), QStringLiteral("1.234,5"));
}

// The 1e300 case has 301 integer digits, which form 101 groups of up to three, so there are 100
// separators and 401 characters in all.
TEST(FormatMask, NonFiniteValuesDoNotBreak)
{
    EXPECT_EQ(formatMask(std::numeric_limits<double>::quiet_NaN(), u"0.00", kEnglish), QStringLiteral("NaN"));
    EXPECT_EQ(formatMask(-std::numeric_limits<double>::infinity(), u"0", kEnglish), QStringLiteral("-Inf"));
    EXPECT_EQ(formatMask(1e300, u"###,##0", kEnglish).size(), 301 + 100);
}

// A value and the locale-free text that plainNumber must produce for it.
struct PlainCase {
    double value;
    const char* text;
};

// Non-negative values start with a space and negative ones with a minus; no zero comes before the
// point; -0 reads " 0"; 15 significant digits give " .3" for 0.1 + 0.2; a 15-digit integer stays
// plain while 1e15 switches to an exponent of at least two digits.
const PlainCase kPlainCases[] = {
    { 5.0, " 5" },
    { -0.2, "-.2" },
    { 0.0, " 0" },
    { -0.0, " 0" },
    { 0.5, " .5" },
    { 16777215.0, " 16777215" },
    { -1234.5, "-1234.5" },
    { 0.0001, " .0001" },
    { 1e-5, " 1E-05" },
    { -1.5e-5, "-1.5E-05" },
    { 1e20, " 1E+20" },
    { 1e15, " 1E+15" },
    { 123456789012345.0, " 123456789012345" },
    { 0.1 + 0.2, " .3" },
    { 2.0 / 3.0, " .666666666666667" },
    { -100.0, "-100" },
};

// The default locale is German here, yet the point must stay a point; listNumber is the same text
// with one trailing space.
TEST_F(GermanDefaultLocale, PlainAndListNumbersIgnoreTheLocale)
{
    for (const PlainCase& c : kPlainCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plainNumber(c.value), QString::fromLatin1(c.text));
        EXPECT_EQ(listNumber(c.value), QString::fromLatin1(c.text) + u' ');
    }
}

// A single (float) value and its seven-significant-digit text in each locale.
struct SingleCase {
    float value;
    const char* english;
    const char* german;
};

// Rows: 1234567 still fits seven digits, but 1e7 switches to exponent form; 12345678 rounds its
// eighth digit into 1.234568E+07; an exponent mantissa keeps the locale's separator and drops the
// point when it is whole, as in "1E+07".
const SingleCase kSingleCases[] = {
    { 3.1415927f, "3.141593", "3,141593" },
    { 123.4567f, "123.4567", "123,4567" },
    { -1.5707964f, "-1.570796", "-1,570796" },
    { 181.25f, "181.25", "181,25" },
    { 0.5f, "0.5", "0,5" },
    { 0.1f, "0.1", "0,1" },
    { 0.0f, "0", "0" },
    { 1234567.0f, "1234567", "1234567" },
    { 1e7f, "1E+07", "1E+07" },
    { 12345678.0f, "1.234568E+07", "1,234568E+07" },
    { 1e-5f, "1E-05", "1E-05" },
    { -2.5e-7f, "-2.5E-07", "-2,5E-07" },
    { 0.0001f, "0.0001", "0,0001" },
};

// Same table, two locales; the English text is the trace label.
TEST(SingleText, TableInEnglishAndGerman)
{
    for (const SingleCase& c : kSingleCases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(singleText(c.value, kEnglish), QString::fromLatin1(c.english));
        EXPECT_EQ(singleText(c.value, kGerman), QString::fromLatin1(c.german));
    }
}

// Singles where a conversion that rounds once in binary, or rounds a shortest
// form, would go wrong: exact halves at the eighth digit, carries into the next
// decade, powers of ten and their neighbours, the ends of the range, subnormals.
std::vector<float> awkwardSingles()
{
    // Zero of both signs, the largest, smallest normal and smallest subnormal singles, and values
    // halfway at the eighth digit just before a carry into the next decade.
    std::vector<float> values{0.0f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(), 9999999.5f, 999999.5f, 9.9999995f,
                              8600000512.0f /* shortest form 8.6E+09, seven digits 8.600001E+09 */};
    // Each power of ten from 1e-45 to 1e38 is computed in double and narrowed; at step 0 below and
    // above both equal the power, so it is pushed twice, and then four neighbours are added on
    // each side.
    for (int e = -45; e <= 38; ++e) {
        const auto power = static_cast<float>(std::pow(10.0, e));
        float below = power;
        float above = power;
        for (int step = 0; step < 4; ++step) {
            values.push_back(below);
            values.push_back(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
        }
        // Values just under the next power of ten, where seven digits either stay or carry into
        // the next decade.
        values.push_back(static_cast<float>(9.9999995 * power));
        values.push_back(static_cast<float>(9.9999985 * power));
    }
    // Exact binary values from 2^-149, the smallest subnormal, up to 2^127; at the top exponents
    // the larger mantissas go past the single range and become infinity.
    for (int n = -149; n <= 127; ++n) {
        for (float mantissa : {1.0f, 3.0f, 5.0f, 1.5f, 1.25f})
            values.push_back(std::ldexp(mantissa, n));
    }
    // The count is taken before the loop because the loop appends to the same vector; reading
    // size() each time would also negate the new negatives and never end.
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i)
        values.push_back(-values[i]);
    return values;
}

TEST(SingleText, SameAsPrintfSevenDigitsAcrossTheRange)
{
    // The stride of 4099 adds about 1.05 million bit patterns to the hand-picked ones.
    std::vector<float> values = awkwardSingles();
    // A stride through every bit pattern, NaN and infinities included.
    for (quint64 bits = 0; bits <= 0xFFFFFFFFULL; bits += 4099)
        values.push_back(std::bit_cast<float>(static_cast<quint32>(bits)));

    // Every mismatch is counted, but only the first ten are reported so a systematic error does
    // not flood the output; the final check fails on any count.
    int mismatches = 0;
    for (float v : values) {
        char bytes[32];
        // The byte writer fills a 32-byte buffer and returns the end pointer; given "," it must
        // match the German reference, while the QString form is checked against the English
        // reference in the same pass.
        const char* end = writeSingleText(bytes, v, ",");
        const QString fast = QString::fromLatin1(bytes, static_cast<qsizetype>(end - bytes));
        const QString reference = zl604::testing::referenceSingleText(v, kGerman);
        if (fast != reference || singleText(v, kEnglish) != zl604::testing::referenceSingleText(v, kEnglish)) {
            if (++mismatches <= 10)
                ADD_FAILURE() << "bits " << std::hex << std::bit_cast<quint32>(v) << ": " << fast.toStdString()
                              << " instead of " << reference.toStdString();
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SingleText, BytesWithASeparatorOfSeveralBytes)
{
    // A separator of more than one byte must be copied whole, shifting the digits after it, in
    // both the plain and the exponent form.
    const std::string_view point = "\xD9\xAB"; // U+066B in UTF-8
    char bytes[32];
    const char* end = writeSingleText(bytes, -1.5707964f, point);
    EXPECT_EQ(std::string_view(bytes, static_cast<std::size_t>(end - bytes)), "-1\xD9\xAB" "570796");
    end = writeSingleText(bytes, 2.5e-7f, point);
    EXPECT_EQ(std::string_view(bytes, static_cast<std::size_t>(end - bytes)), "2\xD9\xAB" "5E-07");
}

// The buffer size comes from kIntegerMaxChars, and the qint64 minimum is included because its
// magnitude has no positive qint64.
TEST(WriteInteger, PlainDecimalOfTheWholeRange)
{
    const struct {
        qint64 value;
        const char* text;
    } cases[] = {{0, "0"}, {-1, "-1"}, {2147483647, "2147483647"}, {-2147483648LL, "-2147483648"},
                 {9, "9"}, {10, "10"}, {99999999, "99999999"}, {100000000, "100000000"}, {-7, "-7"},
                 {std::numeric_limits<qint64>::min(), "-9223372036854775808"}};
    for (const auto& c : cases) {
        char bytes[kIntegerMaxChars];
        const char* end = writeInteger(bytes, c.value);
        EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(end - bytes)), std::string(c.text));
    }
    // Every digit count, at both of its ends, either sign (the powers of ten up
    // to 10^18 without multiplying past it).
    constexpr qint64 kLargestPower = 1000000000000000000LL;
    // The power goes 1, 10, and so on up to 1e18, and after that it is set to 0 to end the loop,
    // giving 19 rounds; for 1000, the values 999, 1000, -1000 and -999 are each compared with
    // std::to_string.
    for (qint64 power = 1; power > 0; power = power <= kLargestPower / 10 ? power * 10 : 0) {
        for (qint64 v : {power - 1, power, -power, -(power - 1)}) {
            char bytes[kIntegerMaxChars];
            const char* end = writeInteger(bytes, v);
            EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(end - bytes)), std::to_string(v));
        }
    }
}

struct DoubleCase {
    double value;
    const char* english;
    const char* german;
};

// doubleText shows 15 significant digits; 1e15 needs 16 and so goes to exponent form, and a
// widened single shows its exact binary value, 3.14159274101257, not 3.1415927.
const DoubleCase kDoubleCases[] = {
    { 0.1, "0.1", "0,1" },
    { 1.0 / 3.0, "0.333333333333333", "0,333333333333333" },
    { -2.5, "-2.5", "-2,5" },
    { 123456789012345.0, "123456789012345", "123456789012345" },
    { 1e15, "1E+15", "1E+15" },
    { 1.5e-7, "1.5E-07", "1,5E-07" },
    { 3.1415927f, "3.14159274101257", "3,14159274101257" },
};

TEST(DoubleText, TableInEnglishAndGerman)
{
    for (const DoubleCase& c : kDoubleCases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(doubleText(c.value, kEnglish), QString::fromLatin1(c.english));
        EXPECT_EQ(doubleText(c.value, kGerman), QString::fromLatin1(c.german));
    }
}

struct StartCase {
    const char* text;
    double value;
};

// numericStart skips leading blanks and ignores spaces between digits ("12 34.5 6" gives 1234.56),
// stops at the first other character, reads D as an exponent, ignores an incomplete exponent, and
// returns 0 when nothing numeric starts the text; &H values up to four digits read as 16-bit
// signed, so FFFF gives -1, while &O stops at the first non-octal digit.
const StartCase kStartCases[] = {
    { "  -.2 Background Color", -0.2 },
    { " 16777215 Background Color", 16777215.0 },
    { "1 2 3", 123.0 },
    { "12 34.5 6", 1234.56 },
    { "\t\n 42", 42.0 },
    { "- 5", -5.0 },
    { "+7", 7.0 },
    { "abc", 0.0 },
    { "", 0.0 },
    { "-", 0.0 },
    { ".", 0.0 },
    { "--5", 0.0 },
    { "1.2.3", 1.2 },
    { "1,5", 1.0 },
    { "1.5E3x", 1500.0 },
    { "1.5e+3", 1500.0 },
    { "1.5D-2", 0.015 },
    { "2e", 2.0 },
    { "2e+", 2.0 },
    { "2 E 2", 200.0 },
    { "-0", 0.0 },
    { "1e-999", 0.0 },
    { "&HFF", 255.0 },
    { "&hff", 255.0 },
    { "&HFFFF", -1.0 },
    { "&H10000", 65536.0 },
    { "&HFFFFFFFF", -1.0 },
    { "&O17", 15.0 },
    { "&O18", 1.0 },
    { "&Hxyz", 0.0 },
};

// The German default locale is set, yet "1,5" still stops at the comma, so this reading never uses
// the locale.
TEST_F(GermanDefaultLocale, NumericStartTable)
{
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(numericStart(QString::fromLatin1(c.text)), c.value);
    }
    // A negative zero comes back as positive zero; an exponent too large gives infinity of the
    // matching sign, while one too small gives 0.
    EXPECT_FALSE(std::signbit(numericStart(u"-0")));
    EXPECT_EQ(numericStart(u"1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(numericStart(u"-1e999"), -std::numeric_limits<double>::infinity());
}

// The tolerance is relative, so for 0.0f it is zero and the read-back must be exact.
TEST(ParseNumber, ReadsBackWhatSingleTextWrites)
{
    const float values[] = { 0.5f, -1.5707964f, 3.1415927f, 123.4567f, 1e-5f, 1e7f, -12345678.0f,
                             -2.5e-7f, 3.4e38f, 0.0f };
    for (const QLocale& locale : { kEnglish, kGerman }) {
        for (float v : values) {
            const QString text = singleText(v, locale);
            SCOPED_TRACE(text.toStdString());
            const auto parsed = parseNumber(text, locale);
            ASSERT_TRUE(parsed.has_value());
            // Seven digits are all a single shows, so the value comes back to
            // within half a unit of the seventh digit and writes the same text again.
            EXPECT_NEAR(*parsed, v, std::fabs(v) * 5e-7);
            EXPECT_EQ(singleText(static_cast<float>(*parsed), locale), text);
        }
    }
}

// Fifteen significant digits leave a relative error below 1e-14.
TEST(ParseNumber, ReadsBackWhatDoubleTextWrites)
{
    const double values[] = { 0.1, -1.0 / 3.0, 1e-12, 6.02214076e23, -98765.4321 };
    for (const QLocale& locale : { kEnglish, kGerman }) {
        for (double v : values) {
            const QString text = doubleText(v, locale);
            SCOPED_TRACE(text.toStdString());
            const auto parsed = parseNumber(text, locale);
            ASSERT_TRUE(parsed.has_value());
            EXPECT_NEAR(*parsed, v, std::fabs(v) * 1e-14);
        }
    }
}

// Each locale's column is nullopt where parseNumber must refuse the text.
struct ParseCase {
    const char* text;
    std::optional<double> english;
    std::optional<double> german;
};

// Unlike numericStart, parseNumber is strict: surrounding blanks are allowed, but the decimal
// separator must be the locale's own, grouping is refused, trailing characters and inner spaces
// are refused, and a value out of range gives no result instead of infinity.
const ParseCase kParseCases[] = {
    { " 2.5 ", 2.5, std::nullopt },
    { " 2,5 ", std::nullopt, 2.5 },
    { "-.5", -0.5, std::nullopt },
    { "+3", 3.0, 3.0 },
    { "42", 42.0, 42.0 },
    { "1E+07", 1e7, 1e7 },
    { "1e-5", 1e-5, 1e-5 },
    { "1,234.5", std::nullopt, std::nullopt },
    { "1.234,5", std::nullopt, std::nullopt },
    { "", std::nullopt, std::nullopt },
    { "   ", std::nullopt, std::nullopt },
    { "1.5x", std::nullopt, std::nullopt },
    { "e5", std::nullopt, std::nullopt },
    { "1e", std::nullopt, std::nullopt },
    { "--1", std::nullopt, std::nullopt },
    { "1 2", std::nullopt, std::nullopt },
    { "1e999", std::nullopt, std::nullopt },
};

TEST(ParseNumber, StrictTableInEnglishAndGerman)
{
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(QString::fromLatin1(c.text), kEnglish), c.english);
        EXPECT_EQ(parseNumber(QString::fromLatin1(c.text), kGerman), c.german);
    }
}

struct IntegerCase {
    const char* text;
    std::optional<qint64> value;
};

// The whole qint64 range is read, and one past the maximum is refused; decimals, exponents, a
// hexadecimal prefix and stacked signs are all refused.
const IntegerCase kIntegerCases[] = {
    { "-12", -12 },
    { " 7 ", 7 },
    { "+7", 7 },
    { "0", 0 },
    { "9223372036854775807", std::numeric_limits<qint64>::max() },
    { "-9223372036854775808", std::numeric_limits<qint64>::min() },
    { "9223372036854775808", std::nullopt },
    { "7.0", std::nullopt },
    { "1e3", std::nullopt },
    { "1 2", std::nullopt },
    { "", std::nullopt },
    { "-", std::nullopt },
    { "+-1", std::nullopt },
    { "0x10", std::nullopt },
};

TEST(ParseInteger, Table)
{
    for (const IntegerCase& c : kIntegerCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInteger(QString::fromLatin1(c.text)), c.value);
    }
}

struct RoundCase {
    double value;
    qint64 expected;
};

// Ties go to the even neighbour (2.5 gives 2, 3.5 gives 4, -0.5 gives 0), unlike formatMask, which
// rounds halves away from zero; 2^52 + 1 is exact and comes back unchanged; values out of range
// saturate, and NaN gives 0.
const RoundCase kRoundCases[] = {
    { 2.5, 2 },
    { 3.5, 4 },
    { -2.5, -2 },
    { -3.5, -4 },
    { 0.5, 0 },
    { -0.5, 0 },
    { 1.5, 2 },
    { 1.74, 2 },
    { 2.4999999, 2 },
    { -1.26, -1 },
    { 0.5 * 2600, 1300 },
    { 1.25 * 5800, 7250 },
    { 4503599627370497.0, 4503599627370497 },
    { 1e30, std::numeric_limits<qint64>::max() },
    { -1e30, std::numeric_limits<qint64>::min() },
    { std::numeric_limits<double>::infinity(), std::numeric_limits<qint64>::max() },
    { std::numeric_limits<double>::quiet_NaN(), 0 },
};

TEST(RoundHalfEven, Table)
{
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.expected);
    }
}

// Rounding comes before clamping: 2147483647.5 rounds to the even 2147483648 and then clamps to
// the qint32 maximum, 32767.5 likewise becomes 32767, and -32768.5 rounds to -32768, which fits;
// toSingle clamps to the finite single range and turns NaN into 0.
TEST(RoundHalfEven, NarrowTypesSaturate)
{
    EXPECT_EQ(roundToInt32(1e30), std::numeric_limits<qint32>::max());
    EXPECT_EQ(roundToInt32(-1e30), std::numeric_limits<qint32>::min());
    EXPECT_EQ(roundToInt32(2147483647.5), std::numeric_limits<qint32>::max());
    EXPECT_EQ(roundToInt32(-2.5), -2);
    EXPECT_EQ(roundToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(roundToInt16(32767.5), 32767);
    EXPECT_EQ(roundToInt16(-32768.5), -32768);
    EXPECT_EQ(roundToInt16(40000.0), 32767);
    EXPECT_EQ(roundToInt16(-40000.0), -32768);
    EXPECT_EQ(roundToInt16(1300.5), 1300);
    EXPECT_EQ(roundToInt16(1301.5), 1302);
    EXPECT_EQ(toSingle(1e300), std::numeric_limits<float>::max());
    EXPECT_EQ(toSingle(-std::numeric_limits<double>::infinity()), std::numeric_limits<float>::lowest());
    EXPECT_EQ(toSingle(std::numeric_limits<double>::quiet_NaN()), 0.0F);
    EXPECT_EQ(toSingle(0.1), 0.1F);
}

// The long date spells out weekday and month in the locale's language, and the long time follows
// the locale's 12- or 24-hour clock.
TEST(LongDateTime, EnglishAndGerman)
{
    const QDate date(2025, 1, 6);
    const QTime time(13, 4, 5);
    EXPECT_EQ(longDate(date, kEnglish), QStringLiteral("Monday, January 6, 2025"));
    EXPECT_EQ(longDate(date, kGerman), QStringLiteral("Montag, 6. Januar 2025"));
    EXPECT_EQ(longTime(time, kEnglish), QStringLiteral("1:04:05 PM"));
    EXPECT_EQ(longTime(time, kGerman), QStringLiteral("13:04:05"));
}

// Locales put the zone token in many places: "HH:mm:ss t", "t HH:mm:ss",
// "h:mm:ss AP, t", "HH:mm:ss (t)", "HH:mm:ss [t]". None of it may remain.
TEST(LongDateTime, NoLocaleKeepsTheZoneAndEveryOneShowsSeconds)
{
    // The seconds are 47 so that their text cannot be mistaken for the digits of the hour or
    // minute; an empty zone text is skipped because every string contains the empty string.
    const QTime time(13, 4, 47);
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_FALSE(locales.isEmpty());
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        const QString text = longTime(time, locale);
        const QString zone = locale.toString(time, QStringLiteral("t"));
        if (!zone.isEmpty()) {
            EXPECT_FALSE(text.contains(zone)) << text.toStdString();
        }
        EXPECT_TRUE(text.contains(locale.toString(time, QStringLiteral("s")))) << text.toStdString();
        EXPECT_EQ(text, text.trimmed());
        EXPECT_FALSE(text.contains(QStringLiteral("()")) || text.contains(QStringLiteral("[]")));
        EXPECT_FALSE(text.endsWith(u','));
    }
}

} // namespace
