// zl604cli capture: the Capture Data command without a window. The records
// come from the simulated System or from a capture file and go through the
// packet intake into the capture session, with the window's checks, file and
// messages.

#include "cli/captureprogress.h"
#include "cli/capturefilesource.h"
#include "cli/commandline.h"
#include "cli/commands.h"
#include "cli/interrupt.h"

#include "core/datafolder.h"
#include "core/tickclock.h"
#include "core/versioninfo.h"
#include "link/connectiontexts.h"
#include "link/recordgenerator.h"
#include "link/recordtimeline.h"
#include "link/simulatedsystem.h"
#include "processing/capturesession.h"
#include "processing/capturestartwarning.h"
#include "processing/intakeclient.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "properties/propertiesfile.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <limits>

namespace zl604::cli {

namespace {

// Interval of the status ticks. A simulated source ticks on a wall-clock timer, while a file
// source ticks each time the recorded time crosses the next multiple of this value.
constexpr int kStatusTickMs = 100;          // the window's status timer
// Caps how many file records are handed over before the recorded clock is advanced and the tick
// boundary is checked again.
constexpr std::size_t kFileBatch = 4096;    // records of a file handed to the intake at once
// Largest RATE that "simulated:RATE" accepts; sourceOf refuses higher values.
constexpr double kMaxSimulatedRate = 100000.0;

const QString kCommand = QStringLiteral("capture");

// Counts the lines that go into the file, for the progress line.
class CountingSink final : public CaptureSink {
public:
    // The sink only holds a reference, so the session must outlive it; runCapture declares the
    // session before the sink.
    explicit CountingSink(CaptureSession& session) : m_session(session) {}
    void captureRecord(const MeasurementRecord& record) override
    {
        // The check reads the session's state before the session takes the record, so a record is
        // counted only while the capture is running and its channel is selected in the settings.
        if (m_session.isRunning() && m_session.settings().captures(record.Channel))
            ++m_lines;
        m_session.captureRecord(record);
    }
    [[nodiscard]] qint64 lines() const { return m_lines; }

private:
    CaptureSession& m_session;
    qint64 m_lines = 0;
};

// Either the simulated System at `rate` sampling instants per second, or a capture file named by
// `file`; `rate` is only used when `simulated` is true.
struct Source {
    bool simulated = true;
    double rate = RecordGenerator::kDefaultRate;
    QString file;
};

// Worked cases: "simulated" gives the default rate; "simulated:250" gives rate 250. "simulated:0",
// "simulated:abc" and "simulated:200000" give nullopt, and so does an empty text. Any other text,
// even "simulated2", is taken as a file name.
std::optional<Source> sourceOf(const QString& text)
{
    Source s;
    const QString simulated = QStringLiteral("simulated");
    if (text == simulated)
        return s;
    if (text.startsWith(simulated + u':')) {
        bool ok = false;
        // The offset skips the ten characters of "simulated:", so "simulated:250" leaves "250".
        s.rate = text.mid(simulated.size() + 1).toDouble(&ok);
        if (!ok || !std::isfinite(s.rate) || s.rate <= 0.0 || s.rate > kMaxSimulatedRate)
            return std::nullopt;
        return s;
    }
    if (text.isEmpty())
        return std::nullopt;
    s.simulated = false;
    s.file = text;
    return s;
}

QString existingFileText(const QString& fileName)
{
    // The window asks before it overwrites; a command that nobody watches keeps the data.
    return QStringLiteral("The selected Capture File already exists:\r\n") + fileName +
           QStringLiteral("\r\n\r\nPlease select an other Capture File or delete the existing one.");
}

// Plain references to objects that runCapture owns; Run lives only for the duration of one capture
// call.
struct Run {
    PacketIntake& intake;
    CaptureSession& session;
    CountingSink& sink;
    CaptureProgress& progress;

