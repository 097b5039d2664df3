// Firmware file checks: kinds by suffix, record parsing, every check code with
// its message, the FPGA extent, the block image with its gaps, and the file
// level results (missing, empty, code x 256).

#include "firmware/firmwarefile.h"
#include "firmware/hexrecord.h"

#include "firmwarefixtures.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace zl604;
using namespace zl604::testing;

// The suffix is matched without regard to case and must be the whole suffix: ".dspx" and a bare
// "dsp" without a dot give no kind.
TEST(FirmwareKinds, BySuffixWhateverTheCase)
{
    EXPECT_EQ(firmwareKindOf(QStringLiteral("C:/fw/main.dsp")), FirmwareKind::Dsp);
    EXPECT_EQ(firmwareKindOf(QStringLiteral("main.FPG")), FirmwareKind::Fpga);
    EXPECT_EQ(firmwareKindOf(QStringLiteral("x.Dis")), FirmwareKind::DisplayBoard);
    EXPECT_EQ(firmwareKindOf(QStringLiteral("x.pre")), FirmwareKind::Preamplifier);
    EXPECT_FALSE(firmwareKindOf(QStringLiteral("x.hex")).has_value());
    EXPECT_FALSE(firmwareKindOf(QStringLiteral("x.dspx")).has_value());
    EXPECT_FALSE(firmwareKindOf(QStringLiteral("dsp")).has_value());
}

TEST(HexConversions, DigitsAndRefusals)
{
    // Only upper-case digits count. An empty string or any other character gives no value.
    EXPECT_EQ(hexStringToLong(u"1C000"), 0x1C000u);
    EXPECT_EQ(hexStringToLong(u"FF"), 255u);
    EXPECT_FALSE(hexStringToLong(u"fF").has_value()) << "lower case is not a digit of these files";
    EXPECT_FALSE(hexStringToLong(u"1G").has_value());
    EXPECT_FALSE(hexStringToLong(u"").has_value());
    EXPECT_EQ(hexStringToBytes(u"00A5FF"), QByteArray::fromHex("00a5ff"));
    // Three digits cannot make whole bytes, so an odd-length string is refused.
    EXPECT_FALSE(hexStringToBytes(u"ABC").has_value());
    // Addresses are written with 0x, in upper case and without leading zeros, so 0 is "0x0".
    EXPECT_EQ(hexAddressText(0), QStringLiteral("0x0"));
    EXPECT_EQ(hexAddressText(0x1C000), QStringLiteral("0x1C000"));
}

