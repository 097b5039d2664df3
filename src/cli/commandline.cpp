/*
 * Parses the line of one command and turns option texts into channel masks, column flags and
 * codes. parseCommandLine adds --help and the positional arguments to Qt's parser, then checks how
 * many files were given. The value functions return an empty optional for any text they do not
 * recognise, and the caller reports it.
 */
#include "cli/commandline.h"

#include <QRegularExpression>

namespace zl604::cli {

std::optional<int> parseCommandLine(QCommandLineParser& parser, const CommandSyntax& syntax,
                                    const QStringList& arguments, CliIo& io)
{
    parser.setApplicationDescription(syntax.description);
    // A single-dash word such as -help is read as one long option rather than a cluster of
    // letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    // The command's own name is the first positional argument, which is why commandFiles drops the
    // first entry.
    parser.addPositionalArgument(syntax.name, QString(), syntax.name);
    for (const QString& file : syntax.files)
        parser.addPositionalArgument(file, QString(), file);

    if (!parser.parse(arguments))
        return usageError(io, syntax.name, parser.errorText());
    if (parser.isSet(help)) {
        io.out << parser.helpText();
        io.out.flush();
        return kExitOk;
    }
    const QStringList files = commandFiles(parser);
    // For example, if the syntax wants one file and none is given, files.size() is 0 and the
    // message names syntax.files[0].
    if (files.size() < syntax.files.size())
        return usageError(io, syntax.name, QStringLiteral("missing argument ") + syntax.files.value(files.size()));
    if (files.size() > syntax.files.size())
        return usageError(io, syntax.name, QStringLiteral("unexpected argument '") + files.value(syntax.files.size()) +
                                               u'\'');
    return std::nullopt;
}

QStringList commandFiles(const QCommandLineParser& parser)
{
    return parser.positionalArguments().mid(1);
}

std::optional<std::array<bool, kChannelCount>> channelList(const QString& text)
{
    std::array<bool, kChannelCount> on{};
    // Each comma-separated piece is one Channel 1 to 8 or a range of them, with optional spaces.
    // An empty text or an empty piece fails the match.
    static const QRegularExpression piece(QStringLiteral("^\\s*([1-8])\\s*(?:-\\s*([1-8])\\s*)?$"));
    const QStringList pieces = text.split(u',');
    for (const QString& p : pieces) {
        const QRegularExpressionMatch m = piece.match(p);
        if (!m.hasMatch())
            return std::nullopt;
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        // A reversed range such as 5-3 is refused, not swapped.
        if (last < first)
            return std::nullopt;
        // Overlapping pieces only set the same flags again, so "1-3,2" is accepted.
        for (int c = first; c <= last; ++c)
            on[static_cast<std::size_t>(c - 1)] = true;
    }
    return on;
}

std::optional<ColumnGroups> columnGroups(const QString& text)
{
    ColumnGroups g;
    // The table pairs each caption with a pointer to its member, so one loop can set whichever
    // flag a piece names.
    const std::array<std::pair<const char*, bool ColumnGroups::*>, 6> names{{
        {"AD", &ColumnGroups::angularData}, {"VL", &ColumnGroups::vectorLength}, {"VA", &ColumnGroups::vectorAngle},
        {"SE", &ColumnGroups::systemError}, {"PN", &ColumnGroups::packetNumber}, {"TS", &ColumnGroups::timeStamp},
    }};
    for (const QString& piece : text.split(u',')) {
        const QString name = piece.trimmed().toUpper();
        bool known = false;
        for (const auto& [caption, flag] : names) {
            if (name != QLatin1String(caption))
                continue;
            // A group named twice refuses the whole text.
            if (g.*flag)
                return std::nullopt;   // named twice
            g.*flag = true;
            known = true;
        }
        // An unknown or empty piece, such as the one after a trailing comma, refuses the whole
        // text.
        if (!known)
            return std::nullopt;
    }
    return g;
}

namespace {
template <typename T, std::size_t N>
std::optional<T> lookup(const QString& text, const std::array<std::pair<const char*, T>, N>& table)
{
    // Keys are compared after trimming and lower-casing, so " Tab " finds "tab".
    const QString key = text.trimmed().toLower();
    for (const auto& [name, value] : table)
        if (key == QLatin1String(name))
            return value;
    return std::nullopt;
}
} // namespace

std::optional<qint16> delimiterCode(const QString& text)
{
    static const std::array<std::pair<const char*, qint16>, 4> table{
        {{"tab", 0}, {"semicolon", 1}, {"comma", 2}, {"space", 3}}};
    return lookup(text, table);
}

std::optional<qint16> eolCode(const QString& text)
{
    static const std::array<std::pair<const char*, qint16>, 3> table{{{"cr", 0}, {"lf", 1}, {"crlf", 2}}};
    return lookup(text, table);
}

std::optional<int> dataKind(const QString& text)
{
    static const std::array<std::pair<const char*, int>, 3> table{{{"angular", 0}, {"length", 1}, {"angle", 2}}};
    return lookup(text, table);
}

std::optional<int> driftSlotIndex(const QString& text)
{
    // The six slot lengths of the drift measurement's list, in its order.
    static const std::array<std::pair<const char*, int>, 6> table{
        {{"1s", 0}, {"5s", 1}, {"10s", 2}, {"30s", 3}, {"1min", 4}, {"2min", 5}}};
    return lookup(text, table);
}

std::optional<qint64> wholeNumber(const QString& text, qint64 low, qint64 high)
{
    bool ok = false;
    // toLongLong clears ok on empty text, a fraction or a value beyond qint64, so all of these are
    // refused along with values outside [low, high].
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

QString dataKindName(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("Angular Data");
    case 1: return QStringLiteral("Vector Length");
    // Any kind other than 0 or 1 is named Vector Angle.
    default: return QStringLiteral("Vector Angle");
    }
}

} // namespace zl604::cli