    void showProgress() { progress.show(sink.lines(), session.fileSize(), session.elapsedMs()); }
    // One status tick; false once the capture has ended (its time is up or writing failed).
    bool tick(std::optional<CaptureMessage>& failure)
    {
        // A failure is stored only when the tick reports one, so an earlier failure is not cleared
        // by a later quiet tick.
        const CaptureTick t = session.statusTick(intake.measuringPacketCount());
        if (t.failure)
            failure = t.failure;
        showProgress();
        return session.isRunning();
    }
};

std::optional<CaptureMessage> captureSimulated(Run& run, double rate)
{
    // The system lives on this function's stack; the lambda below captures it by reference, so the
    // lambda must not run after the function returns.
    SimulatedSystem system;
    system.setRate(rate);
    // Each PacketsReceived signal makes the intake pull the waiting packets from the system; the
    // packet count passed with the signal is not used.
    QObject::connect(&system, &KvxZL604Comm::PacketsReceived, &system,
                     [&](int) { run.intake.receivePackets(system); });
    const QString device = QString::fromLatin1(SimulatedSystem::kDefaultDeviceName);
    // A nonzero result from Connect ends the capture before the loop starts, with the connect text
    // as a CannotCreate message.
    if (const long result = system.Connect(device); result != 0)
        return CaptureMessage{CaptureProblem::CannotCreate, connectFailedText(device, result), {}};

    std::optional<CaptureMessage> failure;
    QEventLoop loop;
    QTimer status;
    status.setInterval(kStatusTickMs);
    // The loop quits on the first tick after the session has stopped (its time is up or writing
    // failed) or after Ctrl+C. Until then, packets arrive through the signal above.
    QObject::connect(&status, &QTimer::timeout, &loop, [&] {
        if (!run.tick(failure) || interruptRequested())
            loop.quit();
    });
    status.start();
    loop.exec();
    (void)system.Disconnect();
    return failure;
}

// Records are taken as fast as they can be read; the capture's duration and
// status ticks follow the recorded time, so S seconds capture the first S
// seconds of the recording.
std::optional<CaptureMessage> captureFile(Run& run, CaptureFileSource& file, ManualClock& clock, qint32 duration)
{
    // Turns each record's time stamp into elapsed recorded time; the advance value is divided by
    // 1000 below to give milliseconds.
    RecordTimeline timeline(file.header().layout.timeStamp);
    // With duration 0 there is no limit. Otherwise, for example, 5 seconds gives a limit of 5000
    // ms.
    const qint64 limitMs = duration > 0 ? static_cast<qint64>(duration) * 1000 : std::numeric_limits<qint64>::max();
    qint64 nextTickMs = kStatusTickMs;
    std::optional<CaptureMessage> failure;
    std::vector<MeasurementRecord> batch;
    batch.reserve(kFileBatch);
    MeasurementRecord record;
    bool more = true;
    while (more && !interruptRequested()) {
        batch.clear();
        qint64 nowMs = clock.nowMs();
        // A batch ends at 4096 records, or as soon as a record's time reaches the next tick
        // boundary. That record stays in the batch, so the tick then sees it already processed.
        while (batch.size() < kFileBatch && nowMs < nextTickMs) {
            if (!file.next(record)) {
                more = false;
                break;
            }
            // A record at or past the limit ends reading and is not batched: with a 5000 ms limit,
            // a record at 5000 ms is dropped.
            const qint64 atMs = timeline.advance(record) / 1000;
            if (atMs >= limitMs) {
                more = false;
                break;
            }
            nowMs = atMs;
            batch.push_back(record);
        }
        // The clock is moved to the last batched record's time before the intake processes the
        // batch, so the session measures elapsed time in recorded time. An empty batch leaves the
        // clock unchanged.
        clock.set(nowMs);
        run.intake.processBatch(batch);
        if (nowMs >= nextTickMs) {
            // This rounds up to the next multiple of 100. For example, nowMs 347 gives (3 + 1) ×
            // 100 = 400. A gap in the recording that spans several boundaries still gives only one
            // tick.
            nextTickMs = (nowMs / kStatusTickMs + 1) * kStatusTickMs;
            // The session stopped on this tick, so reading stops and the failure, if any, is
            // returned.
            if (!run.tick(failure))
                return failure;
        }
    }
    // A problem the file source met while reading takes precedence over a tick failure and ends
    // the command with the source's message.
    if (const auto& problem = file.problem())
        return CaptureMessage{CaptureProblem::WriteFailed, problem->message(), {}};
    // Shows the final counts after the end of the file or Ctrl+C, since no tick may have fallen
    // after the last batch.
    run.showProgress();
    return failure;
}

} // namespace

// Parses the options and builds the capture settings (defaults, then a properties file, then the
// options). It checks them as the window does, starts the session, runs the chosen source and
// stops the session. It returns kExitOk only when neither the run nor the stop reported a problem.
int runCapture(const QStringList& arguments, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Duration in seconds; 0 captures until Ctrl+C or the end of "
                                                    "the source file. A file source counts recorded seconds."),
                                     QStringLiteral("S"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The capture file to write (.dat)."),
                                 QStringLiteral("FILE.dat"));
    const QCommandLineOption channels(QStringLiteral("channels"),
                                      QStringLiteral("Channels to capture, e.g. 1,3-8 (default: all)."),
                                      QStringLiteral("LIST"));
    const QCommandLineOption columns(QStringLiteral("columns"),
                                     QStringLiteral("Column groups, any of AD,VL,VA,SE,PN,TS (default: all)."),
                                     QStringLiteral("GROUPS"));
    const QCommandLineOption delimiter(QStringLiteral("delimiter"),
                                       QStringLiteral("Delimiting char: tab, semicolon, comma or space."),
                                       QStringLiteral("NAME"));
    const QCommandLineOption eol(QStringLiteral("eol"), QStringLiteral("End of line: cr, lf or crlf."),
                                 QStringLiteral("NAME"));
    const QCommandLineOption comment(QStringLiteral("comment"), QStringLiteral("The comment of the file."),
                                     QStringLiteral("TEXT"));
    const QCommandLineOption source(QStringLiteral("source"),
                                    QStringLiteral("simulated[:RATE] (the simulated System, RATE sampling instants "
                                                   "per second, default 500) or a capture file FILE.dat."),
                                    QStringLiteral("SOURCE"), QStringLiteral("simulated"));
    const QCommandLineOption properties(QStringLiteral("properties"),
                                        QStringLiteral("Capture settings from a properties file (.pro); the other "
                                                       "options override them."),
                                        QStringLiteral("FILE.pro"));
    parser.addOptions({seconds, out, channels, columns, delimiter, eol, comment, source, properties});
    const CommandSyntax syntax{kCommand,
                               QStringLiteral("Captures measurement records into a capture file as the Capture Data "
                                              "command does."),
                               {}};
    if (const std::optional<int> done = parseCommandLine(parser, syntax, arguments, io))
        return *done;