TEST(HexRecord, ParsesFieldsAndFindsFaults)
{
    // Fields: count 04, address 0010, type 00, data 01020304, checksum E2. The checksum is the
    // two's complement of the byte sum: 04+00+10+00+01+02+03+04 = 0x1E, and 0x100 − 0x1E = 0xE2.
    const RecordResult ok = parseHexRecord(u":0400100001020304E2");
    ASSERT_EQ(ok.parse, RecordParse::Ok);
    EXPECT_EQ(ok.record.count, 4);
    EXPECT_EQ(ok.record.address, 0x0010);
    EXPECT_EQ(ok.record.type, 0);
    EXPECT_EQ(ok.record.data, QByteArray::fromHex("01020304"));

    struct Case {
        const char16_t* line;
        RecordParse expected;
    };
    // The UnknownType line has a correct checksum for type 02 (sum 0x20, 0x100 − 0x20 = 0xE0), so
    // only the type fails. The end record ":00000001FF" passes because 0x100 − 0x01 = 0xFF. An
    // empty line already fails for lacking a colon.
    const Case cases[] = {
        {u"0400100001020304E2", RecordParse::NoColon},
        {u"", RecordParse::NoColon},
        {u":0400100001020304E3", RecordParse::Checksum},
        {u":0400100201020304E0", RecordParse::UnknownType},
        {u":0400100001020304", RecordParse::Malformed},        // count says more than the line holds
        {u":0400100001020304E2E2", RecordParse::Malformed},    // longer than the count
        {u":04001000010203g4E2", RecordParse::Malformed},      // not a digit
        {u":040010000102", RecordParse::Malformed},
        {u":00000001FF", RecordParse::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseHexRecord(c.line).parse, c.expected) << QString::fromUtf16(c.line).toStdString();
    // A checksum failure still reports both values, the one worked out from the bytes (0xE2) and
    // the one written on the line (0xE3).
    const RecordResult bad = parseHexRecord(u":0400100001020304E3");
    EXPECT_EQ(bad.record.computedChecksum, 0xE2);
    EXPECT_EQ(bad.record.statedChecksum, 0xE3);
}

namespace {

// Two valid 32-byte records at 0x0 and 0x20, used as building blocks for the check cases.
const QByteArray kGood1 = dataRecord(0x0000, bytesFrom(0, 32));
const QByteArray kGood2 = dataRecord(0x0020, bytesFrom(32, 32));

struct CheckCase {
    const char* name;
    QList<QByteArray> lines;
    CheckCode code;
    int line;
    // Only this last line of the message is compared; every failure message must also start with
    // the kind's heading.
    const char* messageEnd;   // the message's last line
};

} // namespace

TEST(FirmwareCheck, RecordChecksOfADspFile)
{
    // The record lines carry no line end, so chopping two characters removes exactly the checksum
    // digits, which are then replaced by "00".
    QByteArray badChecksum = kGood2;
    badChecksum.chop(2);
    badChecksum += "00";
    const CheckCase cases[] = {
        {"valid", {kGood1, kGood2, eofRecord()}, CheckCode::Passed, 0, ""},
        {"no colon", {kGood1, kGood2.mid(1), eofRecord()}, CheckCode::NoColon, 2,
         "Affected line in the DSP Code File: 2"},
        {"second end record", {kGood1, eofRecord(), kGood2, eofRecord()}, CheckCode::SecondEof, 4,
         "Affected line in the DSP Code File with the second EOF record type: 4"},
        {"unknown type", {kGood1, hexRecord(2, 0, QByteArray(2, '\0')), eofRecord()}, CheckCode::UnknownType, 2,
         "Affected line in the DSP Code File: 2"},
        {"checksum on line 5", {kGood1, kGood2, kGood1, kGood2, badChecksum, eofRecord()}, CheckCode::Checksum, 5,
         "Affected line in the DSP Code File: 5"},
        {"no end record", {kGood1, kGood2}, CheckCode::NoEof, 0, "There is no EOF record type in the file."},
        {"record of 33 bytes", {dataRecord(0, bytesFrom(0, 33)), eofRecord()}, CheckCode::RecordTooLong, 1,
         "Affected line in the DSP Code File: 1"},
        {"not hex", {kGood1, ":02000000ZZ0000", eofRecord()}, CheckCode::Malformed, 2,
         "Affected line in the DSP Code File: 2"},
    };
    for (const CheckCase& c : cases) {
        const FirmwareCheck check = checkFirmware(FirmwareKind::Dsp, hexFile(c.lines));
        EXPECT_EQ(check.code, c.code) << c.name;
        EXPECT_EQ(check.line, c.line) << c.name;
        if (c.code == CheckCode::Passed) {
            EXPECT_TRUE(check.message.isEmpty()) << c.name;
            continue;
        }
        EXPECT_TRUE(check.message.startsWith(QStringLiteral("Invalid DSP Code File:\n"))) << c.name;
        EXPECT_TRUE(check.message.endsWith(QString::fromLatin1(c.messageEnd))) << c.name << ": "
                                                                               << check.message.toStdString();
    }
}

TEST(FirmwareCheck, MessagesWithDetails)
{
    // The same record as the parse example, so the computed checksum is E2. The stated 0x0A is
    // printed as "A", without a leading zero, while the record type below keeps two digits ("0C").
    QByteArray badChecksum = dataRecord(0x10, QByteArray::fromHex("01020304"));
    badChecksum.chop(2);
    badChecksum += "0A";
    EXPECT_EQ(checkFirmware(FirmwareKind::Dsp, hexFile({badChecksum, eofRecord()})).message,
              QStringLiteral("Invalid DSP Code File:\nThe calculated checksum is incorrect.\n"
                             "Calculated checksum: E2\nStated checksum: A\nAffected line in the DSP Code File: 1"));
    // ":0000000CF4" has a correct checksum (0x100 − 0x0C = 0xF4), so only its type 0C is refused.
    EXPECT_EQ(checkFirmware(FirmwareKind::Preamplifier, hexFile({":0000000CF4"})).message,
              QStringLiteral("Invalid Preamplifier Code File:\nAn unknown 'Record Type' is in the file: 0C\n"
                             "Affected line in the Preamplifier Code File: 1"));
    EXPECT_EQ(checkFirmware(FirmwareKind::Dsp, hexFile({"x"})).message,
              QStringLiteral("Invalid DSP Code File:\nThe first character of a line is wrongfully not a colon.\n"
                             "Affected line in the DSP Code File: 1"));
}

TEST(FirmwareCheck, RecordsCarryAbsoluteAddressesAndLineEndsMayVary)
{
    for (const QByteArray& lineEnd : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        // upperRecord(0x0003) sets the upper 16 address bits, so the record at 0x0010 lands at
        // 0x30010 and its 16 bytes end at 0x30020. CRLF, LF and CR line ends are all accepted.
        const QByteArray file =
            hexFile({kGood1, upperRecord(0x0003), dataRecord(0x0010, bytesFrom(7, 16)), eofRecord()}, lineEnd);
        const FirmwareCheck check = checkFirmware(FirmwareKind::Dsp, file);
        ASSERT_TRUE(check.passed()) << check.message.toStdString();
        // Only data records are listed; the upper-address and end records are not.
        ASSERT_EQ(check.records.size(), 2u);
        EXPECT_EQ(check.records[1].address, 0x30010u);
        EXPECT_EQ(check.records[1].data, bytesFrom(7, 16));
        // endPosition is the offset just past the record's line end in the file, so it grows with
        // the line end's length.
        EXPECT_EQ(check.records[0].endPosition, kGood1.size() + lineEnd.size());
        EXPECT_EQ(check.lastEnd, 0x30020u);
    }
}

TEST(FirmwareCheck, ProgressAndAddressesAreReported)
{
    QList<int> percents;
    QList<quint32> addresses;
    CheckObserver observer;
    observer.progress = [&](int p) { percents << p; };
    observer.address = [&](quint32 a) { addresses << a; };
    const FirmwareCheck check = checkFirmware(FirmwareKind::Dsp, hexFile({kGood1, kGood2, eofRecord()}), observer);
    ASSERT_TRUE(check.passed());
    // One progress report per line (three here) rising to 100. Addresses are reported only for the
    // two data records.
    ASSERT_EQ(percents.size(), 3);
    EXPECT_LT(percents[0], percents[1]);
    EXPECT_EQ(percents.last(), 100);
    EXPECT_EQ(addresses, (QList<quint32>{0x0, 0x20}));
}

// Every data record's absolute address reaches the address label, whatever
// the kind (the image kinds report their full blocks in between), and the
// progress is reported once per line, ending at 100 %.
class FirmwareCheckFeedback : public ::testing::TestWithParam<FirmwareKind> {};

TEST_P(FirmwareCheckFeedback, EveryRecordAddressAndTheWholeProgress)
{
    const QList<QByteArray> lines{upperRecord(0x0001), dataRecord(0x0000, bytesFrom(0, 8)),
                                  dataRecord(0x0030, bytesFrom(8, 16)), dataRecord(0x0108, bytesFrom(24, 4)),
                                  eofRecord()};
    QList<int> percents;
    QList<quint32> addresses;
    CheckObserver observer;
    observer.progress = [&](int p) { percents << p; };
    observer.address = [&](quint32 a) { addresses << a; };
    const FirmwareCheck check = checkFirmware(GetParam(), hexFile(lines), observer);
    ASSERT_TRUE(check.passed()) << check.message.toStdString();

    // The record addresses only have to appear in order, as a subsequence: block addresses
    // reported in between are allowed, but the last report must be the last record's address.
    const QList<quint32> records{0x10000, 0x10030, 0x10108};
    qsizetype next = 0;
    for (quint32 a : addresses)
        if (next < records.size() && a == records[next])
            ++next;
    EXPECT_EQ(next, records.size()) << "record addresses missing or out of order";
    ASSERT_FALSE(addresses.isEmpty());
    EXPECT_EQ(addresses.last(), records.last());

    // The five lines give five progress reports, including those for the upper-address and end
    // records.
    ASSERT_EQ(percents.size(), lines.size());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.last(), 100);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirmwareCheckFeedback,
                         ::testing::Values(FirmwareKind::Dsp, FirmwareKind::DisplayBoard, FirmwareKind::Preamplifier),
                         [](const auto& info) { return firmwareFileName(info.param).remove(u' ').toStdString(); });

