// The capture session: the checks before a start and their messages, start and
// header, the status tick (ticker, counters, remaining time, automatic stop),
// the manual stop and the write failures.

#include "processing/capturesession.h"

#include "core/numberforms.h"
#include "core/tickclock.h"
#include "limiteddevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace zl604;
using zl604::testing::LimitedDevice;

namespace {

// English groups thousands with "," and German with ".", which shows in the counts and seconds of
// the status text.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 3, 4));
const QString kProduct = QStringLiteral("ZL604Tools");

// Returns an empty array when the file can't be opened, so the comparisons fail instead of the
// test breaking.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own temporary directory, a manual clock at 5000 ms, and properties with a 10
// s duration, delimiter 1 (";") and EolChar 1 (LF, as the expected file shows).
class CaptureSessionTest : public ::testing::Test {
protected:
    CaptureSessionTest()
    {
        props.Filename = dir.filePath(QStringLiteral("run.dat"));
        props.Comment = QStringLiteral("c");
        props.Duration = 10;
        props.DelimitingChar = 1;
        props.EolChar = 1;
    }

    // Only Channel and the packet number are set; all other fields keep their defaults.
    MeasurementRecord record(int channel, qint32 packet) const
    {
        MeasurementRecord r;
        r.Channel = static_cast<qint16>(channel);
        r.PacketNumber = packet;
        return r;
    }

    QTemporaryDir dir;
    // Times are set relative to 5000, e.g. clock.set(5000 + 2999) is 2999 ms after the start.
    ManualClock clock{5000};
    CaptureProperties props;  // every group and Channel captured
};

} // namespace

TEST_F(CaptureSessionTest, ChecksInTheirOrderWithTheirMessages)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString noFile = QStringLiteral("Data capture not possible: No or invalid Capture File selected.") + crlf
                           + QStringLiteral("Please select a file prior to capture data.");
    const auto badSuffix = [&](const QString& name) {
        return QStringLiteral("Data capture not possible, invalid name of the Capture File:") + crlf + name + crlf
               + crlf + QStringLiteral("Please select a file with the suffix '.dat' prior to capture data.");
    };
    const QString noChannel = QStringLiteral("Data capture not possible:") + crlf
                              + QStringLiteral("Please select at least one Channel to capture data.");
    struct Case {
        const char* name;
        bool anyChannel;
        CaptureProblem problem;
        QString text;
        const char* show;
    };
    // Trailing blanks break the suffix, while leading blanks are accepted. ".dat", "  .dat  ", ""
    // and "x" (which has no suffix at all) count as no file. The suffix is compared without regard
    // to case. The caption names the field to show: Filename for file problems, Mode for the
    // Channel check.
    const Case cases[] = {
        {"a.dat", true, CaptureProblem::None, {}, ""},
        {"b.DaT", true, CaptureProblem::None, {}, ""},
        {"  a.dat  ", true, CaptureProblem::InvalidSuffix, badSuffix(QStringLiteral("  a.dat  ")), "Filename"},
        {"   a.dat", true, CaptureProblem::None, {}, ""},
        {"c.txt", true, CaptureProblem::InvalidSuffix, badSuffix(QStringLiteral("c.txt")), "Filename"},
        {".dat", true, CaptureProblem::NoFile, noFile, "Filename"},
        {"  .dat  ", true, CaptureProblem::NoFile, noFile, "Filename"},
        {"", true, CaptureProblem::NoFile, noFile, "Filename"},
        // the file checks come before the Channel check
        {"x", false, CaptureProblem::NoFile, noFile, "Filename"},
        {"c.txt", false, CaptureProblem::InvalidSuffix, badSuffix(QStringLiteral("c.txt")), "Filename"},
        {"a.dat", false, CaptureProblem::NoChannel, noChannel, "Mode"},
    };
    CaptureSession session(clock, kEnglish);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureProperties p = props;
        p.Filename = QString::fromLatin1(c.name);
        // 1 means not captured, so this turns every Channel off.
        if (!c.anyChannel)
            p.CaptureChannel.fill(1);
        // validate needs no running session, so one session serves all the cases.
        const CaptureValidation v = session.validate(p);
        EXPECT_EQ(v.failure.problem, c.problem);
        EXPECT_EQ(v.failure.text, c.text);
        EXPECT_EQ(v.failure.showCaption, QString::fromLatin1(c.show));
    }
    // One Channel is enough.
    props.CaptureChannel.fill(1);
    // Only Channel 7 stays on.
    props.CaptureChannel[7] = 0;
    EXPECT_TRUE(session.validate(props).ok());
}

