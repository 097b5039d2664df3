// zl604cli's own line: --help, --version and the choice of the command.

#include "cli/commands.h"

#include "core/versioninfo.h"

#include <QCommandLineParser>

#include <array>
#include <utility>

namespace zl604::cli {

namespace {

using Command = int (*)(const QStringList&, CliIo&);

// The name is matched exactly against the first positional argument, and the summary is printed by
// commandsHelp.
struct CommandEntry {
    const char* name;
    Command run;
    const char* summary;
};

const std::array<CommandEntry, 5> kCommands{{
    {"capture", runCapture, "capture records into a capture file (.dat)"},
    {"noise", runNoise, "noise figures of one Channel in a capture file"},
    {"drift", runDrift, "drift measurement over the time stamps of a capture file"},
    {"check-firmware", runCheckFirmware, "check a firmware file"},
    {"validate", runValidate, "read a .pro, .set, .dri, .his or .dat file"},
}};

// Built from versionInfo: for example, major 1, minor 2 and revision 3 give "zl604cli 1.2.3"
// followed by the product name in parentheses.
QString versionText()
{
    const VersionInfo& v = versionInfo();
    return QString::fromLatin1(kProgramName) + u' ' + QString::number(v.major) + u'.' + QString::number(v.minor) +
           u'.' + QString::number(v.revision) + QStringLiteral(" (") + v.productName + u')';
}

QString commandsHelp()
{
    QString text = QStringLiteral("\nCommands:\n");
    for (const CommandEntry& c : kCommands)
        text += QStringLiteral("  %1  %2\n").arg(QLatin1String(c.name), -16).arg(QLatin1String(c.summary));
    text += QStringLiteral("\n'") + QLatin1String(kProgramName) +
            QStringLiteral(" COMMAND --help' describes the options of a command.\n"
                           "Exit codes: 0 done, 1 input refused (the reason on stderr), 2 wrong command line.\n");
    return text;
}

} // namespace

int run(const QStringList& arguments, CliIo& io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(versionInfo().productName +
                                     QStringLiteral(" without a window: capture, analyse and check files."));
    // Everything from the command on belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // Help and version are handled here, before any command is chosen, so they only act when they
    // come before the command.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("One of the commands below."),
                                 QStringLiteral("COMMAND [options]"));

    // Only the program's own options can fail here, since everything from the command on is parsed
    // as positional.
    if (!parser.parse(arguments))
        return usageError(io, {}, parser.errorText());
    if (parser.isSet(help)) {
        io.out << parser.helpText() << commandsHelp();
        io.out.flush();
        return kExitOk;
    }
    if (parser.isSet(version)) {
        io.out << versionText() << '\n';
        io.out.flush();
        return kExitOk;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(io, {}, QStringLiteral("missing command"));
    // Matching is case-sensitive, and the first entry whose name equals the command wins; a name
    // not in the table falls through to the unknown-command error.
    for (const CommandEntry& c : kCommands) {
        if (positional.constFirst() == QLatin1String(c.name)) {
            // The command's parser sees the program and everything after it.
            QStringList commandArguments = positional;
            // The positional arguments begin with the command name, so prepending the program
            // gives the (program, command, options) list each command expects. When arguments is
            // empty, kProgramName stands in for the program.
            commandArguments.prepend(arguments.value(0, QString::fromLatin1(kProgramName)));
            return c.run(commandArguments, io);
        }
    }
    return usageError(io, {}, QStringLiteral("unknown command '") + positional.constFirst() + u'\'');
}

} // namespace zl604::cli