TEST(FirmwareCheck, FpgaExtentMustBeExact)
{
    // The bitstream must have exactly kFpgaBitstreamExtent; one short is already refused.
    EXPECT_EQ(checkFirmware(FirmwareKind::Fpga, fpgaFile(kFpgaBitstreamExtent)).code, CheckCode::Passed);
    const FirmwareCheck shortByOne = checkFirmware(FirmwareKind::Fpga, fpgaFile(kFpgaBitstreamExtent - 1));
    EXPECT_EQ(shortByOne.code, CheckCode::FpgaExtent);
    // The size is the file's length, written with the locale's grouping.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const FirmwareCheck small = checkFirmware(FirmwareKind::Fpga, fpgaFile(640));
    QLocale::setDefault(saved);
    EXPECT_EQ(small.code, CheckCode::FpgaExtent);
    // The size in the message is the file's byte length, not the argument given to fpgaFile: 640
    // yields a file of 1,570 bytes.
    EXPECT_EQ(small.message,
              QStringLiteral("Invalid FPGA Bitstream File:\nThe selected FPGA Bitstream File has an incorrect size!\n"
                             "Size of the selected Bitstream File: 1,570 Bytes"));
    // Only the ending is checked here, since the digit grouping of the large number is left to the
    // default locale.
    EXPECT_TRUE(checkFirmware(FirmwareKind::Fpga, fpgaFile(100000)).message.endsWith(QStringLiteral(" Bytes")));
    // The extent rule outweighs an earlier finding.
    EXPECT_EQ(checkFirmware(FirmwareKind::Fpga, hexFile({"x"})).code, CheckCode::FpgaExtent);
    // The same extent is no rule for the DSP.
    EXPECT_EQ(checkFirmware(FirmwareKind::Dsp, fpgaFile(1000)).code, CheckCode::Passed);
}

