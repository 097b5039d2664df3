#pragma once
// One Intel-HEX record line and the hex conversions of the firmware files.
//
// Layout: ':' NN AAAA TT DD..DD CC  (count, 16-bit load address, type, data,
// checksum). Hex digits are '0'-'9' and upper-case 'A'-'F' only, as the
// firmware tools of the System write them.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace zl604 {

// Value of a text of hex digits, first digit most significant; no value for
// any other character, an empty text or more than 8 digits.
[[nodiscard]] std::optional<quint32> hexStringToLong(QStringView text);
// Bytes of a text of hex digit pairs, first digit the high nibble; no value
// for an odd length or any other character.
[[nodiscard]] std::optional<QByteArray> hexStringToBytes(QStringView text);

// "0x" followed by the upper-case hex digits without leading zeros ("0x0", "0x1C000").
[[nodiscard]] QString hexAddressText(quint32 address);
// Upper-case hex digits without leading zeros ("A", "FF", "0").
[[nodiscard]] QString hexText(quint32 value);

enum class RecordParse {
    Ok,
    NoColon,       // the line does not start with ':'
    Malformed,     // too short, length not matching the count, or a character that is not a hex digit
    UnknownType,   // a type other than 00, 01, 04
    Checksum,      // the stated checksum differs from the computed one
};

struct HexRecord {
    int count = 0;
    quint16 address = 0;
    QString typeText;            // the two type characters as written
    int type = -1;               // 0 data, 1 end of file, 4 extended linear address
    QByteArray data;
    quint8 statedChecksum = 0;
    quint8 computedChecksum = 0;
};

struct RecordResult {
    RecordParse parse = RecordParse::Ok;
    HexRecord record;            // filled as far as the line could be read
};

// Reads one line (without its line end). The checks run in the order: colon,
// fields, record type, checksum; the first failure decides.
[[nodiscard]] RecordResult parseHexRecord(QStringView line);

} // namespace zl604
