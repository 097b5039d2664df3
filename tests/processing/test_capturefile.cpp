// The capture file: header and data lines byte for byte (delimiters, line ends,
// column selection, number forms), the Channel selection, the buffering of the
// writer and what happens when the device stops taking data.

#include "processing/capturefile.h"
#include "processing/capturefilereader.h"

#include "capturereference.h"
#include "gatedevice.h"
#include "limiteddevice.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

using namespace zl604;
using zl604::testing::GateDevice;
using zl604::testing::LimitedDevice;

namespace {

// Fixed locales and a fixed creation time keep the header and number texts predictable byte for
// byte; kCreated appears in the header as "Tuesday, March 5, 2024, 2:03:04 PM".
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 3, 4));

// Every group and Channel captured, ';' and CR LF.
CaptureProperties allCaptured()
{
    // The filename is only a value in the settings; the tests here write to buffers, test devices
    // or their own temporary files.
    CaptureProperties p;
    p.Filename = QStringLiteral("/tmp/x.dat");
    p.Comment = QStringLiteral("Run 7, coil B");
    p.Duration = 10;
    p.DelimitingChar = 1;
    // By the code table in DelimiterAndLineEndCodes, delimiter code 1 is ';' and line-end code 2
    // is CR LF.
    p.EolChar = 2;
    return p;  // every Capture* code 0 = "Capture"
}

// The float values show the number form: the expected lines write -1.5707963 as -1.570796 and
// 3.14159265 as 3.141593, while 123.4567, 181.25 and 0.5 keep just their own digits.
MeasurementRecord sampleRecord()
{
    MeasurementRecord r;
    r.Channel = 2;
    r.AngularDataA = 123.4567f;
    r.AngularDataB = 181.25f;
    r.VectorLengthX = -152;
    r.VectorLengthY = 882;
    r.VectorLengthZ = 301;
    r.VectorAngleX = 0.5f;
    r.VectorAngleY = -1.5707963f;
    r.VectorAngleZ = 3.14159265f;
    r.SystemError = 0;
    r.PacketNumber = 47;
    r.TimeStamp = 123;
    return r;
}

// TimeStamp is tied to the packet, so packet 12 gives 12000, which lets the Channel test tell
// records apart by their TS column alone.
MeasurementRecord recordOf(int channel, qint32 packet)
{
    MeasurementRecord r = sampleRecord();
    r.Channel = static_cast<qint16>(channel);
    r.PacketNumber = packet;
    r.TimeStamp = packet * 1000;
    return r;
}

// A file on disk that takes `capacity` bytes and refuses the rest, as a disk
// that fills up does: the write that meets the end is taken only in part.
class FillingFile final : public QFile {
public:
    // The capacity counts only bytes that reach the file through this object; m_taken starts at
    // zero for each instance.
    FillingFile(const QString& name, qint64 capacity) : QFile(name), m_capacity(capacity) {}

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        // Once the capacity is used up, every write fails with the ENOSPC text. A write that
        // crosses the limit is cut to the room left: with capacity 100000, 98000 taken and 3000
        // offered, 2000 bytes are written and 2000 is returned.
        const qint64 room = m_capacity - m_taken;
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = QFile::writeData(data, std::min(room, size));
        // A failed underlying write returns -1, so it is clamped to zero to keep it from lowering
        // the count.
        m_taken += std::max<qint64>(n, 0);
        return n;
    }

private:
    qint64 m_capacity;
    qint64 m_taken = 0;
};

} // namespace

