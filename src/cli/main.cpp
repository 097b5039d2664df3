// zl604cli: QCoreApplication, Ctrl+C, the standard streams, then the command.

#include "cli/commands.h"
#include "cli/interrupt.h"

#include "core/versioninfo.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The application object comes first, so arguments() and the name and version set here are
    // ready for the parsers.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zl604cli"));
    const zl604::VersionInfo& v = zl604::versionInfo();
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    zl604::cli::installInterruptHandler();

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Progress lines are shown only when stderr is a terminal, so redirected error output gets no
    // carriage-return lines.
    zl604::cli::CliIo io{out, err, isatty(STDERR_FILENO) == 1};
    const int code = zl604::cli::run(QCoreApplication::arguments(), io);
    out.flush();
    err.flush();
    return code;
}