TEST_F(CaptureSessionTest, ExistingFileIsReportedForTheQuestion)
{
    CaptureSession session(clock, kEnglish);
    // run.dat does not exist yet in the new directory.
    EXPECT_FALSE(session.validate(props).fileExists);
    // Opening for writing creates the empty file.
    QFile(props.Filename).open(QIODevice::WriteOnly);
    props.Filename = QStringLiteral("  ") + props.Filename + QStringLiteral(" ");
    props.Filename.chop(1);  // leading blanks only: still a ".dat" name
    const CaptureValidation v = session.validate(props);
    ASSERT_TRUE(v.ok());
    EXPECT_TRUE(v.fileExists);
    // openName is the path without the leading blanks, and that is the file the existence check
    // found.
    EXPECT_EQ(v.openName, dir.filePath(QStringLiteral("run.dat")));

    EXPECT_EQ(captureOverwriteQuestion(QStringLiteral("C:\\a.dat")),
              QStringLiteral("The selected Capture File already exists:\r\nC:\\a.dat\r\n\r\n"
                             "Do you want to overwrite the Capture File?\r\n\r\n"
                             "Choose 'Yes' to overwrite the existing Capture File,\r\n"
                             "choose 'No' to select an other Capture File or\r\n"
                             "choose 'Cancel' to abort Data Capture.\r\n"));
    EXPECT_EQ(captureMessageTitle(kProduct), QStringLiteral("ZL604Tools - Capture Data"));
}

TEST_F(CaptureSessionTest, StartReplacesTheFileAndCapturesUntilTheDurationHasElapsed)
{
    // 5000 bytes of old content, which the start must discard.
    QFile old(props.Filename);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();

    props.Duration = 3;
    // Every group except PN is turned off; Channel is always written, so the file holds CH;PN.
    props.CaptureAD = props.CaptureVL = props.CaptureVA = props.CaptureSE = props.CaptureTS = 1;
    CaptureSession session(clock, kEnglish);
    // The second argument is the count baseline: statusTick(101.5) shows 1, and 2000101.5 later
    // shows 2,000,001.
    ASSERT_TRUE(session.start(props, 100.5, kProduct, kCreated).ok());
    EXPECT_TRUE(session.isRunning());
    // Right after the start the remaining time is the whole duration.
    EXPECT_EQ(session.statusText(), QStringLiteral("0, 0 kB, 3 s"));
    EXPECT_EQ(session.tickerFrame(), 0);

    session.captureRecord(record(4, 1));
    clock.advance(100);
    CaptureTick t = session.statusTick(101.5);
    EXPECT_EQ(t.statusText, QStringLiteral("1, 0 kB, 3 s"));
    EXPECT_EQ(t.tickerFrame, 1);
    EXPECT_FALSE(t.durationElapsed);

    // The frame is i & 7, so the eighth tick wraps back to 0.
    for (int i = 2; i <= 8; ++i) {
        clock.advance(100);
        t = session.statusTick(101.5);
        EXPECT_EQ(t.tickerFrame, i & 7);
    }
    EXPECT_EQ(session.elapsedMs(), 800);

    // With 1 ms left the status already shows 0 s, but the capture keeps running until the full
    // 3000 ms.
    clock.set(5000 + 2999);
    t = session.statusTick(2000101.5);
    EXPECT_EQ(t.statusText, QStringLiteral("2,000,001, 0 kB, 0 s"));
    EXPECT_FALSE(t.durationElapsed);
    EXPECT_TRUE(session.isRunning());

    // This record comes before the stopping tick, so it is still written.
    session.captureRecord(record(5, 2));
    clock.advance(1);
    // At exactly 3000 ms the duration is met and the capture stops without a failure.
    t = session.statusTick(2000102.5);
    EXPECT_TRUE(t.durationElapsed);
    EXPECT_FALSE(t.failure.has_value());
    EXPECT_FALSE(session.isRunning());
    session.captureRecord(record(6, 3));  // after the stop: nothing

    // Only the lines of records 4 and 5 follow the header; the old bytes are gone.
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("run.dat"))),
              QByteArray("ZL604Tools Capture Data File, created at:\n"
                         "Tuesday, March 5, 2024, 2:03:04 PM\n\nComment: \nc\n\nCH;PN\n4;1\n5;2\n"));
}

