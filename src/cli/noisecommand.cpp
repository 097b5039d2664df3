// zl604cli noise: the noise figures of the Histogram view for every complete
// sample set of one Channel in a capture file. The records run through the
// packet intake in the Histogram view, so the sets are cut, scaled and sorted
// exactly as the view does it; the figures come from the histogram charts'
// statistics, in their number forms.

#include "cli/capturefilesource.h"
#include "cli/commandline.h"
#include "cli/commands.h"

#include "charts/histogramchartdata.h"
#include "core/datafolder.h"
#include "core/tickclock.h"
#include "core/versioninfo.h"
#include "processing/intakeclient.h"
#include "processing/noisestatistics.h"
#include "processing/packetintake.h"
#include "processing/refreshrates.h"
#include "properties/displayproperties.h"

#include <QDateTime>

#include <functional>
#include <limits>

namespace zl604::cli {

namespace {

// Names the command in its usage errors and in its parser syntax.
const QString kCommand = QStringLiteral("noise");
// Records are read and handed to the intake in batches of up to this many.
constexpr std::size_t kBatch = 4096;
// Rows of the chart statistics shown, in their order.
constexpr std::array<int, 8> kFigureRows{1, 2, 3, 5, 6, 7, 8, 9};

// The Histogram view's part: builds the histogram of each trace when its set
// is complete and hands the complete set on.
class SampleSets final : public IntakeViews {
public:
    // The callback gets the histograms of all traces once the last visible trace of the kind has
    // been drawn.
    SampleSets(int kind, std::function<void(const std::array<NoiseHistogram, kTraceCount>&)> complete)
        : m_kind(kind), m_complete(std::move(complete))
    {
    }
    // Must be set before the intake processes any batch, since drawHistogram reads the samples
    // through it.
    void setIntake(const PacketIntake* intake) { m_intake = intake; }

