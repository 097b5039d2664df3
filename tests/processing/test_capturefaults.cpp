// Faults of the file system while a capture runs, on real files: the file
// system fills up, the file is made unwritable, its folder is removed. Each
// stops the capture with its message at the next status tick, keeps in a
// readable file everything written before, and leaves the session ready for
// the next capture. Faults this machine cannot make (no mount or immutable
// flag without the rights) skip their test.

#include "processing/capturesession.h"

#include "core/tickclock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

class CaptureFaultTest : public ::testing::Test {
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

    // Hands records first..last-1 to the capture and runs a status tick.
    CaptureTick capture(CaptureSession& session, int first, int last)
    {
        for (int n = first; n < last; ++n)
            session.captureRecord(record(n));
        clock.advance(100);
        return session.statusTick(last);
    }

    // The session takes a new capture into a sound file and completes it.
    void expectCapturesAgain(CaptureSession& session, const QString& fileName)
    {
        props.Filename = fileName;
        ASSERT_TRUE(session.start(props, 0.0, kProduct, kCreated).ok());
        EXPECT_FALSE(capture(session, 0, 20).failure.has_value());
        EXPECT_TRUE(session.stop().ok());
        EXPECT_EQ(readAll(fileName), expected(20));
    }

    QTemporaryDir dir;
    ManualClock clock{5000};
    CaptureProperties props;  // every group and Channel captured
};

} // namespace

TEST_F(CaptureFaultTest, AFullFileSystemStopsTheCaptureAndKeepsWhatWasWritten)
{
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const Undo unmount([mountPoint] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });

    props.Filename = mountPoint + QStringLiteral("/run.dat");
    CaptureSession session(clock, kEnglish);
    ASSERT_TRUE(session.start(props, 0.0, kProduct, kCreated).ok());
    int written = 0;  // records every tick so far has written out
    std::optional<CaptureMessage> failure;
    for (int batch = 0; batch < 100 && !failure; ++batch) {
        const CaptureTick tick = capture(session, written, written + 200);
        failure = tick.failure;
        if (!failure)
            written += 200;
    }
    ASSERT_TRUE(failure.has_value()) << "64 kB should not hold 20000 records";
    EXPECT_EQ(failure->text, QStringLiteral("Data capture stopped: writing the Capture File failed:\r\n")
                                 + props.Filename + QStringLiteral("\r\n\r\nNo space left on device"));
    EXPECT_FALSE(session.isRunning());

    const QByteArray kept = readAll(props.Filename);
    EXPECT_GE(kept.size(), expected(written).size()) << "every record of the ticks before is in the file";
    EXPECT_EQ(kept, expected(written + 200).left(kept.size())) << "and nothing else";

    expectCapturesAgain(session, dir.filePath(QStringLiteral("next.dat")));
}

TEST_F(CaptureFaultTest, AFileMadeUnwritableStopsTheCaptureAndKeepsWhatWasWritten)
{
    props.Filename = dir.filePath(QStringLiteral("run.dat"));
    CaptureSession session(clock, kEnglish);
    ASSERT_TRUE(session.start(props, 0.0, kProduct, kCreated).ok());
    ASSERT_FALSE(capture(session, 0, 100).failure.has_value());

    const QString fileName = props.Filename;
    if (!setImmutable(fileName, true))
        GTEST_SKIP() << "the file cannot be made immutable here";
    const Undo writable([fileName] { setImmutable(fileName, false); });
    const CaptureTick tick = capture(session, 100, 150);
    ASSERT_TRUE(tick.failure.has_value());
    EXPECT_EQ(tick.failure->text, QStringLiteral("Data capture stopped: writing the Capture File failed:\r\n")
                                      + props.Filename + QStringLiteral("\r\n\r\nOperation not permitted"));
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(readAll(props.Filename), expected(100));

    expectCapturesAgain(session, dir.filePath(QStringLiteral("next.dat")));
}

TEST_F(CaptureFaultTest, ARemovedFolderStopsTheCaptureWithItsMessage)
{
    const QString folder = dir.filePath(QStringLiteral("runs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    props.Filename = folder + QStringLiteral("/run.dat");
    CaptureSession session(clock, kEnglish);
    ASSERT_TRUE(session.start(props, 0.0, kProduct, kCreated).ok());
    ASSERT_FALSE(capture(session, 0, 100).failure.has_value());

    // Writing into the removed file still works; only the check can tell.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const CaptureTick tick = capture(session, 100, 150);
    ASSERT_TRUE(tick.failure.has_value());
    EXPECT_EQ(tick.failure->problem, CaptureProblem::WriteFailed);
    EXPECT_EQ(tick.failure->text, QStringLiteral("Data capture stopped: writing the Capture File failed:\r\n")
                                      + props.Filename + QStringLiteral("\r\n\r\nThe Capture File was removed."));
    EXPECT_FALSE(session.isRunning());

    ASSERT_TRUE(QDir().mkpath(folder));
    expectCapturesAgain(session, props.Filename);
}
