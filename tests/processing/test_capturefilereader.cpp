// Reading capture files back: files written by the program's own writer come
// back record for record for every delimiter, line end, column subset and
// number locale; damaged and ambiguous files are refused naming the line and
// the reason.

#include "processing/capturefilereader.h"

#include "core/numberforms.h"
#include "processing/capturefile.h"

#include <QBuffer>
#include <QTemporaryDir>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zl604;

namespace {

// The fixed locales and creation time make the header and the number text predictable: English
// writes a decimal point and German a decimal comma, which the ambiguity cases below depend on.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 3, 4));

// One flag per optional column group; Channel has no flag because every column header starts with
// CH.
struct Columns {
    bool ad, vl, va, se, pn, ts;
};

// Goes through the same conversion from properties to settings that the program uses. A true flag
// becomes Capture... = 0, so 0 means the group is captured and 1 that it is left out. The comment
// holds a comma and a semicolon, which are also used as delimiters, so it must come back
// unchanged.
CaptureSettings settingsOf(qint16 delimiter, qint16 eol, Columns c)
{
    CaptureProperties p;
    p.Filename = QStringLiteral("run.dat");
    p.Comment = QStringLiteral("Coil B, 20 °C; second run");
    p.DelimitingChar = delimiter;
    p.EolChar = eol;
    p.CaptureAD = c.ad ? 0 : 1;
    p.CaptureVL = c.vl ? 0 : 1;
    p.CaptureVA = c.va ? 0 : 1;
    p.CaptureSE = c.se ? 0 : 1;
    p.CapturePN = c.pn ? 0 : 1;
    p.CaptureTS = c.ts ? 0 : 1;
    return captureSettingsFrom(p);
}

// Varied values: signs, integral and fractional angles, exponent forms, the
// ends of the integer ranges.
std::vector<MeasurementRecord> sampleRecords(int count)
{
    std::vector<MeasurementRecord> records;
    for (int i = 0; i < count; ++i) {
        MeasurementRecord r;
        // Channel stays within 0..7, the range the reader accepts.
        r.Channel = static_cast<qint16>(i % 8);
        // i=0 gives a whole 0 and i=1 gives 1.123457, so the records mix integral and fractional
        // angles.
        r.AngularDataA = static_cast<float>(i % 360) + 0.123457f * static_cast<float>(i % 7);
        // Every fifth record, record 0 included, gets the whole value 181; the others get small
        // negative fractions, e.g. i=1 gives -0.001.
        r.AngularDataB = i % 5 == 0 ? 181.0f : -0.001f * static_cast<float>(i);
        // Records 0, 11, 22, ... carry the lowest qint32 value, so the full width and the sign
        // must survive the text.
        r.VectorLengthX = i % 11 == 0 ? std::numeric_limits<qint32>::min() : -152 * i;
        r.VectorLengthY = 882 + i;
        r.VectorLengthZ = i % 13 == 0 ? std::numeric_limits<qint32>::max() : 301;
        // 1.5e-5 and 2.5e7 cover very small and very large magnitudes.
        r.VectorAngleX = i % 17 == 0 ? 1.5e-5f : 0.5f;
        r.VectorAngleY = i % 19 == 0 ? 2.5e7f : -1.5707963f;
        r.VectorAngleZ = 3.14159265f / static_cast<float>(i + 1);
        // Every 23rd record has -1, so a negative System Error must be kept.
        r.SystemError = static_cast<qint16>(i % 23 == 0 ? -1 : i % 2);
        // The addition is unsigned and then converted: i=47 gives 2147483647, i=48 gives
        // 2147483648, which becomes -2147483648 as qint32.
        r.PacketNumber = static_cast<qint32>(2147483600u + static_cast<quint32>(i));   // runs over into negative numbers
        // The modulus wraps the stamps: i=0 gives 85899000, i=1 gives 85899200, and i=2 gives
        // 85899400 % 85899220 = 180.
        r.TimeStamp = (85899000 + 200 * i) % 85899220;
        records.push_back(r);
    }
    return records;
}

// Writes the header, each record and a flush into memory, as a capture would, and returns the
// bytes. A failed flush marks the test as failed but still returns what was written.
QByteArray writtenFile(const CaptureSettings& s, const std::vector<MeasurementRecord>& records, const QLocale& locale)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CaptureWriter writer(buffer, s, locale);
    writer.writeHeader(QStringLiteral("ZL604Tools"), kCreated);
    for (const MeasurementRecord& r : records)
        writer.captureRecord(r);
    EXPECT_TRUE(writer.flush());
    return buffer.data();
}

// The path passed in appears only in the problem messages, as the expected texts show.
CaptureFileRead readBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readCaptureFile(buffer, QStringLiteral("/data/run.dat"));
}

