/*
 * Builds Intel-HEX text for tests. hexRecord gives one checksummed record, hexFile joins records
 * into lines, and fpgaFile lays out a bitstream of counting bytes in 32-byte data records, adding
 * type-4 upper-address records where needed.
 */
#pragma once
// Intel-HEX fixtures written in the tests: records with correct checksums,
// whole files, and the FPGA bitstream of the right extent.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace zl604::testing {

inline QByteArray hexRecord(int type, quint16 address, const QByteArray& data)
{
    QByteArray body;
    body.append(static_cast<char>(data.size()));
    body.append(static_cast<char>(address >> 8));
    body.append(static_cast<char>(address & 0xFF));
    body.append(static_cast<char>(type));
    body.append(data);
    unsigned sum = 0;
    for (char b : body)
        sum += static_cast<unsigned char>(b);
    // Two's complement of the byte sum: for the end record, 00 00 00 01 sums to 1, so the checksum
    // is FF, giving ":00000001FF".
    body.append(static_cast<char>((256 - sum % 256) % 256));
    return ':' + body.toHex().toUpper();
}

inline QByteArray dataRecord(quint16 address, const QByteArray& data) { return hexRecord(0, address, data); }
inline QByteArray eofRecord() { return ":00000001FF"; }
inline QByteArray upperRecord(quint16 upper)
{
    QByteArray value;
    value.append(static_cast<char>(upper >> 8));
    value.append(static_cast<char>(upper & 0xFF));
    return hexRecord(4, 0, value);
}

inline QByteArray bytesFrom(int first, int count)
{
    QByteArray data;
    for (int i = 0; i < count; ++i)
        data.append(static_cast<char>((first + i) & 0xFF));
    return data;
}

inline QByteArray hexFile(const QList<QByteArray>& lines, const QByteArray& lineEnd = "\r\n")
{
    QByteArray file;
    for (const QByteArray& l : lines)
        file += l + lineEnd;
    return file;
}

// An FPGA bitstream of `extent` bytes in 32-byte records (the last one shorter).
inline QByteArray fpgaFile(quint32 extent)
{
    QList<QByteArray> lines;
    // No value of address >> 16 equals 0xFFFFFFFF, so an upper record always comes first.
    quint32 upper = 0xFFFFFFFF;
    for (quint32 address = 0; address < extent; address += 32) {
        if ((address >> 16) != upper) {
            upper = address >> 16;
            lines << upperRecord(static_cast<quint16>(upper));
        }
        // The last record is shorter: an extent of 70 gives 32, 32 and 6 bytes.
        const int n = static_cast<int>(std::min<quint32>(32, extent - address));
        lines << dataRecord(static_cast<quint16>(address & 0xFFFF), bytesFrom(static_cast<int>(address), n));
    }
    lines << eofRecord();
    return hexFile(lines);
}

} // namespace zl604::testing