// The header has seven lines, each ending with the chosen line end: the product line, the creation
// time, a blank line, "Comment: ", the comment, a blank line, and the column names.
TEST(CaptureFile, HeaderIsWrittenByteForByte)
{
    const CaptureSettings s = captureSettingsFrom(allCaptured());
    const QByteArray expected =
        "ZL604Tools Capture Data File, created at:\r\n"
        "Tuesday, March 5, 2024, 2:03:04 PM\r\n"
        "\r\n"
        "Comment: \r\n"
        "Run 7, coil B\r\n"
        "\r\n"
        "CH;AD_A;AD_B;VL_X;VL_Y;VL_Z;VA_X;VA_Y;VA_Z;SE;PN;TS\r\n";

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CaptureWriter writer(buffer, s, kEnglish);
    writer.writeHeader(QStringLiteral("ZL604Tools"), kCreated);
    // The writer buffers, so nothing reaches the buffer until flush(); size() must equal the
    // header bytes.
    ASSERT_TRUE(writer.flush());
    EXPECT_EQ(buffer.data(), expected);
    EXPECT_EQ(writer.size(), expected.size());
}

// Only the decimal separator follows the locale; the ';' delimiter and the integer columns stay
// the same in both.
TEST(CaptureFile, DataLineOfEveryColumnInTheLocaleOfTheUser)
{
    const CaptureSettings s = captureSettingsFrom(allCaptured());
    EXPECT_EQ(captureDataLine(s, sampleRecord(), kEnglish),
              QStringLiteral("2;123.4567;181.25;-152;882;301;0.5;-1.570796;3.141593;0;47;123\r\n"));
    EXPECT_EQ(captureDataLine(s, sampleRecord(), kGerman),
              QStringLiteral("2;123,4567;181,25;-152;882;301;0,5;-1,570796;3,141593;0;47;123\r\n"));

    // -2147483647 - 1 spells the qint32 minimum because 2147483648 does not fit in an int literal.
    // The line shows both ends of the range, a zero float as "0", and -0.001 as "-0.001".
    MeasurementRecord negative = sampleRecord();
    negative.Channel = 0;
    negative.SystemError = -1;
    negative.PacketNumber = -2147483647 - 1;
    negative.TimeStamp = 2147483647;
    negative.AngularDataA = 0.0f;
    negative.AngularDataB = -0.001f;
    EXPECT_EQ(captureDataLine(s, negative, kEnglish),
              QStringLiteral("0;0;-0.001;-152;882;301;0.5;-1.570796;3.141593;-1;-2147483648;2147483647\r\n"));
}

TEST(CaptureFile, DelimiterAndLineEndCodes)
{
    struct Case {
        qint16 delimiter;
        qint16 eol;
        const char* header;  // line 7 with its line end
        const char* line;    // Channel, SE, PN with the line end
    };
    const Case cases[] = {
        {0, 0, "CH\tSE\tPN\r", "2\t0\t47\r"},
        {1, 1, "CH;SE;PN\n", "2;0;47\n"},
        {2, 2, "CH,SE,PN\r\n", "2,0,47\r\n"},
        {3, 2, "CH SE PN\r\n", "2 0 47\r\n"},
        {9, 5, "CH SE PN\r\n", "2 0 47\r\n"},  // unknown codes: blank and CR LF
    };
    for (const Case& c : cases) {
        CaptureProperties p = allCaptured();
        p.DelimitingChar = c.delimiter;
        p.EolChar = c.eol;
        // Code 1 switches a group off (0 means capture), leaving just CH, SE and PN in each row.
        p.CaptureAD = p.CaptureVL = p.CaptureVA = p.CaptureTS = 1;
        const CaptureSettings s = captureSettingsFrom(p);
        SCOPED_TRACE(::testing::Message() << "delimiter " << c.delimiter << " eol " << c.eol);

        const QString header = captureHeaderText(s, QStringLiteral("P"), kCreated, kEnglish);
        EXPECT_TRUE(header.endsWith(QString::fromLatin1(c.header)));
        // Every one of the seven header lines ends with the chosen line end.
        const QString eol = captureEol(c.eol);
        // For the CR-only case this counts lone "\r" characters. Either way, exactly seven means
        // no line end appears inside the header texts.
        EXPECT_EQ(header.count(eol), 7);
        EXPECT_TRUE(header.startsWith(QStringLiteral("P Capture Data File, created at:") + eol));
        EXPECT_EQ(captureDataLine(s, sampleRecord(), kEnglish), QString::fromLatin1(c.line));
    }
}

