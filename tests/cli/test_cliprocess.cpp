// zl604cli as a process: exit codes and streams as a script sees them, and
// Ctrl+C (SIGINT) during a capture that runs until it is stopped.

#include "processing/capturefilereader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace zl604;

namespace {

// Outcome of one run; code stays -1 when the process did not exit normally.
struct Finished {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Finished runProcess(const QStringList& arguments)
{
    QProcess p;
    // ZL604CLI_PATH is the program's path, defined at build time.
    p.start(QStringLiteral(ZL604CLI_PATH), arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    // A crash maps to -1, so it can never pass for exit code 0, 1 or 2.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace

TEST(CliProcess, ExitCodesAndStreams)
{
    const Finished version = runProcess({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, QByteArray("zl604cli 1.0.0 (ZL604Tools)\n"));
    EXPECT_TRUE(version.err.isEmpty());

    const Finished usage = runProcess({QStringLiteral("capture"), QStringLiteral("--out"), QStringLiteral("x.dat")});
    EXPECT_EQ(usage.code, 2);
    EXPECT_TRUE(usage.out.isEmpty());
    // A usage error is followed by a second line that points to the command's help.
    EXPECT_EQ(usage.err, QByteArray("zl604cli capture: missing option --seconds\nTry 'zl604cli capture --help'.\n"));

    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.dat"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a capture\r\n");
    f.close();
    const Finished refused = runProcess({QStringLiteral("validate"), bad});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    // The expected text is converted to the local 8-bit encoding so it can be compared with the
    // raw bytes read from stderr.
    EXPECT_EQ(refused.err, ("The selected Capture File is not valid:\n" + bad +
                            "\n\nLine 1: The first line is not the header of a Capture File.\n")
                               .toLocal8Bit());
}

TEST(CliProcess, CtrlCEndsACaptureWithACompleteFile)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("manual.dat"));
    QProcess p;
    p.start(QStringLiteral(ZL604CLI_PATH), {QStringLiteral("capture"), QStringLiteral("--seconds"), QStringLiteral("0"),
                                            QStringLiteral("--out"), out, QStringLiteral("--source"),
                                            QStringLiteral("simulated:2000")});
    ASSERT_TRUE(p.waitForStarted());
    // Wait until records have reached the file (the header alone is some 200 bytes).
    for (int i = 0; i < 100 && QFile(out).size() < 4096; ++i)
        QThread::msleep(50);
    ASSERT_GE(QFile(out).size(), 4096);
    // POSIX kill sends SIGINT, as Ctrl+C would at a terminal.
    ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), SIGINT), 0);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    // A normal exit with code 0 shows the program handled the signal and finished the file, rather
    // than being ended by it.
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().isEmpty());   // no terminal: no progress line

    const CaptureFileRead read = loadCaptureFile(out);
    ASSERT_TRUE(read.ok()) << read.problem->message().toStdString();
    // The file reads back valid, with more than 100 records written before the stop.
    EXPECT_GT(read.contents.records.size(), 100u);
}