TEST(FirmwareCheck, ImageFillsGapsBelowTheLimitOnly)
{
    // Data at 0x0 (4 bytes) and at 0x44 (2 bytes). The gap 0x4 to 0x43 is filled, and after 0x46
    // the image is filled up to the end of the second block: 0x80 − 0x46 = 0x3A bytes.
    const FirmwareCheck check = checkFirmware(
        FirmwareKind::DisplayBoard,
        hexFile({dataRecord(0x0000, bytesFrom(1, 4)), dataRecord(0x0044, bytesFrom(9, 2)), eofRecord()}));
    ASSERT_TRUE(check.passed()) << check.message.toStdString();
    ASSERT_EQ(check.image.size(), 2 * kImageBlockSize);
    EXPECT_EQ(check.image.left(4), bytesFrom(1, 4));
    EXPECT_EQ(check.image.mid(4, 0x40), QByteArray(0x40, kFillByte));
    EXPECT_EQ(check.image.mid(0x44, 2), bytesFrom(9, 2));
    EXPECT_EQ(check.image.mid(0x46), QByteArray(0x3A, kFillByte)) << "the last block is completed with 0xFF";

    // Data at or above the limit follows on directly, without a filled gap.
    const FirmwareCheck high = checkFirmware(
        FirmwareKind::Preamplifier,
        hexFile({dataRecord(0x0000, bytesFrom(1, 2)), upperRecord(0x0030), dataRecord(0x0000, bytesFrom(5, 2)),
                 eofRecord()}));
    ASSERT_TRUE(high.passed()) << high.message.toStdString();
    EXPECT_EQ(high.image.left(4), bytesFrom(1, 2) + bytesFrom(5, 2));
    EXPECT_EQ(high.image.size(), kImageBlockSize);
}