// Each row switches groups on and off. CH is always written, even with every group off, and the
// groups that remain keep their fixed order, as AD then VA shows.
TEST(CaptureFile, ColumnGroupsKeepTheirOrder)
{
    struct Case {
        bool ad, vl, va, se, pn, ts;
        const char* header;
        const char* line;
    };
    const Case cases[] = {
        {false, false, false, false, false, true, "CH;TS", "2;123;"},
        {false, false, false, false, false, false, "CH", "2;"},
        {false, true, false, false, true, false, "CH;VL_X;VL_Y;VL_Z;PN", "2;-152;882;301;47;"},
        {true, false, true, false, false, false, "CH;AD_A;AD_B;VA_X;VA_Y;VA_Z",
         "2;123.4567;181.25;0.5;-1.570796;3.141593;"},
    };
    for (const Case& c : cases) {
        CaptureProperties p = allCaptured();
        // Code 1 is LF, which the loop replaces with ';' so the line end is visible in the
        // expected strings.
        p.EolChar = 1;
        p.CaptureAD = c.ad ? 0 : 1;
        p.CaptureVL = c.vl ? 0 : 1;
        p.CaptureVA = c.va ? 0 : 1;
        p.CaptureSE = c.se ? 0 : 1;
        p.CapturePN = c.pn ? 0 : 1;
        p.CaptureTS = c.ts ? 0 : 1;
        const CaptureSettings s = captureSettingsFrom(p);
        EXPECT_EQ(captureColumnHeader(s), QString::fromLatin1(c.header));
        QString line = captureDataLine(s, sampleRecord(), kEnglish);
        line.replace(u'\n', u';');  // make the end visible in the table
        EXPECT_EQ(line, QString::fromLatin1(c.line));
    }
}

// Only Channel index 2 is captured, and every group but TS is off, so each kept line is "CH;TS".
TEST(CaptureFile, OnlySelectedChannelsAreWrittenWithTheirZeroBasedNumber)
{
    CaptureProperties p = allCaptured();
    p.CaptureChannel.fill(1);
    p.CaptureChannel[2] = 0;  // "Channel 3"
    p.CaptureAD = p.CaptureVL = p.CaptureVA = p.CaptureSE = p.CapturePN = 1;
    p.EolChar = 1;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CaptureWriter writer(buffer, captureSettingsFrom(p), kEnglish);
    // Of channels 0, 2, 7, 2, 1, -1, 8 and 2, only the three 2s are written, each with packet 12
    // and so TS 12000. The out-of-range -1 and 8 are dropped like any unselected Channel.
    for (int c : {0, 2, 7, 2, 1, -1, 8, 2})
        writer.captureRecord(recordOf(c, 10 + c));
    ASSERT_TRUE(writer.flush());
    EXPECT_EQ(buffer.data(), QByteArray("2;12000\n2;12000\n2;12000\n"));
}

TEST(CaptureWriter, BatchesManyRecordsIntoFewWrites)
{
    LimitedDevice device;
    // Unbuffered, so every write of the writer goes straight through to the device and counts as
    // one write call.
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const CaptureSettings s = captureSettingsFrom(allCaptured());
    CaptureWriter writer(device, s, kEnglish);
    writer.writeHeader(QStringLiteral("P"), kCreated);

    QByteArray expected = toFileBytes(captureHeaderText(s, QStringLiteral("P"), kCreated, kEnglish));
    constexpr int kRecords = 20000;
    for (int i = 0; i < kRecords; ++i) {
        const MeasurementRecord r = recordOf(i % 8, i);
        writer.captureRecord(r);
        expected += toFileBytes(captureDataLine(s, r, kEnglish));
    }
    // Until the owner flushes, the size counts the waiting bytes too.
    EXPECT_EQ(writer.size(), expected.size());
    // Some bytes still wait in the writer here, so bytesOnDevice() stays below size() until the
    // flush.
    EXPECT_LT(writer.bytesOnDevice(), expected.size());
    ASSERT_TRUE(writer.flush());

    EXPECT_EQ(device.contents(), expected);
    // An upper bound on write calls, given that each threshold write carries about a threshold of
    // bytes. If the data were 2.5 thresholds long, at most 3 calls would be allowed.
    const int blocks = static_cast<int>(expected.size() / CaptureWriter::kFlushThreshold) + 1;
    EXPECT_LE(device.writeCalls(), blocks);
    EXPECT_GE(device.writeCalls(), 2);  // the threshold flushed before the explicit flush
    EXPECT_EQ(writer.size(), expected.size());
}

