#pragma once
// Parsing a command's line with Qt's parser, and the value forms the commands
// share (Channel lists, column groups, delimiters, line ends, data kinds,
// drift slot lengths).

#include "cli/cliio.h"
#include "processing/measurementrecord.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace zl604::cli {

// A command's parser: its description, the positional arguments' syntax shown
// in the usage line, and --help.
struct CommandSyntax {
    QString name;          // "noise"
    QString description;   // what the command does
    QStringList files;     // names of the positional arguments after the command ("FILE.dat")
};

// Parses `arguments` (program, command, rest). A value when the command ends
// here: its help was shown (kExitOk) or the line is wrong (kExitUsage).
[[nodiscard]] std::optional<int> parseCommandLine(QCommandLineParser& parser, const CommandSyntax& syntax,
                                                  const QStringList& arguments, CliIo& io);
// The positional arguments after the command name.
[[nodiscard]] QStringList commandFiles(const QCommandLineParser& parser);

// "1,3-8" -> Channels 1, 3, 4, 5, 6, 7, 8 (shown numbers 1..8).
[[nodiscard]] std::optional<std::array<bool, kChannelCount>> channelList(const QString& text);

struct ColumnGroups {
    bool angularData = false, vectorLength = false, vectorAngle = false;
    bool systemError = false, packetNumber = false, timeStamp = false;
};
// "AD,VL,VA,SE,PN,TS" in any order and case; each at most once.
[[nodiscard]] std::optional<ColumnGroups> columnGroups(const QString& text);

// tab|semicolon|comma|space -> the capture's delimiter code 0..3.
[[nodiscard]] std::optional<qint16> delimiterCode(const QString& text);
// cr|lf|crlf -> the capture's line-end code 0..2.
[[nodiscard]] std::optional<qint16> eolCode(const QString& text);
// angular|length|angle -> data kind 0..2.
[[nodiscard]] std::optional<int> dataKind(const QString& text);
// 1s|5s|10s|30s|1min|2min -> index of the drift slot length list.
[[nodiscard]] std::optional<int> driftSlotIndex(const QString& text);
// A whole number in [low, high].
[[nodiscard]] std::optional<qint64> wholeNumber(const QString& text, qint64 low, qint64 high);

// The data kind as the program names it: "Angular Data", "Vector Length", "Vector Angle".
[[nodiscard]] QString dataKindName(int kind);

} // namespace zl604::cli