TEST(FirmwareCheck, ImageRecordBelowFilledDataIsRefused)
{
    const FirmwareCheck check = checkFirmware(
        FirmwareKind::DisplayBoard,
        hexFile({dataRecord(0x0040, bytesFrom(1, 4)), dataRecord(0x0010, bytesFrom(9, 2)), eofRecord()}));
    EXPECT_EQ(check.code, CheckCode::AddressOrder);
    EXPECT_EQ(check.line, 2);
}

TEST(FirmwareCheck, ImageDump)
{
    // Two blocks of fill with one changed first byte give two dump lines.
    QByteArray image(2 * kImageBlockSize, kFillByte);
    image[0] = 0x0A;
    const QByteArray dump = imageDumpText(image);
    const QList<QByteArray> lines = dump.split('\n');
    // Each line ends in "\r\n", so splitting on '\n' leaves an empty third part after the last
    // line.
    ASSERT_EQ(lines.size(), 3);
    // Each line is the block's offset in hex, right-aligned to six characters, then a colon and
    // the block's 64 bytes as 128 digits: "0A" plus 126 'F'.
    EXPECT_EQ(lines[0], "     0: 0A" + QByteArray(126, 'F') + "\r");
    EXPECT_TRUE(lines[1].startsWith("    40: FF"));
    // The dump file sits next to the firmware file, with its suffix replaced by .txt.
    EXPECT_EQ(imageDumpFileName(QStringLiteral("/x/board.dis")), QStringLiteral("/x/board.txt"));
}

TEST(SourceValidation, MissingEmptyAndCodeTimes256)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.dsp"));
    const SourceValidation m = validateSourceFile(FirmwareKind::Dsp, missing);
    // A missing file gives result 1 and an informational message. An empty file gives 2 and a
    // non-informational one.
    EXPECT_EQ(m.result, 1);
    EXPECT_TRUE(m.informational);
    EXPECT_EQ(m.message, QStringLiteral("Upload not possible: Invalid DSP Code File.\nThe selected file does not exist!"));

    const auto write = [&](const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    const SourceValidation e = validateSourceFile(FirmwareKind::Fpga, write("empty.fpg", {}));
    EXPECT_EQ(e.result, 2);
    EXPECT_FALSE(e.informational);
    EXPECT_EQ(e.message, QStringLiteral("Upload not possible: Invalid FPGA Bitstream File.\nThe selected file is empty!"));

    // Failed checks give their code times 256: a missing end record gives 0x1400 and a second end
    // record 0x0200, with the low byte 0.
    EXPECT_EQ(validateSourceFile(FirmwareKind::Dsp, write("noeof.dsp", hexFile({kGood1}))).result, 0x1400);
    EXPECT_EQ(validateSourceFile(FirmwareKind::Dsp, write("eof2.dsp", hexFile({eofRecord(), eofRecord()}))).result,
              0x0200);
    const SourceValidation ok = validateSourceFile(FirmwareKind::Dsp, write("ok.dsp", hexFile({kGood1, eofRecord()})));
    // A passing file gives 0 and hands back both the file's bytes and the check with its one data
    // record, so the caller need not read the file again.
    EXPECT_EQ(ok.result, 0);
    EXPECT_EQ(ok.content, hexFile({kGood1, eofRecord()}));
    EXPECT_EQ(ok.check.records.size(), 1u);
}