    void drawHistogram(int trace) override
    {
        NoiseHistogram& h = m_histograms[trace];
        // Each call rebuilds the trace's histogram from the intake's current samples, and a
        // histogram with zero bins is marked invalid.
        h = buildNoiseHistogram(samplesOf(m_intake->noiseSamples(trace)));
        h.HistogramValid = h.BinCount > 0;
        // The last visible trace closes a set, so earlier traces wait in m_histograms until then.
        // For example, a kind with two visible traces reports when trace 1 is drawn.
        if (trace == visibleTraces(m_kind) - 1)
            m_complete(m_histograms);
    }
    // The remaining view hooks do nothing, because only the histograms are needed here.
    void textRowUpdate(int) override {}
    void clearYtStrip(int) override {}
    void drawYtBlock(int, int) override {}
    void refreshYtStrip(int) override {}
    void refreshNoiseInfo() override {}
    void show3DAngles(int, float, float) override {}
    void setCubeAngles(int, float, float, float) override {}
    void renderCube(int, bool) override {}

private:
    int m_kind;
    std::function<void(const std::array<NoiseHistogram, kTraceCount>&)> m_complete;
    const PacketIntake* m_intake = nullptr;
    std::array<NoiseHistogram, kTraceCount> m_histograms;
};

} // namespace

int runNoise(const QStringList& arguments, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption channel(QStringLiteral("channel"), QStringLiteral("The Channel analysed, 1 to 8."),
                                     QStringLiteral("N"));
    const QCommandLineOption kind(QStringLiteral("kind"), QStringLiteral("angular, length or angle."),
                                  QStringLiteral("KIND"));
    // The default set size is entry 0 of the Histogram refresh list.
    const qint16 defaultSamples = refreshRateFor(RefreshList::Histogram, 0);
    const QCommandLineOption samples(QStringLiteral("samples"),
                                     QStringLiteral("Samples of a set (default %1, as the Histogram view).")
                                         .arg(defaultSamples),
                                     QStringLiteral("N"), QString::number(defaultSamples));
    const QCommandLineOption his(QStringLiteral("his"),
                                 QStringLiteral("Writes the histogram chart file of the last set."),
                                 QStringLiteral("OUT.his"));
    parser.addOptions({channel, kind, samples, his});
    const CommandSyntax syntax{kCommand,
                               QStringLiteral("The noise figures of the Histogram view for each complete set of "
                                              "samples of one Channel in a capture file."),
                               {QStringLiteral("FILE.dat")}};
    if (const std::optional<int> done = parseCommandLine(parser, syntax, arguments, io))
        return *done;
    // --channel and --kind have no default and must be given; --samples falls back to its default.
    for (const QCommandLineOption* required : {&channel, &kind})
        if (!parser.isSet(*required))
            return usageError(io, kCommand, QStringLiteral("missing option --") + required->names().constFirst());
    const auto invalid = [&](const QCommandLineOption& option) {
        return usageError(io, kCommand, QStringLiteral("invalid value '") + parser.value(option) +
                                            QStringLiteral("' of --") + option.names().constFirst());
    };
    // The shown Channel number 1 to kChannelCount becomes a 0-based index further down.
    const std::optional<qint64> shownChannel = wholeNumber(parser.value(channel), 1, kChannelCount);
    if (!shownChannel)
        return invalid(channel);
    const std::optional<int> k = dataKind(parser.value(kind));
    if (!k)
        return invalid(kind);
    // The upper bound keeps the size within int, which the casts below rely on.
    const std::optional<qint64> setSize = wholeNumber(parser.value(samples), 1, std::numeric_limits<int>::max() - 1);
    if (!setSize)
        return invalid(samples);
    const QString hisName = parser.value(his);
    if (parser.isSet(his) && !isValidHistogramChartFileName(hisName))
        return refuse(io, invalidHistogramChartFileNameText(hisName));

    const QString fileName = commandFiles(parser).constFirst();
    CaptureFileSource file;
    if (const std::optional<CaptureFileProblem> problem = file.open(fileName))
        return refuse(io, problem->message());
    if (!carriesKind(file.header().layout, *k))
        return refuse(io, missingColumnsText(fileName, dataKindName(*k)));

    const int c = static_cast<int>(*shownChannel) - 1;
    DisplayProperties props = defaultDisplayProperties(dataFolder());
    // Sets the Update value of every trace of the chosen kind and Channel to 1 in the properties
    // handed to the intake.
    for (auto& traces : props.Histogram.Update[*k][c])
        traces = 1;

    const QLocale locale;
    const HistogramStatTexts& captions = histogramStatCaptions();
    // The header holds the set number, the trace, and the captions of the statistics rows in
    // kFigureRows order.
    io.out << "Set\tTrace";
    for (int row : kFigureRows)
        io.out << '\t' << captions[row];
    io.out << '\n';

    qint64 sets = 0;
    HistogramChartSet lastSet;
    QStringList lastMessages;
    // Each complete set prints one row per chart tab, numbered from 1. The set is kept so --his
    // can write the last one.
    SampleSets views(*k, [&](const std::array<NoiseHistogram, kTraceCount>& histograms) {
        ++sets;
        HistogramBuild build = buildHistogramCharts(histograms, *k, static_cast<int>(*setSize), locale);
        for (std::size_t t = 0; t < build.set.tabs.size(); ++t) {
            io.out << sets << "\tTrace " << traceLetter(*k, static_cast<int>(t));
            for (int row : kFigureRows)
                io.out << '\t' << build.set.tabs[t].stats[row];
            io.out << '\n';
        }
        // Each move replaces the previous set, so only the last set's charts and messages are left
        // after reading.
        lastSet = std::move(build.set);
        lastMessages = std::move(build.messages);
    });
    // The intake gets a manual clock, and nothing in this command advances it.
    ManualClock clock;
    PacketIntake intake(props, clock, views);
    // The views need the intake and the intake needs the views, so the pointer is set once both
    // exist.
    views.setIntake(&intake);
    intake.setViewMode(ViewMode::Histogram);
    intake.setDataKind(*k);
    intake.setNoiseChannel(c);
    // The sample count of a set is passed to the intake as its noise refresh rate.
    intake.setRefreshRateNoise(static_cast<int>(*setSize));

    std::vector<MeasurementRecord> batch;
    batch.reserve(kBatch);
    MeasurementRecord record;
    // more is assigned only while the batch has room, so a full batch leaves it true and reading
    // goes on. The batch filled when next() returns false is still processed, even when it is
    // empty.
    for (bool more = true; more;) {
        batch.clear();
        while (batch.size() < kBatch && (more = file.next(record)))
            batch.push_back(record);
        intake.processBatch(batch);
    }
    io.out.flush();
    // A read problem refuses the file after any rows already printed.
    if (const auto& problem = file.problem())
        return refuse(io, problem->message());
    // No complete set means no rows were printed, so the file is refused.
    if (sets == 0)
        return refuse(io, QStringLiteral("The selected Capture File holds less than one complete set of ") +
                              QString::number(*setSize) + QStringLiteral(" samples of Channel ") +
                              QString::number(*shownChannel) + QStringLiteral(":\n") + fileName);

    if (parser.isSet(his)) {
        // The last build's messages are shown only when the chart file is written.
        for (const QString& message : lastMessages)
            writeMessage(io.err, message);
        const HistogramChartFileResult written =
            saveHistogramChartFile(hisName, lastSet, versionInfo().productName, QDateTime::currentDateTime(), locale);
        if (!written.ok())
            return refuse(io, histogramChartFileMessage(written, hisName).text);
    }
    return kExitOk;
}

} // namespace zl604::cli