QByteArray header(const char* columns, const char* eol = "\r\n")
{
    const QByteArray e(eol);
    return "ZL604Tools Capture Data File, created at:" + e + "Tuesday, March 5, 2024, 2:03:04 PM" + e + e +
           "Comment: " + e + "x" + e + e + QByteArray(columns) + e;
}

} // namespace

TEST(CaptureFileReader, EveryDelimiterLineEndAndColumnSubsetComesBackAsWritten)
{
    // Covers every group, Channel alone, time stamps alone, and mixes of float and integer groups.
    const Columns subsets[] = {
        {true, true, true, true, true, true},     {false, false, false, false, false, true},
        {false, false, false, false, false, false}, {true, false, true, false, false, false},
        {false, true, false, true, true, false},  {true, false, false, false, true, true},
    };
    const std::vector<MeasurementRecord> records = sampleRecords(40);
    for (const QLocale& locale : {kEnglish, kGerman}) {
        for (qint16 delimiter = 0; delimiter <= 3; ++delimiter) {
            for (qint16 eol = 0; eol <= 2; ++eol) {
                for (const Columns& columns : subsets) {
                    const CaptureSettings s = settingsOf(delimiter, eol, columns);
                    // Delimiter 2 is the comma, so German decimal commas in the float groups AD or
                    // VA make those files unreadable. Subsets with only integer columns stay in
                    // the loop.
                    const bool ambiguous = locale == kGerman && delimiter == 2 && (columns.ad || columns.va);
                    if (ambiguous)
                        continue;   // refused; see the test of its own
                    SCOPED_TRACE(::testing::Message() << locale.name().toStdString() << " delimiter " << delimiter
                                                      << " eol " << eol << " header "
                                                      << captureColumnHeader(s).toStdString());
                    // Each pass writes and reads in the same locale, so the German passes check
                    // that decimal commas are read back.
                    const CaptureFileRead read = readBytes(writtenFile(s, records, locale));
                    ASSERT_TRUE(read.ok()) << read.problem->message().toStdString();

                    const CaptureFileHeader& h = read.contents.header;
                    EXPECT_EQ(h.productName, QStringLiteral("ZL604Tools"));
                    // created is text: it must equal the locale's long date and long time joined
                    // by ", ".
                    EXPECT_EQ(h.created, forms::longDate(kCreated.date(), locale) + QStringLiteral(", ") +
                                             forms::longTime(kCreated.time(), locale));
                    EXPECT_EQ(h.layout.comment, s.comment);
                    EXPECT_EQ(h.layout.eol, s.eol);
                    // Comparing the generated column headers checks which groups the layout holds,
                    // and in what order.
                    EXPECT_EQ(captureColumnHeader(h.layout), captureColumnHeader(s));
                    // With no group besides Channel there is no second column, so the delimiter is
                    // compared only when some group is captured.
                    if (columns.ad || columns.vl || columns.va || columns.se || columns.pn || columns.ts) {
                        EXPECT_EQ(h.layout.delimiter, s.delimiter);
                    }

                    // Every record reads back to the line it was written as,
                    // and every column the file lacks reads as 0.
                    ASSERT_EQ(read.contents.records.size(), records.size());
                    for (std::size_t i = 0; i < records.size(); ++i) {
                        const MeasurementRecord& back = read.contents.records[i];
                        // Comparing re-formatted lines instead of raw floats proves the round trip
                        // at the precision the writer prints; the streamed index names the failing
                        // record.
                        ASSERT_EQ(captureDataLine(s, back, locale), captureDataLine(s, records[i], locale)) << i;
                        EXPECT_EQ(back.Channel, records[i].Channel);
                        EXPECT_EQ(back.VectorLengthX, columns.vl ? records[i].VectorLengthX : 0);
                        EXPECT_EQ(back.TimeStamp, columns.ts ? records[i].TimeStamp : 0);
                        EXPECT_EQ(back.PacketNumber, columns.pn ? records[i].PacketNumber : 0);
                        if (!columns.ad) {
                            EXPECT_EQ(back.AngularDataA, 0.0f);
                        }
                        if (!columns.va) {
                            EXPECT_EQ(back.VectorAngleZ, 0.0f);
                        }
                    }
                    // Only the float groups print a decimal separator, so decimalPoint is checked
                    // only when AD or VA is present.
                    if (columns.ad || columns.va) {
                        EXPECT_EQ(read.contents.decimalPoint, locale.decimalPoint());
                    }
                }
            }
        }
    }
}