    // --seconds and --out have no defaults; the first one missing is named in the usage error.
    for (const QCommandLineOption* required : {&seconds, &out})
        if (!parser.isSet(*required))
            return usageError(io, kCommand, QStringLiteral("missing option --") + required->names().constFirst());
    const auto invalid = [&](const QCommandLineOption& option) {
        return usageError(io, kCommand, QStringLiteral("invalid value '") + parser.value(option) +
                                            QStringLiteral("' of --") + option.names().constFirst());
    };
    // The range ends at the largest qint32, so the cast into capture.Duration below cannot
    // overflow.
    const std::optional<qint64> duration = wholeNumber(parser.value(seconds), 0, std::numeric_limits<qint32>::max());
    if (!duration)
        return invalid(seconds);
    const std::optional<Source> from = sourceOf(parser.value(source));
    if (!from)
        return invalid(source);

    // The defaults from the data folder are replaced by a properties file when one is given. The
    // options set below then override single fields.
    DisplayProperties props = defaultDisplayProperties(dataFolder());
    if (parser.isSet(properties)) {
        const QString name = parser.value(properties);
        const PropertiesFileResult read = loadPropertiesFile(name, props);
        if (!read.ok())
            return refuse(io, propertiesFileMessage(read, name).text);
    }
    CaptureProperties& capture = props.Capture;
    capture.Filename = parser.value(out);
    capture.Duration = static_cast<qint32>(*duration);
    if (parser.isSet(comment))
        capture.Comment = parser.value(comment);
    if (parser.isSet(delimiter)) {
        const std::optional<qint16> code = delimiterCode(parser.value(delimiter));
        if (!code)
            return invalid(delimiter);
        capture.DelimitingChar = *code;
    }
    if (parser.isSet(eol)) {
        const std::optional<qint16> code = eolCode(parser.value(eol));
        if (!code)
            return invalid(eol);
        capture.EolChar = *code;
    }
    if (parser.isSet(channels)) {
        const auto on = channelList(parser.value(channels));
        if (!on)
            return invalid(channels);
        for (std::size_t c = 0; c < on->size(); ++c)
            capture.CaptureChannel[c] = (*on)[c] ? 0 : 1;
    }
    if (parser.isSet(columns)) {
        const std::optional<ColumnGroups> g = columnGroups(parser.value(columns));
        if (!g)
            return invalid(columns);
        // The column groups use the same coding: 0 captures the group, 1 leaves it out.
        const auto code = [](bool on) { return static_cast<qint16>(on ? 0 : 1); };
        capture.CaptureAD = code(g->angularData);
        capture.CaptureVL = code(g->vectorLength);
        capture.CaptureVA = code(g->vectorAngle);
        capture.CaptureSE = code(g->systemError);
        capture.CapturePN = code(g->packetNumber);
        capture.CaptureTS = code(g->timeStamp);
    }