TEST_F(CaptureSessionTest, RemainingTimeAndSizeInTheStatusText)
{
    props.Duration = 3600;
    CaptureSession session(clock, kGerman);
    ASSERT_TRUE(session.start(props, 0.0, kProduct, kCreated).ok());
    // German groups the seconds as 3.600; English gives 3,600, and a duration of 0 shows
    // ManualStop.
    EXPECT_EQ(session.statusText(), QStringLiteral("0, 0 kB, 3.600 s"));
    EXPECT_EQ(captureIdleStatusText(3600, kEnglish), QStringLiteral("0, 0 kB, 3,600 s"));
    EXPECT_EQ(captureIdleStatusText(0, kEnglish), QStringLiteral("0, 0 kB, ManualStop"));

    for (int i = 0; i < 4000; ++i)
        session.captureRecord(record(i % 8, i));
    // Halves of a second round to the even second, halves of a kB away from zero.
    struct Step {
        qint64 elapsed;
        const char* remaining;
    };
    // 3600 - 2.5 = 3597.5 rounds to the even 3598, and 3596.5 rounds to 3596; at 3600000 ms the
    // duration is met and 0 s is shown.
    const Step steps[] = {{2500, "3.598 s"}, {3500, "3.596 s"}, {3600000, "0 s"}};
    for (const Step& s : steps) {
        clock.set(5000 + s.elapsed);
        // The kB field is computed from fileSize before the tick, with the same mask and locale,
        // so it must match even on the tick that closes the file.
        const QString kb = forms::formatMask(static_cast<double>(session.fileSize()) / 1024.0, u"###,###,###,###,##0 kB",
                                             kGerman);
        const CaptureTick t = session.statusTick(1234567.0);
        EXPECT_EQ(t.statusText, QStringLiteral("1.234.567, ") + kb + QStringLiteral(", ") + QLatin1String(s.remaining));
    }
    EXPECT_FALSE(session.isRunning());
    const qint64 size = QFileInfo(props.Filename).size();
    EXPECT_GT(size, 100 * 1024);  // the kB field really counted something
    EXPECT_EQ(session.fileSize(), 0);  // closed
}

TEST_F(CaptureSessionTest, DurationZeroRunsUntilStoppedByHand)
{
    props.Duration = 0;
    CaptureSession session(clock, kEnglish);
    ASSERT_TRUE(session.start(props, 0.0, kProduct, kCreated).ok());
    EXPECT_EQ(session.statusText(), QStringLiteral("0, 0 kB, ManualStop"));
    // Ten days pass and the session still does not stop.
    clock.advance(10LL * 24 * 3600 * 1000);
    const CaptureTick t = session.statusTick(3.0);
    EXPECT_EQ(t.statusText, QStringLiteral("3, 0 kB, ManualStop"));
    EXPECT_FALSE(t.durationElapsed);
    EXPECT_TRUE(session.isRunning());

    session.captureRecord(record(0, 1));
    EXPECT_TRUE(session.stop().ok());
    EXPECT_FALSE(session.isRunning());
    // Twelve columns, all groups captured, with packet number 1 in the next-to-last column.
    EXPECT_TRUE(readAll(props.Filename).endsWith("\n0;0;0;0;0;0;0;0;0;0;1;0\n"));
    // A second stop on an idle session succeeds.
    EXPECT_TRUE(session.stop().ok());  // stopping twice does nothing
}

TEST_F(CaptureSessionTest, FileThatCannotBeCreatedLeavesTheSessionIdle)
{
    // The parent directory is missing, so the file cannot be created.
    props.Filename = dir.filePath(QStringLiteral("missing/run.dat"));
    CaptureSession session(clock, kEnglish);
    const CaptureMessage m = session.start(props, 0.0, kProduct, kCreated);
    EXPECT_EQ(m.problem, CaptureProblem::CannotCreate);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Data capture not possible, the Capture File cannot be created:\r\n")
                                  + props.Filename + QStringLiteral("\r\n\r\n")));
    // A non-empty reason follows the blank line.
    EXPECT_GT(m.text.size(), m.text.indexOf(QStringLiteral("\r\n\r\n")) + 4);  // the reason follows
    EXPECT_EQ(m.showCaption, QStringLiteral("Filename"));
    EXPECT_FALSE(session.isRunning());
}

TEST_F(CaptureSessionTest, StartRefusesWhatTheChecksRefuse)
{
    props.Filename = dir.filePath(QStringLiteral("run.txt"));
    CaptureSession session(clock, kEnglish);
    EXPECT_EQ(session.start(props, 0.0, kProduct, kCreated).problem, CaptureProblem::InvalidSuffix);
    EXPECT_FALSE(session.isRunning());
    // The refusal comes before any file is created.
    EXPECT_FALSE(QFileInfo::exists(props.Filename));
}

