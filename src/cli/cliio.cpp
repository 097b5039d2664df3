/*
 * Writes the program's messages and usage errors to the error stream and returns the matching exit
 * code.
 */
#include "cli/cliio.h"

namespace zl604::cli {

void writeMessage(QTextStream& stream, const QString& text)
{
    QString lines = text;
    // CR LF is replaced first so each pair becomes one newline, not two, before any lone CR
    // becomes LF.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    stream << lines;
    if (!lines.endsWith(u'\n'))
        stream << '\n';
    stream.flush();
}

int refuse(CliIo& io, const QString& message)
{
    writeMessage(io.err, message);
    return kExitRefused;
}

int usageError(CliIo& io, const QString& command, const QString& text)
{
    const QString program = QString::fromLatin1(kProgramName);
    const QString name = command.isEmpty() ? program : program + u' ' + command;
    io.err << name << ": " << text << '\n' << "Try '" << name << " --help'.\n";
    io.err.flush();
    return kExitUsage;
}

} // namespace zl604::cli
