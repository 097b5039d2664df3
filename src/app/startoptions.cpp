/*
 * Turns the process arguments into a StartOptions value without printing or exiting, so the caller
 * decides what to write and uses startExitCode for the exit status. One QCommandLineParser holds
 * the program's own options plus the window system's options, which are hidden and accepted only
 * so that they are not refused. Checks run in a fixed order: parse errors, then --help, then
 * --version, then stray positional arguments, then the values of --simulated-rate and --settings.
 * The first check that decides returns at once, so a later check never runs after an earlier
 * refusal.
 */
#include "app/startoptions.h"

#include "core/versioninfo.h"
#include "link/recordgenerator.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cmath>

namespace zl604 {

namespace {

// Shared by the version line and by every refusal message, so both name the program the same way.
constexpr const char* kProgramName = "zl604tools";

// Options the application object takes itself (Qt's GUI and widget options):
// accepted here, hidden from the help, their values left alone.
constexpr const char* kWindowSystemOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "qmljsdebugger"};
// These take no value; they sit beside the valued list only so that the parser does not refuse
// them as unknown.
constexpr const char* kWindowSystemFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// With major 1, minor 2 and revision 3 this yields "zl604tools 1.2.3 (" + productName + ")\n",
// ending in a newline so it can be printed as it is.
QString versionText()
{
    const VersionInfo& v = versionInfo();
    return QString::fromLatin1(kProgramName) + u' ' + QString::number(v.major) + u'.' + QString::number(v.minor) +
           u'.' + QString::number(v.revision) + QStringLiteral(" (") + v.productName + QStringLiteral(")\n");
}

// A reason "unexpected argument 'x'" becomes "zl604tools: unexpected argument 'x'\nTry 'zl604tools
// --help'.\n"; the other fields keep their defaults.
StartOptions refused(const QString& reason)
{
    StartOptions options;
    options.action = StartAction::Refuse;
    const QString program = QString::fromLatin1(kProgramName);
    options.text = program + QStringLiteral(": ") + reason + QStringLiteral("\nTry '") + program +
                   QStringLiteral(" --help'.\n");
    return options;
}

} // namespace

StartOptions parseStartOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-platform offscreen" is one option with a value, not the letters p, l, a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(versionInfo().productName + QStringLiteral(": ") +
                                     versionInfo().fileDescription + u'.');
    // Not Qt's help option: its --help-all would promise Qt's options, which this help leaves out.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    // Qt's version option answers to both -v and --version.
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption rate(
        QStringLiteral("simulated-rate"),
        QStringLiteral("Records per second and Channel that the simulated System sends (default %1, at most %2).")
            .arg(RecordGenerator::kDefaultRate)
            .arg(kMaxStartSimulatedRate),
        QStringLiteral("N"));
    const QCommandLineOption connect(QStringLiteral("connect"),
                                     QStringLiteral("Connects to the first System found at start."));
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("Keeps the settings in FILE instead of the per-user configuration file "
                       "(several set-ups side by side)."),
        QStringLiteral("FILE"));
    parser.addOptions({rate, connect, settings});
    // Registering these under their own names lets parse() accept "-style Fusion" and similar;
    // their values are never read here.
    for (const char* name : kWindowSystemOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kWindowSystemFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // parse() rather than process(), so a bad command line becomes a Refuse result instead of the
    // parser printing and exiting by itself.
    if (!parser.parse(arguments))
        return refused(parser.errorText());
    // Help is tested before version, so a command line with both prints the help.
    if (parser.isSet(help)) {
        StartOptions options;
        options.action = StartAction::Help;
        options.text = parser.helpText();
        return options;
    }
    if (parser.isSet(version)) {
        StartOptions options;
        options.action = StartAction::Version;
        options.text = versionText();
        return options;
    }
    // Only the first stray argument is named in the message, even when there are several.
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("unexpected argument '") + parser.positionalArguments().constFirst() + u'\'');

    StartOptions options;
    if (parser.isSet(rate)) {
        const QString text = parser.value(rate);
        bool ok = false;
        const double value = text.toDouble(&ok);
        // "0" and "-5" fail the lower bound, "100001" fails the upper one, and "100000" or "1e5"
        // pass; the isfinite test catches a parsed NaN or infinity, which the range tests alone
        // would let through.
        if (!ok || !std::isfinite(value) || value <= 0.0 || value > kMaxStartSimulatedRate)
            return refused(QStringLiteral("--simulated-rate wants a number above 0 and at most %1, not '%2'")
                               .arg(kMaxStartSimulatedRate)
                               .arg(text));
        options.simulatedRate = value;
    }
    options.connect = parser.isSet(connect);
    if (parser.isSet(settings)) {
        const QString name = parser.value(settings);
        // A name of only spaces counts as empty and is refused.
        if (name.trimmed().isEmpty())
            return refused(QStringLiteral("--settings wants a file name"));
        const QFileInfo file(name);
        // Only an existing folder is refused; a file that does not exist yet is accepted.
        if (file.isDir())
            return refused(QStringLiteral("--settings wants a file, '") + name + QStringLiteral("' is a folder"));
        // Resolved against the current directory now, so a later change of the working directory
        // does not move the file.
        options.settingsFile = file.absoluteFilePath();
    }
    return options;
}

int startExitCode(const StartOptions& options)
{
    return options.action == StartAction::Refuse ? kStartExitRefused : 0;
}

} // namespace zl604