namespace {

// Records with values of every sort the line may carry: realistic readings,
// arbitrary bit patterns (tiny, huge, subnormal, negative; no NaN), the ends of
// the integer ranges.
std::vector<MeasurementRecord> variedRecords(quint32 seed, int count)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<quint32> bits;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // pick % 4 chooses the form: 0 gives the realistic value, 1 scales it by 10 to a power from
    // -30 to 29, and 2 or 3 give a random finite bit pattern, which is half of all picks.
    const auto single = [&](int pick, float realistic) {
        switch (pick % 4) {
        case 0: return realistic;
        case 1: return realistic * std::pow(10.0f, static_cast<float>(static_cast<int>(bits(rng) % 60) - 30));
        default: {
            // Starting from NaN forces at least one draw; infinities and NaNs are drawn again.
            float v = std::numeric_limits<float>::quiet_NaN();
            while (!std::isfinite(v))
                v = std::bit_cast<float>(bits(rng));
            return v;
        }
        }
    };
    // pick % 5 gives the qint32 minimum, the maximum, a small value from -1000 to 1000, or, in two
    // of five cases, any 32-bit pattern.
    const auto integer = [&](int pick) -> qint32 {
        switch (pick % 5) {
        case 0: return std::numeric_limits<qint32>::min();
        case 1: return std::numeric_limits<qint32>::max();
        case 2: return static_cast<qint32>(bits(rng) % 2001) - 1000;
        default: return static_cast<qint32>(bits(rng));
        }
    };
    std::vector<MeasurementRecord> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        MeasurementRecord& r = records[static_cast<std::size_t>(i)];
        // One draw feeds every field. Each field reads it shifted further right, so different
        // fields usually take different choices.
        const auto pick = static_cast<int>(bits(rng));
        // Channels cycle through every index, so every line passes the all-Channels selection.
        r.Channel = static_cast<qint16>(i % kChannelCount);
        r.AngularDataA = single(pick, 360.0f * unit(rng));
        r.AngularDataB = single(pick >> 2, 180.0f + unit(rng) - 0.5f);
        r.VectorLengthX = integer(pick >> 4);
        r.VectorLengthY = integer(pick >> 7);
        r.VectorLengthZ = integer(pick >> 10);
        r.VectorAngleX = single(pick >> 13, 6.2831853f * unit(rng) - 3.1415927f);
        r.VectorAngleY = single(pick >> 15, -unit(rng) * 1e-4f);
        r.VectorAngleZ = single(pick >> 17, unit(rng) * 1e6f);
        // Converting to qint16 keeps only the low 16 bits of the qint32 value.
        r.SystemError = static_cast<qint16>(integer(pick >> 19));
        r.PacketNumber = integer(pick >> 22);
        r.TimeStamp = integer(pick >> 25);
    }
    return records;
}

} // namespace