    // A file source is checked whole before anything is written.
    CaptureFileSource file;
    if (!from->simulated) {
        if (const std::optional<CaptureFileProblem> problem = file.open(from->file))
            return refuse(io, problem->message());
    }

    MonotonicClock wall;
    ManualClock recorded;
    // A simulated run uses the wall clock. A file run uses the manual clock, which only
    // captureFile advances, so session and intake follow recorded time.
    const TickClock& clock = from->simulated ? static_cast<const TickClock&>(wall) : recorded;
    const QLocale locale;
    CaptureSession session(clock, locale);
    const CaptureValidation check = session.validate(capture);
    if (!check.ok())
        return refuse(io, check.failure.text);
    if (captureNumbersAmbiguous(check.settings, locale))
        return refuse(io, captureAmbiguousNumbersRefusal());
    // The window would ask before overwriting; here the command refuses and keeps the existing
    // file.
    if (check.fileExists)
        return refuse(io, existingFileText(check.openName));

    // The intake shares the session's clock, so packet timing and capture timing agree.
    PacketIntake intake(props, clock);  // no views: only the capture sink takes the records
    CountingSink sink(session);
    intake.setCaptureSink(&sink);
    // The intake's capture switch is set before the session starts, so records delivered from the
    // start reach the sink.
    intake.switches().captureRunning = true;
    const CaptureMessage started = session.start(capture, intake.measuringPacketCount(),
                                                 versionInfo().productName, QDateTime::currentDateTime());
    if (!started.ok())
        return refuse(io, started.text);

    CaptureProgress progress(io);
    Run run{intake, session, sink, progress};
    const std::optional<CaptureMessage> failure =
        from->simulated ? captureSimulated(run, from->rate) : captureFile(run, file, recorded, capture.Duration);
    // The session is stopped on every path after a successful start, including a failure or
    // Ctrl+C.
    const CaptureMessage last = session.stop();
    progress.finish();
    // A failure during the run is reported first; the stop message is shown only when the run
    // itself ended without one.
    if (failure)
        return refuse(io, failure->text);
    if (!last.ok())
        return refuse(io, last.text);
    return kExitOk;
}

} // namespace zl604::cli
