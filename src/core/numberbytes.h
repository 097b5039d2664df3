#pragma once
// The number forms of numberforms.h that writers of many values need as bytes:
// the default text of a single and a plain integer, written straight into a
// buffer. Inline, so a writer of long lines (the capture file) runs as one
// piece of code without a call per value; no allocation, no locale query. Only
// the rare values the fast conversion cannot settle take the exact one.

#include <QtGlobal>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace zl604::forms {

inline constexpr int kSingleTextMaxChars = 13; // "-1.234567E-38"
inline constexpr int kSingleTextRoom = kSingleTextMaxChars + 8;
inline constexpr int kIntegerMaxChars = 20;    // "-9223372036854775808"

// The single's default text by printf's %.7G of its exact value: the exact
// conversion behind writeSingleText, for any value.
char* writeSingleTextExactly(char* out, float value, std::string_view decimalPoint);

namespace bytes {

// 10^p for p = -38 .. 51 (what a single's magnitude needs to be placed in its
// decade and scaled into [10^6, 10^7)), each the double nearest to it.
inline constexpr int kPow10Lowest = -38;
inline constexpr std::array<double, 90> kPow10{
    1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29,
    1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19,
    1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,
    1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,
    1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21,
    1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31,
    1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41,
    1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51
};

inline double pow10(int power) { return kPow10[static_cast<std::size_t>(power - kPow10Lowest)]; }

// A single's magnitude rounded to seven significant digits: digits in
// [1000000, 9999999], the magnitude being about digits x 10^(exponent - 6);
// digits 0 when the fast conversion leaves them open.
struct SevenDigits {
    quint32 digits = 0;
    int exponent = 0;
};

inline constexpr double kHalfDoubt = 1.0 / (1 << 26);

// The rounding of a scaled magnitude in [999999.5, 9999999.5) to seven digits;
// none for a fraction too close to one half to be sure (see sevenDigits).
inline SevenDigits roundedDigits(double scaled, int exponent)
{
    // Added to 1.5 x 2^52 the value is rounded to an integer by the addition
    // itself (below 2^24, it lands in the low mantissa bits); how far that moved
    // it tells whether it lay close to a half.
    constexpr double kRounder = 6755399441055744.0;
    const double shifted = scaled + kRounder;
    if (std::fabs(scaled - (shifted - kRounder)) >= 0.5 - kHalfDoubt)
        return {};
    // 999999.5 up to a million (after a carry) rounds to 1000000 of its decade.
    return SevenDigits{static_cast<quint32>(std::bit_cast<quint64>(shifted)), exponent};
}

// The decade search for what the first guess did not place: a decade guessed
// one too high, and magnitudes whose digits carry into an eighth place.
inline SevenDigits sevenDigitsSlowly(double x, int exponent)
{
    double scaled = x * pow10(6 - exponent);
    while (scaled < 1000000.0 && exponent > -45) {
        --exponent;
        scaled = x * pow10(6 - exponent);
    }
    if (scaled >= 9999999.5 - kHalfDoubt) {
        if (scaled <= 9999999.5 + kHalfDoubt)
            return {};
        ++exponent;
        scaled = x * pow10(6 - exponent);
        if (scaled >= 9999999.5 - kHalfDoubt)
            return {};
    }
    return roundedDigits(scaled, exponent);
}

// Where a binade of singles meets the decades: the decade of its lowest value
// (floor of the binary exponent x log10(2); a negative binade may come out one
// too high, which the range check of sevenDigits catches), the start of the
// next decade, and the factors that scale the decade or the next one into
// [10^6, 10^7).
struct Binade {
    double nextDecade = 0.0;
    std::array<double, 2> scale{};
    int exponent = 0;
};

inline constexpr std::array<Binade, 256> kBinades = [] {
    std::array<Binade, 256> binades{};
    for (int biased = 0; biased < 256; ++biased) {
        Binade& b = binades[static_cast<std::size_t>(biased)];
        b.exponent = ((biased - 127) * 78913) >> 18;
        b.nextDecade = kPow10[static_cast<std::size_t>(b.exponent + 1 - kPow10Lowest)];
        b.scale[0] = kPow10[static_cast<std::size_t>(6 - b.exponent - kPow10Lowest)];
        b.scale[1] = kPow10[static_cast<std::size_t>(5 - b.exponent - kPow10Lowest)];
    }
    return binades;
}();

// The seven digits printf gives for a normal single's magnitude, found by one
// scaling in double precision. The scaled value is below 10^7 and off the exact
// product by less than 3 x 10^-9, so only a fraction that close to one half
// could round to the wrong side; those (exact halves, where printf takes the
// even neighbour, among them) are left open here and go through the exact
// conversion instead.
inline SevenDigits sevenDigits(double magnitude, quint32 biasedExponent)
{
    const Binade& binade = kBinades[biasedExponent];
    // An index rather than a choice: no branch on where in the binade the value lies.
    const int next = magnitude >= binade.nextDecade ? 1 : 0;
    const double scaled = magnitude * binade.scale[static_cast<std::size_t>(next)];
    const int exponent = binade.exponent + next;
    if (scaled < 1000000.0 || scaled >= 9999999.5 - kHalfDoubt) [[unlikely]]
        return sevenDigitsSlowly(magnitude, exponent);
    return roundedDigits(scaled, exponent);
}

// Eight bytes at once; the caller's buffer has room behind the text for them.
inline void store8(char* out, quint64 bytes)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &bytes, sizeof bytes);
    } else {
        for (int i = 0; i < 8; ++i)
            out[i] = static_cast<char>(bytes >> (8 * i));
    }
}

