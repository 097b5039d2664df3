// Faults of the file system while a capture runs, on real files: the file
// system fills up (a small tmpfs, or /dev/full put in place of the open file),
// the file is made unwritable, its folder is removed. Each stops the capture
// with its message at a status tick, keeps in a file that the capture file
// reader reads everything written before, and leaves the session ready for the
// next capture; on the calling thread and on the writer thread the program
// uses. Faults this machine cannot make (no mount or immutable flag without
// the rights) skip their test.

#include "processing/capturesession.h"

#include "core/tickclock.h"
#include "processing/capturefilereader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <functional>

using namespace zl604;

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 3, 4));
const QString kProduct = QStringLiteral("ZL604Tools");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `undo` when the scope ends, also after a failed assertion.
class Undo {
public:
    explicit Undo(std::function<void()> undo) : m_undo(std::move(undo)) {}
    ~Undo() { m_undo(); }
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;

private:
    std::function<void()> m_undo;
};

// Sets or clears the immutable flag, which refuses writes even through a
// descriptor opened before (unlike the permission bits, which root ignores).
bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

using Writing = CaptureWriter::Writing;

class CaptureFaultTest : public ::testing::TestWithParam<Writing> {
protected:
    CaptureFaultTest()
    {
        props.Duration = 0;
        props.Comment = QStringLiteral("c");
        props.DelimitingChar = 1;
        props.EolChar = 1;
    }

    static MeasurementRecord record(int n)
    {
        MeasurementRecord r;
        r.Channel = static_cast<qint16>(n % 8);
        r.PacketNumber = n;
        r.VectorLengthX = n * 3;
        return r;
    }

    // The bytes the capture file must hold after the header and records first..last-1.
    QByteArray expected(int last) const
    {
        const CaptureSettings s = captureSettingsFrom(props);
        QString text = captureHeaderText(s, kProduct, kCreated, kEnglish);
        for (int n = 0; n < last; ++n)
            text += captureDataLine(s, record(n), kEnglish);
        return toFileBytes(text);
    }

    // The session under test; `opened` learns the file it writes to.
    std::unique_ptr<CaptureSession> session(QFileDevice** opened = nullptr)
    {
        return std::make_unique<CaptureSession>(
            clock, kEnglish,
            [opened](const QString& name, QString* error) {
                std::unique_ptr<QIODevice> device = openCaptureFile(name, error);
                if (opened != nullptr)
                    *opened = qobject_cast<QFileDevice*>(device.get());
                return device;
            },
            GetParam());
    }

    // Hands records first..last-1 to the capture, then runs status ticks until
    // the file holds them or the capture stopped (on the writer thread a
    // failure shows at a tick after the one that handed the lines over).
    std::optional<CaptureMessage> capture(CaptureSession& s, int first, int last)
    {
        for (int n = first; n < last; ++n)
            s.captureRecord(record(n));
        const qint64 size = expected(last).size();
        for (int i = 0; i < 1000; ++i) {
            clock.advance(100);
            CaptureTick tick = s.statusTick(last);
            if (tick.failure)
                return tick.failure;
            if (QFileInfo(props.Filename).size() >= size)
                return std::nullopt;
            QThread::msleep(2);
        }
        ADD_FAILURE() << "the records neither reached the file nor stopped the capture";
        return std::nullopt;
    }

    // The file reads as a capture file and holds records 0..n-1, n at least
    // `least`; returns n.
    qsizetype expectReadsBack(const QString& fileName, int least)
    {
        const CaptureFileRead read = loadCaptureFile(fileName);
        EXPECT_TRUE(read.ok()) << (read.problem ? read.problem->message() : QString()).toStdString();
        const std::vector<MeasurementRecord>& records = read.contents.records;
        EXPECT_GE(records.size(), static_cast<std::size_t>(least));
        for (std::size_t n = 0; n < records.size(); ++n) {
            const MeasurementRecord want = record(static_cast<int>(n));
            EXPECT_EQ(records[n].PacketNumber, want.PacketNumber) << n;
            EXPECT_EQ(records[n].Channel, want.Channel) << n;
            EXPECT_EQ(records[n].VectorLengthX, want.VectorLengthX) << n;
        }
        return static_cast<qsizetype>(records.size());
    }

    // The session takes a new capture into a sound file and completes it.
    void expectCapturesAgain(CaptureSession& s, const QString& fileName)
    {
        props.Filename = fileName;
        ASSERT_TRUE(s.start(props, 0.0, kProduct, kCreated).ok());
        EXPECT_FALSE(capture(s, 0, 20).has_value());
        EXPECT_TRUE(s.stop().ok());
        EXPECT_EQ(readAll(fileName), expected(20));
    }

    static QString failedText(const QString& fileName, const char* reason)
    {
        return QStringLiteral("Data capture stopped: writing the Capture File failed:\r\n") + fileName
               + QStringLiteral("\r\n\r\n") + QLatin1String(reason);
    }

