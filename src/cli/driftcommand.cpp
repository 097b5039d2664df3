// zl604cli drift: a drift measurement over the time stamps of a capture file.
// The records enter the drift measurement at their recorded time, so the
// slots hold what they would have held had the file been measured live; the
// result is the drift chart set the window would open, as a table and
// optionally as a drift chart file.

#include "cli/capturefilesource.h"
#include "cli/commandline.h"
#include "cli/commands.h"

#include "charts/chartfiletext.h"
#include "charts/driftchartdata.h"
#include "core/datafolder.h"
#include "core/versioninfo.h"
#include "link/recordtimeline.h"
#include "processing/driftmeasurement.h"
#include "properties/displayproperties.h"

#include <QDateTime>

namespace zl604::cli {

namespace {
// Names the command in its usage errors and in its parser syntax.
const QString kCommand = QStringLiteral("drift");
} // namespace

int runDrift(const QStringList& arguments, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption slot(QStringLiteral("slot"),
                                  QStringLiteral("Slot length: 1s, 5s, 10s, 30s, 1min or 2min."),
                                  QStringLiteral("LENGTH"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("angular, length or angle (default: the first the file holds)."),
                                  QStringLiteral("KIND"));
    const QCommandLineOption dri(QStringLiteral("dri"), QStringLiteral("Writes the drift chart file."),
                                 QStringLiteral("OUT.dri"));
    parser.addOptions({slot, kind, dri});
    const CommandSyntax syntax{kCommand,
                               QStringLiteral("A drift measurement over the recorded time stamps of a capture file."),
                               {QStringLiteral("FILE.dat")}};
    // A value here means help was shown or the line is wrong, and the command ends with that exit
    // code.
    if (const std::optional<int> done = parseCommandLine(parser, syntax, arguments, io))
        return *done;
    if (!parser.isSet(slot))
        return usageError(io, kCommand, QStringLiteral("missing option --slot"));
    // Builds a usage error that names the value and the option's first name, for example "invalid
    // value '3s' of --slot".
    const auto invalid = [&](const QCommandLineOption& option) {
        return usageError(io, kCommand, QStringLiteral("invalid value '") + parser.value(option) +
                                            QStringLiteral("' of --") + option.names().constFirst());
    };
    const std::optional<int> slotIndex = driftSlotIndex(parser.value(slot));
    if (!slotIndex)
        return invalid(slot);
    std::optional<int> k;
    // The assignment inside the condition keeps the parsed kind. An unset --kind leaves k empty,
    // so the file's layout chooses it below.
    if (parser.isSet(kind) && !(k = dataKind(parser.value(kind))))
        return invalid(kind);
    const QString driName = parser.value(dri);
    // The output name is checked before the capture file is opened, so a bad name is refused
    // without any reading.
    if (parser.isSet(dri) && !isValidDriftChartFileName(driName))
        return refuse(io, invalidDriftChartFileNameText(driName));

    const QString fileName = commandFiles(parser).constFirst();
    CaptureFileSource file;
    if (const std::optional<CaptureFileProblem> problem = file.open(fileName))
        return refuse(io, problem->message());
    const CaptureSettings& layout = file.header().layout;
    // Records enter the measurement at their recorded time, so a file without time stamps cannot
    // be measured.
    if (!layout.timeStamp)
        return refuse(io, missingColumnsText(fileName, QStringLiteral("Time Stamp")));
    if (!k) {
        // Tries kinds 0, 1 and 2 in order and stops at the first the layout carries. For example,
        // a file with only Vector Length and Vector Angle columns gives 1.
        for (int candidate = 0; candidate < kKindCount && !k; ++candidate)
            if (carriesKind(layout, candidate))
                k = candidate;
        if (!k)
            return refuse(io, missingColumnsText(fileName, QStringLiteral("Angular Data, Vector Length or Vector Angle")));
    }
    // This check matters for a kind given with --kind, which may be one the file lacks.
    if (!carriesKind(layout, *k))
        return refuse(io, missingColumnsText(fileName, dataKindName(*k)));

    const DisplayProperties props = defaultDisplayProperties(dataFolder());
    DriftMeasurement measurement(props.Drift);
    measurement.setDataKind(*k);
    measurement.setIntervalIndex(*slotIndex);
    RecordTimeline timeline;
    MeasurementRecord record;
    bool started = false;
    while (file.next(record)) {
        // The timeline's value is divided by 1000 to give the milliseconds the measurement is
        // driven with.
        const qint64 nowMs = timeline.advance(record) / 1000;
        // The measurement starts at the first record's time, so its slots count from the start of
        // the recording.
        if (!started) {
            measurement.start(nowMs);
            started = true;
        }
        measurement.accumulateDriftRecord(record, nowMs);
        if (!measurement.isRunning())
            break;   // every present Channel has filled its slots
    }
    // next() also returns false when reading fails. problem() tells the two apart, and a problem
    // refuses the file before any table is printed.
    if (const auto& problem = file.problem())
        return refuse(io, problem->message());

    const QLocale locale;
    const DriftChartSet charts = buildDriftCharts(measurement, props.Drift, *k, locale);
    const int traces = visibleTraces(*k);
    // Channels with the most slots decide the time axis (a silent Channel has none).
    const DriftChart* longest = &charts.charts[0];
    // Only a strictly longer series replaces the pick, so on a tie the lowest Channel keeps it.
    for (const DriftChart& chart : charts.charts)
        if (chart.series[0].points.size() > longest->series[0].points.size())
            longest = &chart;
    // The header row holds the Channel column, the x-axis title of the longest chart, and one
    // column per visible trace of the kind.
    io.out << "CH\t" << longest->xTitle;
    for (int t = 0; t < traces; ++t)
        io.out << '\t' << driftSeriesLabel(*k, t);
    io.out << '\n';
    // Prints the Channels in order, one row per slot point, so a Channel without points prints no
    // row.
    for (int c = 0; c < kDriftChartCount; ++c) {
        const DriftChart& chart = charts.charts[c];
        for (std::size_t p = 0; p < chart.series[0].points.size(); ++p) {
            // Channels are shown numbered from 1.
            io.out << (c + 1) << '\t' << chart.series[0].points[p].rowLabel;
            for (int t = 0; t < traces; ++t)
                io.out << '\t' << charts::valueText(chart.series[t].points[p].value);
            io.out << '\n';
        }
    }
    io.out.flush();
    // An incomplete measurement still prints its table and exits with 0; only a warning goes to
    // the error stream.
    if (!measurement.isComplete())
        writeMessage(io.err, QStringLiteral("Drift Measurement incomplete: the recording ends before every Channel "
                                            "has filled its 61 slots."));

    // The chart file is written after the table, so a failed write exits with 1 even though the
    // table was already printed.
    if (parser.isSet(dri)) {
        const DriftChartFileResult written =
            saveDriftChartFile(driName, charts, versionInfo().productName, QDateTime::currentDateTime(), locale);
        if (!written.ok())
            return refuse(io, driftChartFileMessage(written, driName).text);
    }
    return kExitOk;
}

} // namespace zl604::cli