TEST_F(CaptureSessionTest, WriteFailureStopsTheCaptureAndKeepsWhatWasWritten)
{
    // store collects the bytes the device accepted, and calls counts its writes.
    QByteArray store;
    int calls = 0;
    // Less than the header plus 4000 lines, as the ASSERT_GT below confirms.
    constexpr qint64 kCapacity = 70000;
    // The opener replaces real file opening with a device that takes at most kCapacity bytes.
    const CaptureDeviceOpener opener = [&](const QString&, QString*) {
        auto device = std::make_unique<LimitedDevice>(kCapacity, &store, &calls);
        device->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return std::unique_ptr<QIODevice>(std::move(device));
    };
    props.Duration = 0;
    CaptureSession session(clock, kEnglish, opener);
    ASSERT_TRUE(session.start(props, 0.0, kProduct, kCreated).ok());

    const CaptureSettings s = captureSettingsFrom(props);
    QByteArray expected = toFileBytes(captureHeaderText(s, kProduct, kCreated, kEnglish));
    for (int i = 0; i < 4000; ++i) {
        session.captureRecord(record(i % 8, i));
        expected += toFileBytes(captureDataLine(s, record(i % 8, i), kEnglish));
    }
    ASSERT_GT(expected.size(), kCapacity);
    const int callsBeforeTick = calls;
    EXPECT_LE(callsBeforeTick, 3);  // header, then one block past the threshold

    clock.advance(100);
    // The failure is reported at the tick, not by captureRecord.
    const CaptureTick t = session.statusTick(1000.0);
    ASSERT_TRUE(t.failure.has_value());
    EXPECT_EQ(t.failure->problem, CaptureProblem::WriteFailed);
    EXPECT_EQ(t.failure->text, QStringLiteral("Data capture stopped: writing the Capture File failed:\r\n")
                                   + props.Filename + QStringLiteral("\r\n\r\nNo space left on device"));
    EXPECT_FALSE(t.durationElapsed);
    EXPECT_FALSE(session.isRunning());
    // Everything the device accepted is kept: exactly the first 70000 expected bytes, so the last
    // line is cut off.
    EXPECT_EQ(store, expected.left(kCapacity));
    EXPECT_EQ(t.statusText, QStringLiteral("1,000, 68 kB, ManualStop"));  // 70000 / 1024 = 68.4
}

TEST_F(CaptureSessionTest, OnTheWriterThreadAFailureStopsTheCaptureAtALaterTick)
{
    QByteArray store;
    constexpr qint64 kCapacity = 70000;
    const CaptureDeviceOpener opener = [&](const QString&, QString*) {
        auto device = std::make_unique<LimitedDevice>(kCapacity, &store);
        device->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return std::unique_ptr<QIODevice>(std::move(device));
    };
    props.Duration = 0;
    CaptureSession session(clock, kEnglish, opener, CaptureWriter::Writing::OnWriterThread);
    ASSERT_TRUE(session.start(props, 0.0, kProduct, kCreated).ok());
    const CaptureSettings s = captureSettingsFrom(props);
    QByteArray expected = toFileBytes(captureHeaderText(s, kProduct, kCreated, kEnglish));
    for (int i = 0; i < 4000; ++i) {
        session.captureRecord(record(i % 8, i));
        expected += toFileBytes(captureDataLine(s, record(i % 8, i), kEnglish));
    }

    // The writer thread meets the full device on its own time; a tick after
    // that stops the capture with the message.
    CaptureTick t;
    // Up to 400 ticks with 5 ms pauses give the writer thread time to reach the full device; the
    // loop ends as soon as the session stops.
    for (int i = 0; i < 400 && session.isRunning(); ++i) {
        clock.advance(100);
        t = session.statusTick(1000.0);
        if (session.isRunning())
            QThread::msleep(5);
    }
    ASSERT_TRUE(t.failure.has_value());
    EXPECT_EQ(t.failure->text, QStringLiteral("Data capture stopped: writing the Capture File failed:\r\n")
                                   + props.Filename + QStringLiteral("\r\n\r\nNo space left on device"));
    EXPECT_EQ(t.statusText, QStringLiteral("1,000, 68 kB, ManualStop"));
    EXPECT_EQ(store, expected.left(kCapacity));
    // No lines are counted as lost: the failure came from the device.
    EXPECT_EQ(session.lostLines(), 0);
}

TEST(CaptureOverflowText, CountInTheLocaleOfTheUser)
{
    // The count uses the user's locale; the text keeps "records" even for a count of 1.
    EXPECT_EQ(captureOverflowText(1234567, kEnglish),
              QStringLiteral("Capture overflow: 1,234,567 records not written"));
    EXPECT_EQ(captureOverflowText(1, kGerman), QStringLiteral("Capture overflow: 1 records not written"));
}

TEST_F(CaptureSessionTest, FullDiskAtTheHeaderRefusesTheStart)
{
    // /dev/full can be opened, but every write to it fails for lack of space; systems without it
    // skip the test.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    const QString link = dir.filePath(QStringLiteral("full.dat"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), link));
    props.Filename = link;
    CaptureSession session(clock, kEnglish);
    // The link exists, so validation reports an existing file.
    ASSERT_TRUE(session.validate(props).fileExists);
    // Writing the header already fails, so start returns WriteFailed and the session never runs.
    const CaptureMessage m = session.start(props, 0.0, kProduct, kCreated);
    EXPECT_EQ(m.problem, CaptureProblem::WriteFailed);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Data capture stopped: writing the Capture File failed:\r\n") + link));
    EXPECT_FALSE(session.isRunning());
}