TEST(CaptureFileReader, LongFilesAcrossReadChunksAndNonFiniteValues)
{
    // The reader has to join lines that cross its chunk borders; four records are then given
    // non-finite or tiny values.
    std::vector<MeasurementRecord> records = sampleRecords(6000);   // some 500 kB: several read chunks
    records[100].AngularDataA = std::numeric_limits<float>::quiet_NaN();
    records[101].VectorAngleX = std::numeric_limits<float>::infinity();
    records[102].VectorAngleY = -std::numeric_limits<float>::infinity();
    // The smallest subnormal only has to come back positive, not exact.
    records[103].VectorAngleZ = std::numeric_limits<float>::denorm_min();
    // Delimiter 1 is the semicolon, so German decimal commas don't clash with it.
    for (qint16 eol : {0, 2}) {
        const CaptureSettings s = settingsOf(1, eol, {true, true, true, true, true, true});
        const CaptureFileRead read = readBytes(writtenFile(s, records, kGerman));
        ASSERT_TRUE(read.ok()) << read.problem->message().toStdString();
        ASSERT_EQ(read.contents.records.size(), records.size());
        EXPECT_TRUE(std::isnan(read.contents.records[100].AngularDataA));
        EXPECT_EQ(read.contents.records[101].VectorAngleX, std::numeric_limits<float>::infinity());
        EXPECT_EQ(read.contents.records[102].VectorAngleY, -std::numeric_limits<float>::infinity());
        EXPECT_GT(read.contents.records[103].VectorAngleZ, 0.0f);
        // The last packet number shows that nothing was lost at the end of the final chunk.
        EXPECT_EQ(read.contents.records.back().PacketNumber, records.back().PacketNumber);
    }
}

TEST(CaptureFileReader, DecimalCommaWithCommaDelimiterIsRefusedAsAmbiguous)
{
    // Delimiter 2 (comma) with the float AD group and TS, written in German.
    const CaptureSettings s = settingsOf(2, 2, {true, false, false, false, false, true});
    const CaptureFileRead read = readBytes(writtenFile(s, sampleRecords(3), kGerman));
    ASSERT_FALSE(read.ok());
    // The angles of the first record are whole numbers ("0", "181"): its line
    // can still be split; the second one cannot.
    EXPECT_EQ(read.problem->line, 9);
    EXPECT_EQ(read.problem->message(),
              QStringLiteral("The selected Capture File is not valid:\n/data/run.dat\n\nLine 9: The numbers are "
                             "written with a decimal comma and ',' delimits the columns as well: the values cannot "
                             "be told apart."));
    // A refused file returns no records, not even those from lines before the failing one.
    EXPECT_TRUE(read.contents.records.empty());

    // Integer columns alone cannot be confused: such a file is read.
    const CaptureSettings integers = settingsOf(2, 2, {false, true, false, true, true, true});
    EXPECT_TRUE(readBytes(writtenFile(integers, sampleRecords(3), kGerman)).ok());
}

TEST(CaptureFileReader, DamagedFilesAreRefusedWithLineAndReason)
{
    const QByteArray all = header("CH;AD_A;AD_B;SE");
    // line is the 1-based line the reader blames; reason is the bare reason, without the frame
    // that holds the path.
    struct Case {
        const char* name;
        QByteArray bytes;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", 1, "The file is empty."},
        {"no line end at all", "ZL604Tools Capture Data File, created at:", 1, "The file is not a Capture File."},
        {"one foreign line", "not a capture\r\n", 1, "The first line is not the header of a Capture File."},
        {"other file", header("CH;SE").replace("Capture Data File", "Properties File"), 1,
         "The first line is not the header of a Capture File."},
        {"header breaks off", header("CH;SE").left(81), 4, "The file ends inside the header."},
        {"line 3 not empty", header("CH;SE").replace("PM\r\n\r\n", "PM\r\nx\r\n"), 3, "An empty line is expected here."},
        {"comment caption", header("CH;SE").replace("Comment: ", "Comment:"), 4, "'Comment: ' is expected here."},
        {"line 6 not empty", header("CH;SE").replace("x\r\n\r\n", "x\r\ny\r\n"), 6, "An empty line is expected here."},
        {"no CH", header("XH;SE"), 7, "The column header does not begin with 'CH'."},
        {"unknown delimiter", header("CH|SE"), 7, "The column header has no known delimiting char after 'CH'."},
        {"group incomplete", header("CH;AD_A;SE"), 7, "The column header lacks the column 'AD_B'."},
        {"groups out of order", header("CH;TS;PN"), 7, "The column header holds an unknown or misplaced column 'PN'."},
        {"unknown column", header("CH;SE;XY"), 7, "The column header holds an unknown or misplaced column 'XY'."},
        {"too few columns", all + "1;2.5;3\r\n", 8, "4 columns are expected, 3 found."},
        {"too many columns", all + "1;2.5;3;0;0\r\n", 8, "4 columns are expected, 5 found."},
        {"not a number", all + "1;2.5;x;0\r\n", 8, "'x' in column AD_B is not a number."},
        {"number with blank", all + "1;2.5; 3;0\r\n", 8, "' 3' in column AD_B is not a number."},
        {"two separators", all + "1;2.5.1;3;0\r\n", 8, "'2.5.1' in column AD_A is not a number."},
        {"fraction in integer", all + "1;2.5;3;0.5\r\n", 8, "'0.5' in column SE is not a whole number."},
        {"channel 8", all + "8;2.5;3;0\r\n", 8, "'8' in column CH is out of range."},
        {"negative channel", all + "-1;2.5;3;0\r\n", 8, "'-1' in column CH is out of range."},
        {"System Error beyond 16 bits", all + "1;2.5;3;40000\r\n", 8, "'40000' in column SE is out of range."},
        {"angle beyond single", all + "1;2.5;1E+39;0\r\n", 8, "'1E+39' in column AD_B is out of range."},
        {"separator changes", all + "1;2.5;3;0\r\n1;2,5;3;0\r\n", 9,
         "The decimal separator ',' in column AD_A differs from '.' of the lines before."},
        {"last line cut off", all + "1;2.5;3;0\r\n1;2.5", 9, "The last line has no line end: the file is incomplete."},
        {"line end changes", all + "1;2.5;3;0\n1;2.5;3;0\r\n", 8, "The line ends differ from those of the first line."},
        {"CR file with LF", header("CH;SE", "\r") + "1;0\r\n2;0\r", 9,
         "The line ends differ from those of the first line."},
        {"endless line", all + QByteArray(70000, '1') + "\r\n", 8, "The line is too long for a Capture File."},
    };
    // Each refusal is of kind Invalid and returns no records, whichever stage fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CaptureFileRead read = readBytes(c.bytes);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.problem->kind, CaptureFileProblem::Kind::Invalid);
        EXPECT_EQ(read.problem->line, c.line);
        // The reason is compared instead of the message, so the framing text is checked only once,
        // in the ambiguity test.
        EXPECT_EQ(read.problem->reason, QString::fromUtf8(c.reason));
        EXPECT_TRUE(read.contents.records.empty());
    }
}

