/*
 * Converts upper-case hex text to numbers and bytes, and splits one Intel-HEX line into a
 * HexRecord. parseHexRecord reads the fixed fields with hexStringToLong. It decodes everything
 * between the colon and the checksum with hexStringToBytes, takes the data from that decoded body
 * and sums the same body to compute the checksum. A failed check returns at once, with the fields
 * read so far left in the record.
 */
#include "firmware/hexrecord.h"

namespace zl604 {

namespace {

int digitValue(QChar c)
{
    // Lower-case 'a' to 'f' fall through to -1, so any field holding them fails to convert.
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

constexpr qsizetype kFixedCharacters = 11;   // ':' + count + address + type + checksum

} // namespace

std::optional<quint32> hexStringToLong(QStringView text)
{
    // Eight digits at most keep the value inside quint32, FFFFFFFF being the largest.
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (QChar c : text) {
        const int digit = digitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<quint32>(digit);
    }
    return value;
}

std::optional<QByteArray> hexStringToBytes(QStringView text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes(text.size() / 2, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = digitValue(text[2 * i]);
        const int low = digitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    return bytes;
}

QString hexText(quint32 value)
{
    return QString::number(value, 16).toUpper();
}

QString hexAddressText(quint32 address)
{
    return QStringLiteral("0x") + hexText(address);
}

RecordResult parseHexRecord(QStringView line)
{
    RecordResult result;
    HexRecord& r = result.record;
    if (line.isEmpty() || line.front() != u':') {
        result.parse = RecordParse::NoColon;
        return result;
    }
    // Eleven characters is the length of a record with a count of 0.
    if (line.size() < kFixedCharacters) {
        result.parse = RecordParse::Malformed;
        return result;
    }
    const auto count = hexStringToLong(line.mid(1, 2));
    const auto address = hexStringToLong(line.mid(3, 4));
    const auto checksum = hexStringToLong(line.right(2));
    r.typeText = line.mid(7, 2).toString();
    // The count fixes the length: a count of 0x10 needs 11 + 2 * 16 = 43 characters.
    if (!count || !address || !checksum || line.size() != kFixedCharacters + 2 * static_cast<qsizetype>(*count)) {
        result.parse = RecordParse::Malformed;
        return result;
    }
    r.count = static_cast<int>(*count);
    r.address = static_cast<quint16>(*address);
    r.statedChecksum = static_cast<quint8>(*checksum);

    if (r.typeText == QLatin1String("00"))
        r.type = 0;
    else if (r.typeText == QLatin1String("01"))
        r.type = 1;
    else if (r.typeText == QLatin1String("04"))
        r.type = 4;
    else {
        result.parse = RecordParse::UnknownType;
        return result;
    }

    // Everything between the colon and the checksum, as bytes.
    const auto body = hexStringToBytes(line.mid(1, line.size() - 3));
    if (!body || (r.type == 4 && r.count != 2)) {
        result.parse = RecordParse::Malformed;
        return result;
    }
    // The first four body bytes are count, address high, address low and type; the rest is the
    // data.
    r.data = body->mid(4);
    unsigned sum = 0;
    for (char b : *body)
        sum += static_cast<unsigned char>(b);
    // Two's complement of the byte sum: for ':00000001FF' the body is 00 00 00 01, the sum is 1
    // and the result is 255, matching the stated FF.
    r.computedChecksum = static_cast<quint8>((256 - sum % 256) % 256);
    if (r.computedChecksum != r.statedChecksum)
        result.parse = RecordParse::Checksum;
    return result;
}

} // namespace zl604
