#pragma once
// Where a command writes and how it ends: results on the output stream,
// messages on the error stream, and the exit code.

#include <QString>
#include <QTextStream>

namespace zl604::cli {

enum ExitCode : int {
    kExitOk = 0,
    kExitRefused = 1,   // an input the program refuses, with its message
    kExitUsage = 2,     // the command line itself is wrong
};

struct CliIo {
    QTextStream& out;
    QTextStream& err;
    bool terminal = false;   // the error stream is a terminal: progress lines are shown there
};

// A message of the program (its line breaks CR LF or LF) as lines of the stream.
void writeMessage(QTextStream& stream, const QString& text);
// The message on the error stream; kExitRefused.
int refuse(CliIo& io, const QString& message);
// "zl604cli <command>: <text>" and where to find help on the error stream; kExitUsage.
int usageError(CliIo& io, const QString& command, const QString& text);

inline constexpr const char* kProgramName = "zl604cli";

} // namespace zl604::cli