TEST(CaptureFileReader, StreamingGivesRecordsUpToTheLineThatFails)
{
    QBuffer buffer;
    buffer.setData(header("CH;TS") + "0;10\r\n1;10\r\n9;20\r\n0;30\r\n");
    buffer.open(QIODevice::ReadOnly);
    CaptureFileReader reader(buffer, QStringLiteral("a.dat"));
    ASSERT_TRUE(reader.readHeader());
    MeasurementRecord r;
    ASSERT_TRUE(reader.next(r));
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.Channel, 1);
    // The two earlier records have already been handed out when the third line fails.
    EXPECT_FALSE(reader.next(r));
    ASSERT_TRUE(reader.problem());
    EXPECT_EQ(reader.problem()->line, 10);
    EXPECT_FALSE(reader.next(r));   // stays failed
    // Only the records that were read successfully are counted.
    EXPECT_EQ(reader.recordsRead(), 2);
}

TEST(CaptureFileReader, MissingAndUnreadableFiles)
{
    // A path that doesn't exist gets its own message, not the one for an invalid file.
    const CaptureFileRead missing = loadCaptureFile(QStringLiteral("/nonexistent/x.dat"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.problem->message(), QStringLiteral("The selected Capture File does not exist:\n"
                                                         "/nonexistent/x.dat\n\nPlease select an existing file."));

    // A device that fails in the middle (a removed stick).
    class BrokenDevice final : public QIODevice {
    protected:
        // Each read fails and sets an error string; the expected message shows that this string is
        // put after the file name.
        qint64 readData(char*, qint64) override
        {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        // Writing is never used because the device is opened read-only.
        qint64 writeData(const char*, qint64) override { return -1; }
    } broken;
    broken.open(QIODevice::ReadOnly);
    const CaptureFileRead read = readCaptureFile(broken, QStringLiteral("b.dat"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.problem->kind, CaptureFileProblem::Kind::ReadFailed);
    EXPECT_EQ(read.problem->message(),
              QStringLiteral("An error occured. The Capture File could not be read:\nb.dat\n\nInput/output error"));

    // A real file with a tab delimiter and LF line ends, loaded by its path.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("c.dat"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header("CH\tTS", "\n") + "3\t77\n");
    file.close();
    const CaptureFileRead fromDisk = loadCaptureFile(name);
    ASSERT_TRUE(fromDisk.ok());
    ASSERT_EQ(fromDisk.contents.records.size(), 1u);
    EXPECT_EQ(fromDisk.contents.records[0].TimeStamp, 77);
    // The layout keeps the path exactly as it was passed to loadCaptureFile.
    EXPECT_EQ(fromDisk.contents.header.layout.fileName, name);
}
