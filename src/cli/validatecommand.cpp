// zl604cli validate: reads a file with the program's own reader of its kind
// and says "valid" or what the reader refused.

#include "cli/commandline.h"
#include "cli/commands.h"

#include "charts/driftchartdata.h"
#include "charts/histogramchartdata.h"
#include "core/datafolder.h"
#include "core/versioninfo.h"
#include "processing/capturefilereader.h"
#include "properties/displayproperties.h"
#include "properties/propertiesfile.h"
#include "settings/setupfile.h"

#include <QFileInfo>

namespace zl604::cli {

namespace {

// The command's name, used in its syntax and in the usage error for an unknown suffix.
const QString kCommand = QStringLiteral("validate");

// The reader's message, or nothing when the file was read.
std::optional<QString> problemOf(const QString& fileName, const QString& suffix)
{
    // Picks the reader by the lower-case suffix; each branch loads into a throwaway object and
    // keeps only the verdict, turned into that reader's own message text.
    if (suffix == QLatin1String("pro")) {
        // The properties reader is given a model that starts from the defaults found in the data
        // folder.
        DisplayProperties model = defaultDisplayProperties(dataFolder());
        const PropertiesFileResult r = loadPropertiesFile(fileName, model);
        return r.ok() ? std::nullopt : std::optional(propertiesFileMessage(r, fileName).text);
    }
    if (suffix == QLatin1String("set")) {
        // A setup file is checked against the model name from the version information.
        const SetupFileResult r = loadSetupFile(fileName, versionInfo().modelName);
        return r.ok() ? std::nullopt : std::optional(setupFileMessage(r, fileName));
    }
    if (suffix == QLatin1String("dri")) {
        DriftChartSet set;
        const DriftChartFileResult r = loadDriftChartFile(fileName, set);
        return r.ok() ? std::nullopt : std::optional(driftChartFileMessage(r, fileName).text);
    }
    if (suffix == QLatin1String("his")) {
        HistogramChartSet set;
        const HistogramChartFileResult r = loadHistogramChartFile(fileName, set);
        return r.ok() ? std::nullopt : std::optional(histogramChartFileMessage(r, fileName).text);
    }
    // Only "dat" reaches this point, since runValidate refuses every other suffix; a capture file
    // is scanned, not loaded, and its problem supplies the message.
    const CaptureFileScan scan = scanCaptureFile(fileName);
    return scan.ok() ? std::nullopt : std::optional(scan.problem->message());
}

} // namespace

int runValidate(const QStringList& arguments, CliIo& io)
{
    QCommandLineParser parser;
    const CommandSyntax syntax{kCommand,
                               QStringLiteral("Reads a properties (.pro), setup (.set), drift chart (.dri), "
                                              "histogram chart (.his) or capture (.dat) file with the program's "
                                              "reader."),
                               {QStringLiteral("FILE")}};
    // When the parser returns a value, the command ends with it as the exit code and no file is
    // read.
    if (const std::optional<int> done = parseCommandLine(parser, syntax, arguments, io))
        return *done;

    const QString fileName = commandFiles(parser).constFirst();
    // QFileInfo takes the text after the last dot and toLower lets "RUN.PRO" match; "a.tar.dat"
    // gives "dat".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const QStringList known{QStringLiteral("pro"), QStringLiteral("set"), QStringLiteral("dri"),
                                   QStringLiteral("his"), QStringLiteral("dat")};
    // An unknown suffix is a usage error, reported before any file is opened.
    if (!known.contains(suffix))
        return usageError(io, kCommand, QStringLiteral("'") + fileName +
                                            QStringLiteral("' is not a .pro, .set, .dri, .his or .dat file"));
    if (const std::optional<QString> problem = problemOf(fileName, suffix))
        return refuse(io, *problem);
    // Printed only when the chosen reader accepted the file; the explicit flush writes the word
    // out before the command returns.
    io.out << "valid\n";
    io.out.flush();
    return kExitOk;
}

} // namespace zl604::cli
