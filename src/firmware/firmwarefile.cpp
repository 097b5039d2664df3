/*
 * Reads a firmware file line by line as Intel-HEX records and stops at the first fault, turning it
 * into a code, a 1-based line number and a message text. Accepted data records are kept with their
 * absolute addresses; for the display board and preamplifier kinds they are also laid into a
 * 64-byte block image padded with fill bytes. checkFirmware drives parseHexRecord for each line,
 * tracks the upper address bits from type-4 records and reports progress and addresses through the
 * caller's observer. validateSourceFile adds the existence and emptiness tests, and the dump
 * helpers write the image out as text.
 */
#include "firmware/firmwarefile.h"

#include "core/numberforms.h"
#include "firmware/hexrecord.h"

#include <QFile>
#include <QFileInfo>

namespace zl604 {

namespace {

QString affectedLine(const QString& kindName, int line)
{
    // The closing line of most messages; line is the 1-based count kept by checkFirmware.
    return QStringLiteral("Affected line in the ") + kindName + QLatin1Char(':') + forms::plainNumber(line);
}

// Passed gives an empty string, which is how FirmwareCheck::message stays empty on success. record
// is read only for UnknownType and Checksum, and fileSize only for FpgaExtent.
QString checkMessage(const QString& kindName, CheckCode code, int line, const HexRecord& record, qint64 fileSize)
{
    QString text = QStringLiteral("Invalid ") + kindName + QStringLiteral(":\n");
    switch (code) {
    case CheckCode::Passed:
        return QString();
    case CheckCode::NoColon:
        return text + QStringLiteral("The first character of a line is wrongfully not a colon.\n") +
               affectedLine(kindName, line);
    case CheckCode::SecondEof:
        // SecondEof writes its own affected-line sentence, naming the line with the second end
        // record.
        return text + QStringLiteral("There is more than just one EOF record type in the file.\nAffected line in the ") +
               kindName + QStringLiteral(" with the second EOF record type:") + forms::plainNumber(line);
    case CheckCode::UnknownType:
        return text + QStringLiteral("An unknown 'Record Type' is in the file: ") + record.typeText +
               QLatin1Char('\n') + affectedLine(kindName, line);
    case CheckCode::Checksum:
        return text + QStringLiteral("The calculated checksum is incorrect.\nCalculated checksum: ") +
               hexText(record.computedChecksum) + QStringLiteral("\nStated checksum: ") +
               hexText(record.statedChecksum) + QLatin1Char('\n') + affectedLine(kindName, line);
    case CheckCode::Malformed:
        return text + QStringLiteral("A line is not a valid record (wrong length or a character that is not a "
                                     "hexadecimal digit).\n") +
               affectedLine(kindName, line);
    case CheckCode::AddressOrder:
        return text + QStringLiteral("A data record lies below an address that is already filled.\n") +
               affectedLine(kindName, line);
    case CheckCode::RecordTooLong:
        return text + QStringLiteral("A data record holds more than 32 data bytes.\n") + affectedLine(kindName, line);
    case CheckCode::NoEof:
        return text + QStringLiteral("There is no EOF record type in the file.");
    case CheckCode::FpgaExtent:
        return text + QStringLiteral("The selected FPGA Bitstream File has an incorrect size!\n"
                                     "Size of the selected Bitstream File: ") +
               forms::formatMask(static_cast<double>(fileSize), u"###,###,##0 Bytes");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

CheckCode codeOf(RecordParse parse)
{
    switch (parse) {
    case RecordParse::Ok: return CheckCode::Passed;
    case RecordParse::NoColon: return CheckCode::NoColon;
    case RecordParse::Malformed: return CheckCode::Malformed;
    case RecordParse::UnknownType: return CheckCode::UnknownType;
    case RecordParse::Checksum: return CheckCode::Checksum;
    }
    // Any other parse value counts as Malformed.
    return CheckCode::Malformed;
}

// Builds the block image as the records arrive and reports every full block.
class ImageBuilder {
public:
    // The observer is held by reference, so it must outlive the builder; in checkFirmware both
    // live in the same call.
    explicit ImageBuilder(const CheckObserver& observer) : m_observer(observer) {}

    // False when the record lies below data already placed in the image.
    [[nodiscard]] bool add(quint32 address, const QByteArray& data)
    {
        // Rejects a start below the current end, so overlapping or backward records fail. Example:
        // image size 0x40, record at 0x20 gives false; a record at 0x40 is accepted. Starts at or
        // above kImageLimit are never rejected here.
        if (address < kImageLimit && address < static_cast<quint32>(m_image.size()))
            return false;
        // Fills any gap up to the record's start with kFillByte, but only below kImageLimit; a
        // record at or above the limit is appended straight after the current end.
        while (static_cast<quint32>(m_image.size()) < address && address < kImageLimit)
            append(kFillByte);
        for (char b : data)
            append(b);
        return true;
    }
    [[nodiscard]] QByteArray finish()
    {
        // Pads to whole blocks, e.g. 100 bytes become 128; an empty image stays empty because 0 %
        // 64 == 0. Padding bytes go through m_image directly, so they raise no address reports.
        while (m_image.size() % kImageBlockSize != 0)
            m_image.append(kFillByte);
        return m_image;
    }

private:
    void append(char b)
    {
        m_image.append(b);
        // After each full block the new size is reported, which is the next block's first address:
        // after the 64th byte it reports 0x40. Gap fill bytes count toward blocks.
        if (m_image.size() % kImageBlockSize == 0 && m_observer.address)
            m_observer.address(static_cast<quint32>(m_image.size()));
    }

    const CheckObserver& m_observer;
    QByteArray m_image;
};

} // namespace

std::optional<FirmwareKind> firmwareKindOf(const QString& fileName)
{
    // right(4) gives the whole name when it is shorter than four characters, so such names never
    // match.
    const QString suffix = fileName.right(4).toLower();
    if (suffix == QLatin1String(".dsp"))
        return FirmwareKind::Dsp;
    if (suffix == QLatin1String(".fpg"))
        return FirmwareKind::Fpga;
    if (suffix == QLatin1String(".dis"))
        return FirmwareKind::DisplayBoard;
    if (suffix == QLatin1String(".pre"))
        return FirmwareKind::Preamplifier;
    return std::nullopt;
}

QString firmwareFileName(FirmwareKind kind)
{
    switch (kind) {
    case FirmwareKind::Dsp: return QStringLiteral("DSP Code File");
    case FirmwareKind::Fpga: return QStringLiteral("FPGA Bitstream File");
    case FirmwareKind::DisplayBoard: return QStringLiteral("Display Board Code File");
    case FirmwareKind::Preamplifier: return QStringLiteral("Preamplifier Code File");
    }
    return QString();
}

bool isImageKind(FirmwareKind kind)
{
    return kind == FirmwareKind::DisplayBoard || kind == FirmwareKind::Preamplifier;
}

// Records and lastEnd hold only the lines read before a failure; the observer sees progress after
// each line and addresses as they are placed.
FirmwareCheck checkFirmware(FirmwareKind kind, const QByteArray& content, const CheckObserver& observer)
{
    FirmwareCheck check;
    const qint64 length = content.size();
    const QString kindName = firmwareFileName(kind);
    ImageBuilder image(observer);
    bool eofSeen = false;
    quint32 upper = 0;
    qint64 position = 0;
    int line = 1;
    HexRecord failed;

    // A last line without a line end is still read.
    while (position < length && check.code == CheckCode::Passed) {
        // A line ends at CR LF, LF or CR; the line end is not part of the record.
        qint64 end = position;
        while (end < length && content[end] != '\n' && content[end] != '\r')
            ++end;
        // Latin-1 maps each byte to exactly one character, so the parser sees the raw bytes.
        const QString text = QString::fromLatin1(content.constData() + position, end - position);
        // CR, LF or CR LF each end one line; LF followed by CR gives an empty next line, which
        // then goes through parseHexRecord.
        if (end < length && content[end] == '\r')
            ++end;
        if (end < length && content[end] == '\n')
            ++end;
        position = end;
        if (observer.progress && length > 0) {
            // Share of bytes consumed, rounded half-even: 512 of 2048 bytes gives 25. position
            // never exceeds length, so the value stays within 0..100.
            const qint64 percent = forms::roundHalfEven(static_cast<double>(position) / static_cast<double>(length) * 100.0);
            if (percent <= 100)
                observer.progress(static_cast<int>(percent));
        }

        // Blanks behind a record are tolerated; anything in front of the colon is not.
        QStringView record(text);
        while (!record.isEmpty() && (record.back() == u' ' || record.back() == u'\t'))
            record.chop(1);
        const RecordResult parsed = parseHexRecord(record);
        const HexRecord& r = parsed.record;
        CheckCode code = codeOf(parsed.parse);
        // A second end record counts before its checksum.
        if (r.type == 1 && (parsed.parse == RecordParse::Ok || parsed.parse == RecordParse::Checksum)) {
            if (eofSeen)
                code = CheckCode::SecondEof;
            eofSeen = true;
        }
        if (code == CheckCode::Passed && r.type == 4)
            upper = static_cast<quint32>(static_cast<quint8>(r.data[0]) << 8 | static_cast<quint8>(r.data[1])) << 16;
        if (code == CheckCode::Passed && r.type == 0) {
            // Example: upper 0x10000 and load address 0x2000 give 0x12000.
            const quint32 absolute = upper + r.address;
            // Image kinds get the address-order check; DSP and FPGA records get only the length
            // limit and may come in any order.
            if (isImageKind(kind)) {
                if (!image.add(absolute, r.data))
                    code = CheckCode::AddressOrder;
            } else if (r.count > kMaxFrameRecordBytes) {
                code = CheckCode::RecordTooLong;
            }
            if (code == CheckCode::Passed) {
                // After the image's full blocks, so the label rests on the record.
                if (observer.address)
                    observer.address(absolute);
                check.records.push_back(DataRecord{absolute, r.data, position});
                // The end of the most recent data record, not of the highest one. Example: 32
                // bytes at 0x33D88 end at 0x33DA8, which is kFpgaBitstreamExtent.
                check.lastEnd = absolute + static_cast<quint32>(r.count);
            }
        }
        if (code != CheckCode::Passed) {
            check.code = code;
            check.line = line;
            // The failed record is kept for the message's type and checksum texts.
            failed = r;
            break;
        }
        ++line;
    }

    // NoEof is set only when the read itself passed.
    if (check.code == CheckCode::Passed && !eofSeen)
        check.code = CheckCode::NoEof;
    // The bitstream must fill the FPGA exactly; this outweighs any other finding.
    if (kind == FirmwareKind::Fpga && check.lastEnd != kFpgaBitstreamExtent)
        check.code = CheckCode::FpgaExtent;
    if (isImageKind(kind))
        check.image = image.finish();
    // check.line stays 0 for NoEof and FpgaExtent; their texts name no line.
    check.message = checkMessage(kindName, check.code, check.line, failed, length);
    return check;
}

SourceValidation validateSourceFile(FirmwareKind kind, const QString& path, const CheckObserver& observer)
{
    SourceValidation v;
    const QString prefix = QStringLiteral("Upload not possible: Invalid ") + firmwareFileName(kind) +
                           QStringLiteral(".\n");
    const QFileInfo info(path);
    QFile file(path);
    // A directory or a file that cannot be opened counts as missing and gets an information
    // message rather than a warning.
    if (!info.exists() || !info.isFile() || !file.open(QIODevice::ReadOnly)) {
        v.result = 1;
        v.informational = true;
        v.message = prefix + QStringLiteral("The selected file does not exist!");
        return v;
    }
    v.content = file.readAll();
    if (v.content.isEmpty()) {
        v.result = 2;
        v.message = prefix + QStringLiteral("The selected file is empty!");
        return v;
    }
    v.check = checkFirmware(kind, v.content, observer);
    // Example: Checksum (4) gives 1024, NoEof gives 5120, FpgaExtent gives 7680.
    v.result = static_cast<int>(v.check.code) * 256;
    v.message = v.check.message;
    return v;
}

QByteArray imageDumpText(const QByteArray& image)
{
    QByteArray text;
    // The image from finish is whole blocks, so each line holds 64 bytes; an empty image gives
    // empty text.
    for (qsizetype block = 0; block * kImageBlockSize < image.size(); ++block) {
        // The block's address through hexText, padded with spaces on the left to six characters;
        // e.g. block 3 gives 0xC0's text. Lines end in CR LF.
        text += hexText(static_cast<quint32>(block * kImageBlockSize)).rightJustified(6).toLatin1();
        text += ": ";
        text += image.mid(block * kImageBlockSize, kImageBlockSize).toHex().toUpper();
        text += "\r\n";
    }
    return text;
}

QString imageDumpFileName(const QString& firmwarePath)
{
    // Assumes a three-character extension: "fw.dis" becomes "fw.txt".
    return firmwarePath.left(firmwarePath.size() - 3) + QStringLiteral("txt");
}

} // namespace zl604