    QTemporaryDir dir;
    ManualClock clock{5000};
    CaptureProperties props;  // every group and Channel captured
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Writing, CaptureFaultTest,
                         ::testing::Values(Writing::OnCallingThread, Writing::OnWriterThread),
                         [](const auto& info) {
                             return std::string(info.param == Writing::OnWriterThread ? "WriterThread"
                                                                                      : "CallingThread");
                         });

TEST_P(CaptureFaultTest, AFullFileSystemStopsTheCaptureAndKeepsTheWholeLinesWritten)
{
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const Undo unmount([mountPoint] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });

    props.Filename = mountPoint + QStringLiteral("/run.dat");
    const auto s = session();
    ASSERT_TRUE(s->start(props, 0.0, kProduct, kCreated).ok());
    int written = 0;  // records the file held after the ticks so far
    std::optional<CaptureMessage> failure;
    // Batches of an odd size, so that the space runs out inside a line.
    for (int batch = 0; batch < 100 && !failure; ++batch) {
        failure = capture(*s, written, written + 173);
        if (!failure)
            written += 173;
    }
    ASSERT_TRUE(failure.has_value()) << "64 kB should not hold 17300 records";
    EXPECT_EQ(failure->text, failedText(props.Filename, "No space left on device"));
    EXPECT_FALSE(s->isRunning());

    const QByteArray kept = readAll(props.Filename);
    EXPECT_GE(kept.size(), expected(written).size()) << "every record of the ticks before is in the file";
    EXPECT_EQ(kept, expected(written + 173).left(kept.size())) << "and nothing else";
    EXPECT_TRUE(kept.endsWith('\n')) << "the file ends with a whole line";
    expectReadsBack(props.Filename, written);

    expectCapturesAgain(*s, dir.filePath(QStringLiteral("next.dat")));
}

TEST_P(CaptureFaultTest, ADiskFullInTheMiddleOfACaptureStopsItAndKeepsEveryRecordBefore)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    props.Filename = dir.filePath(QStringLiteral("run.dat"));
    QFileDevice* file = nullptr;
    const auto s = session(&file);
    ASSERT_TRUE(s->start(props, 0.0, kProduct, kCreated).ok());
    ASSERT_NE(file, nullptr);
    ASSERT_FALSE(capture(*s, 0, 100).has_value());

    // From now on every write of the open file meets a full device.
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ASSERT_GE(::dup2(full, file->handle()), 0);
    ::close(full);
    const std::optional<CaptureMessage> failure = capture(*s, 100, 150);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->problem, CaptureProblem::WriteFailed);
    EXPECT_EQ(failure->text, failedText(props.Filename, "No space left on device"));
    EXPECT_FALSE(s->isRunning());
    EXPECT_EQ(readAll(props.Filename), expected(100));
    EXPECT_EQ(expectReadsBack(props.Filename, 100), 100);

    expectCapturesAgain(*s, props.Filename);
}

TEST_P(CaptureFaultTest, AFileMadeUnwritableStopsTheCaptureAndKeepsWhatWasWritten)
{
    props.Filename = dir.filePath(QStringLiteral("run.dat"));
    const auto s = session();
    ASSERT_TRUE(s->start(props, 0.0, kProduct, kCreated).ok());
    ASSERT_FALSE(capture(*s, 0, 100).has_value());

    const QString fileName = props.Filename;
    if (!setImmutable(fileName, true))
        GTEST_SKIP() << "the file cannot be made immutable here";
    const Undo writable([fileName] { setImmutable(fileName, false); });
    const std::optional<CaptureMessage> failure = capture(*s, 100, 150);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->text, failedText(props.Filename, "Operation not permitted"));
    EXPECT_FALSE(s->isRunning());
    EXPECT_EQ(readAll(props.Filename), expected(100));
    EXPECT_EQ(expectReadsBack(props.Filename, 100), 100);

    expectCapturesAgain(*s, dir.filePath(QStringLiteral("next.dat")));
}

TEST_P(CaptureFaultTest, ARemovedFolderStopsTheCaptureWithItsMessage)
{
    const QString folder = dir.filePath(QStringLiteral("runs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    props.Filename = folder + QStringLiteral("/run.dat");
    const auto s = session();
    ASSERT_TRUE(s->start(props, 0.0, kProduct, kCreated).ok());
    ASSERT_FALSE(capture(*s, 0, 100).has_value());

    // Writing into the removed file still works; only the check can tell.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const std::optional<CaptureMessage> failure = capture(*s, 100, 150);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->problem, CaptureProblem::WriteFailed);
    EXPECT_EQ(failure->text, failedText(props.Filename, "The Capture File was removed."));
    EXPECT_FALSE(s->isRunning());

    ASSERT_TRUE(QDir().mkpath(folder));
    expectCapturesAgain(*s, props.Filename);
}