TEST(CaptureWriter, LongRunIsByteIdenticalToTheReferenceFormatting)
{
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);  // a decimal point of two bytes in UTF-8
    quint32 seed = 1;
    // 3 locales × 4 delimiters × 3 line ends make 36 runs, each with a new seed and so with
    // records of its own.
    for (const QLocale& locale : {kEnglish, kGerman, arabic}) {
        for (qint16 delimiter : {0, 1, 2, 3}) {
            for (qint16 eol : {0, 1, 2}) {
                CaptureProperties p = allCaptured();
                p.DelimitingChar = delimiter;
                p.EolChar = eol;
                const CaptureSettings s = captureSettingsFrom(p);
                // There is no header in this run, so the device holds only data lines to compare
                // with the reference.
                const std::vector<MeasurementRecord> records = variedRecords(++seed, 6000);

                LimitedDevice device;
                device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
                CaptureWriter writer(device, s, locale);
                QByteArray expected;
                for (const MeasurementRecord& r : records) {
                    writer.captureRecord(r);
                    expected += toFileBytes(zl604::testing::referenceCaptureDataLine(s, r, locale));
                }
                ASSERT_TRUE(writer.flush());
                SCOPED_TRACE(::testing::Message() << locale.name().toStdString() << " delimiter " << delimiter
                                                  << " eol " << eol);
                // The place of the first difference, not a megabyte of bytes, when they differ.
                const QByteArray& written = device.contents();
                if (written != expected) {
                    // The search runs over the common length. If one output is a prefix of the
                    // other, the difference is reported at the end of the shorter one.
                    const qsizetype common = std::min(written.size(), expected.size());
                    const qsizetype at =
                        std::mismatch(expected.begin(), expected.begin() + common, written.begin()).first -
                        expected.begin();
                    // The window starts 40 bytes before the difference, clamped at zero, and shows
                    // 80 bytes of each.
                    const qsizetype from = std::max<qsizetype>(0, at - 40);
                    FAIL() << "first difference at byte " << at << ": " << written.mid(from, 80).toStdString()
                           << " instead of " << expected.mid(from, 80).toStdString();
                }
            }
        }
    }
}

TEST(CaptureWriter, FailingDeviceKeepsEarlierBytesAndRefusesLaterLines)
{
    const CaptureSettings s = captureSettingsFrom(allCaptured());
    QByteArray full = toFileBytes(captureHeaderText(s, QStringLiteral("P"), kCreated, kEnglish));
    for (int i = 0; i < 3000; ++i)
        full += toFileBytes(captureDataLine(s, recordOf(i % 8, i), kEnglish));
    // More than one block of data ensures that the threshold flush, not the explicit one, meets
    // the device limit.
    ASSERT_GT(full.size(), CaptureWriter::kFlushThreshold + 1000);

    // The first block fits only partly: the device fails in the middle of it.
    constexpr qint64 kCapacity = 50000;
    // The device takes 50000 bytes in all and fails after that.
    LimitedDevice device(kCapacity);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    CaptureWriter writer(device, s, kEnglish);
    writer.writeHeader(QStringLiteral("P"), kCreated);
    for (int i = 0; i < 3000; ++i)
        writer.captureRecord(recordOf(i % 8, i));

    // The failure is already known after captureRecord() alone, because a threshold flush met the
    // limit.
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(writer.errorString(), QStringLiteral("No space left on device"));
    EXPECT_FALSE(writer.flush());
    // On this device the first 50000 bytes stay as written, and size() reports just those bytes,
    // not the lines refused later.
    EXPECT_EQ(device.contents(), full.left(kCapacity));
    EXPECT_EQ(writer.size(), kCapacity);
    EXPECT_GT(writer.refusedLines(), 0);

    // Nothing more reaches the device once it has failed.
    const int calls = device.writeCalls();
    writer.captureRecord(recordOf(1, 1));
    EXPECT_FALSE(writer.flush());
    EXPECT_EQ(device.writeCalls(), calls);
}