// The four decimal digits of every number below 10^4 as byte values 0..9, the
// first digit in the lowest byte (40 kB; a lookup beats computing the digits).
inline constexpr std::array<quint32, 10000> kFourDigits = [] {
    std::array<quint32, 10000> digits{};
    for (quint32 i = 0; i < 10000; ++i)
        digits[i] = (i / 1000) | (i / 100 % 10) << 8 | (i / 10 % 10) << 16 | (i % 10) << 24;
    return digits;
}();

// The eight decimal digits of v < 10^8 (leading zeros included) as byte values
// 0..9, the first digit in the lowest byte.
inline quint64 eightDigits(quint32 v)
{
    return kFourDigits[v / 10000] | static_cast<quint64>(kFourDigits[v % 10000]) << 32;
}

inline constexpr quint64 kAsciiZeros = 0x3030303030303030ULL;

// A separator of one byte, the usual case, is put without looking at its length.
inline char* put(char* out, char byte)
{
    *out = byte;
    return out + 1;
}

inline char* put(char* out, std::string_view bytes)
{
    // Separators and line ends have one or two bytes; those need no copy call.
    if (bytes.size() == 1) {
        *out = bytes.front();
        return out + 1;
    }
    if (bytes.size() == 2) {
        out[0] = bytes[0];
        out[1] = bytes[1];
        return out + 2;
    }
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// %.7G of the digits: plain form for decimal exponents -4 to 6, else
// d.ddddddE+XX; trailing zeros of the fraction and a bare point dropped.
template <typename Point>
Q_ALWAYS_INLINE char* writeGeneralDigits(char* out, const SevenDigits& d, Point decimalPoint)
{
    // Seven digits in the low bytes: the eighth, a leading zero, shifted out.
    const quint64 values = eightDigits(d.digits) >> 8;
    const quint64 digits = values + (kAsciiZeros >> 8);
    // Digits up to the last one that is not 0 (the first never is).
    const int significant = (63 - std::countl_zero(values)) / 8 + 1;
    const int exponent = d.exponent;
    if (exponent >= 0 && exponent < 7) [[likely]] {
        const int whole = exponent + 1;
        store8(out, digits);
        if (significant <= whole)
            return out + whole;
        out = put(out + whole, decimalPoint);
        store8(out, digits >> (8 * whole));
        return out + (significant - whole);
    }
    if (exponent < 0 && exponent >= -4) {
        *out++ = '0';
        out = put(out, decimalPoint);
        store8(out, kAsciiZeros);
        out += -exponent - 1;
        store8(out, digits);
        return out + significant;
    }
    *out++ = static_cast<char>(digits);
    if (significant > 1) {
        out = put(out, decimalPoint);
        store8(out, digits >> 8);
        out += significant - 1;
    }
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent; // below 100 for singles
    *out++ = static_cast<char>('0' + magnitude / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

} // namespace bytes

// The same text as singleText written as bytes: ASCII digits, sign and exponent,
// `decimalPoint` (the locale's separator as the file stores it) in its place.
// The text has at most kSingleTextMaxChars - 1 + decimalPoint.size() bytes; the
// function needs kSingleTextRoom - 1 + decimalPoint.size() bytes of room at out,
// as it moves digits eight at a time, and may leave bytes behind the end it
// returns.
namespace bytes {

inline std::string_view asView(const std::string_view& bytes) { return bytes; }
inline std::string_view asView(const char& byte) { return std::string_view(&byte, 1); }

template <typename Point>
Q_ALWAYS_INLINE char* writeSingle(char* out, float value, Point decimalPoint)
{
    const quint32 bits = std::bit_cast<quint32>(value);
    const quint32 biased = (bits >> 23) & 0xFFU;
    // Zero, subnormals, NaN and the infinities are rare enough for the exact conversion.
    if (biased - 1U >= 254U) [[unlikely]]
        return writeSingleTextExactly(out, value, asView(decimalPoint));
    const SevenDigits digits = sevenDigits(std::fabs(static_cast<double>(value)), biased);
    if (digits.digits == 0) [[unlikely]]
        return writeSingleTextExactly(out, value, asView(decimalPoint));
    // The sign without a branch: half of all phase angles are negative, in no order.
    *out = '-';
    out += bits >> 31;
    return writeGeneralDigits(out, digits, decimalPoint);
}

} // namespace bytes

Q_ALWAYS_INLINE char* writeSingleText(char* out, float value, std::string_view decimalPoint)
{
    return bytes::writeSingle(out, value, decimalPoint);
}

// The same with a decimal point of one byte.
Q_ALWAYS_INLINE char* writeSingleText(char* out, float value, char decimalPoint)
{
    return bytes::writeSingle(out, value, decimalPoint);
}

namespace bytes {

// 1 to 8 digits of v < 10^8, leading zeros shifted out (0 keeps one).
inline char* writeUpToEightDigits(char* out, quint32 v)
{
    const quint64 values = eightDigits(v);
    const int leadingZeros = std::countr_zero(values | (1ULL << 56)) / 8;
    store8(out, (values + kAsciiZeros) >> (8 * leadingZeros));
    return out + (8 - leadingZeros);
}

} // namespace bytes

// An integer in plain decimal with a leading '-' when negative, as bytes. Needs
// kIntegerMaxChars bytes of room at out (bytes behind the returned end may be
// overwritten).
Q_ALWAYS_INLINE char* writeInteger(char* out, qint64 value)
{
    *out = '-';
    out += value < 0 ? 1 : 0;
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    // Channels and error words: one digit.
    if (magnitude < 10) {
        *out = static_cast<char>('0' + magnitude);
        return out + 1;
    }
    if (magnitude < 100000000U) [[likely]]
        return bytes::writeUpToEightDigits(out, static_cast<quint32>(magnitude));
    if (magnitude >= 10000000000000000ULL) [[unlikely]]
        return std::to_chars(out, out + kIntegerMaxChars, magnitude).ptr;
    // Nine to sixteen digits: the leading part, then eight digits with their zeros.
    out = bytes::writeUpToEightDigits(out, static_cast<quint32>(magnitude / 100000000U));
    bytes::store8(out, bytes::eightDigits(static_cast<quint32>(magnitude % 100000000U)) + bytes::kAsciiZeros);
    return out + 8;
}

} // namespace zl604::forms