TEST(CaptureWriter, ABlockAFileTakesOnlyInPartIsCutOffSoTheFileEndsWithAWholeLine)
{
    const CaptureSettings s = captureSettingsFrom(allCaptured());
    QByteArray full = toFileBytes(captureHeaderText(s, QStringLiteral("P"), kCreated, kEnglish));
    for (int i = 0; i < 3000; ++i)
        full += toFileBytes(captureDataLine(s, recordOf(i % 8, i), kEnglish));
    // Room for the first block but not the second.
    constexpr qint64 kCapacity = 100000;
    ASSERT_GT(full.size(), kCapacity);
    // The capacity holds the first threshold block but not all of the second, which the file takes
    // only in part.
    static_assert(kCapacity > CaptureWriter::kFlushThreshold + 1000);

    for (const auto writing : {CaptureWriter::Writing::OnCallingThread, CaptureWriter::Writing::OnWriterThread}) {
        SCOPED_TRACE(writing == CaptureWriter::Writing::OnWriterThread ? "writer thread" : "calling thread");
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("run.dat"));
        qint64 onDevice = 0;
        {
            FillingFile file(name, kCapacity);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            CaptureWriter writer(file, s, kEnglish, writing);
            writer.writeHeader(QStringLiteral("P"), kCreated);
            for (int i = 0; i < 3000; ++i)
                writer.captureRecord(recordOf(i % 8, i));
            // flushAndWait() also waits for the writer thread, so the failure shows here in both
            // modes.
            EXPECT_FALSE(writer.flushAndWait());
            EXPECT_EQ(writer.errorString(), QStringLiteral("No space left on device"));
            onDevice = writer.bytesOnDevice();
        }
        QFile written(name);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray kept = written.readAll();
        EXPECT_GE(kept.size(), CaptureWriter::kFlushThreshold) << "the first block stays";
        // The kept size must stay below the capacity, so the part of the second block that fit
        // must be gone, leaving the file ending with a whole line.
        EXPECT_LT(kept.size(), kCapacity) << "the second is gone";
        EXPECT_EQ(kept, full.left(kept.size()));
        EXPECT_TRUE(kept.endsWith("\r\n"));
        EXPECT_EQ(onDevice, kept.size());

        const CaptureFileRead read = loadCaptureFile(name);
        ASSERT_TRUE(read.ok()) << read.problem->message().toStdString();
        EXPECT_GT(read.contents.records.size(), 500U);
        // Records are numbered 0, 1, 2 …, so a last PacketNumber of count-1 means the reader found
        // every line from the first with none missing.
        EXPECT_EQ(read.contents.records.back().PacketNumber,
                  static_cast<qint32>(read.contents.records.size()) - 1);
    }
}

TEST(CaptureWriterThread, WritesTheSameBytesAsTheCallingThread)
{
    const CaptureSettings s = captureSettingsFrom(allCaptured());
    const std::vector<MeasurementRecord> records = variedRecords(99, 20000);
    QByteArray expected = toFileBytes(captureHeaderText(s, QStringLiteral("P"), kCreated, kEnglish));
    for (const MeasurementRecord& r : records)
        expected += toFileBytes(captureDataLine(s, r, kEnglish));

    LimitedDevice device;
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    {
        // The scope ends the writer before the device contents are compared.
        CaptureWriter writer(device, s, kEnglish, CaptureWriter::Writing::OnWriterThread);
        writer.writeHeader(QStringLiteral("P"), kCreated);
        for (const MeasurementRecord& r : records)
            writer.captureRecord(r);
        EXPECT_EQ(writer.size(), expected.size()) << "handed and waiting bytes count at once";
        // flushAndWait() waits until the writer thread has written every handed block, so
        // bytesOnDevice() then equals the full size.
        ASSERT_TRUE(writer.flushAndWait());
        EXPECT_EQ(writer.bytesOnDevice(), expected.size());
        EXPECT_EQ(writer.lostLines(), 0);
    }
    EXPECT_EQ(device.contents(), expected);
}

TEST(CaptureWriterThread, LinesItCannotTakeInTimeAreCountedAndTheRestIsWritten)
{
    const CaptureSettings s = captureSettingsFrom(allCaptured());
    // The device takes nothing until openGate(), so blocks pile up in the hand-off to the writer
    // thread.
    GateDevice device;  // a disk that takes nothing for now
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    constexpr int kRecords = 20000;  // about 25 blocks
    {
        // Room for three blocks beside the one being written.
        CaptureWriter writer(device, s, kEnglish, CaptureWriter::Writing::OnWriterThread,
                             3 * CaptureWriter::kFlushThreshold + 3000);
        // No header is written, so every CR LF that reaches the device ends a data line.
        for (int i = 0; i < kRecords; ++i)
            writer.captureRecord(recordOf(i % 8, i));
        // Lines dropped because the hand-off is full are counted as lost, not reported as a write
        // failure, so flush() still succeeds.
        EXPECT_TRUE(writer.flush()) << "a full hand-off is no write failure";
        EXPECT_GT(writer.lostLines(), kRecords / 2);
        device.openGate();
        // Once the gate is open, the blocks still in the hand-off are written.
        ASSERT_TRUE(writer.flushAndWait());

        // Every line is either in the file, whole, or counted as lost.
        const QByteArray written = device.contents();
        EXPECT_EQ(written.count("\r\n") + writer.lostLines(), kRecords);
        EXPECT_TRUE(written.endsWith("\r\n"));
        // Lost lines are not counted in size(), which equals exactly the bytes that reached the
        // device.
        EXPECT_EQ(writer.size(), written.size());
        // The first block is the first lines, in their order.
        EXPECT_TRUE(written.startsWith(toFileBytes(captureDataLine(s, recordOf(0, 0), kEnglish)
                                                   + captureDataLine(s, recordOf(1, 1), kEnglish))));
    }
}

TEST(CaptureWriterThread, FailureShowsAtALaterFlushAndKeepsWhatWasWritten)
{
    const CaptureSettings s = captureSettingsFrom(allCaptured());
    QByteArray full = toFileBytes(captureHeaderText(s, QStringLiteral("P"), kCreated, kEnglish));
    for (int i = 0; i < 3000; ++i)
        full += toFileBytes(captureDataLine(s, recordOf(i % 8, i), kEnglish));

    constexpr qint64 kCapacity = 50000;
    // The same 50000-byte limit as on the calling thread, but the failure is only expected to show
    // by flushAndWait().
    LimitedDevice device(kCapacity);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    CaptureWriter writer(device, s, kEnglish, CaptureWriter::Writing::OnWriterThread);
    writer.writeHeader(QStringLiteral("P"), kCreated);
    for (int i = 0; i < 3000; ++i)
        writer.captureRecord(recordOf(i % 8, i));
    // After the wait, the writer thread has met the limit, and size(), bytesOnDevice() and the
    // contents all stop at exactly 50000 bytes.
    EXPECT_FALSE(writer.flushAndWait());
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(writer.errorString(), QStringLiteral("No space left on device"));
    EXPECT_EQ(device.contents(), full.left(kCapacity));
    EXPECT_EQ(writer.size(), kCapacity);
    EXPECT_EQ(writer.bytesOnDevice(), kCapacity);

    // Lines after the failure are refused (those the writer met after a
    // threshold flush had seen it, too).
    const qint64 refused = writer.refusedLines();
    writer.captureRecord(recordOf(1, 1));
    // Each record handed over after the failure adds exactly one refused line.
    EXPECT_EQ(writer.refusedLines(), refused + 1);
    EXPECT_FALSE(writer.flush());
}

TEST(CaptureWriter, FullDiskIsReported)
{
    // Every write to /dev/full fails with ENOSPC. The test skips where that device does not exist.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    QFile file(QStringLiteral("/dev/full"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    CaptureWriter writer(file, captureSettingsFrom(allCaptured()), kEnglish);
    writer.writeHeader(QStringLiteral("P"), kCreated);
    // Only the header is buffered, so the failure first shows at the flush, and not one byte
    // counts as on the device.
    EXPECT_FALSE(writer.flush());
    EXPECT_TRUE(writer.failed());
    EXPECT_FALSE(writer.errorString().isEmpty());
    EXPECT_EQ(writer.bytesOnDevice(), 0);
}
