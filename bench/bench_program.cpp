// The whole program at a given record rate: the real main window with the
// simulated System, on the offscreen platform, without user input. It connects,
// switches to the chosen view, optionally captures, streams for the given time
// and then reports what was sent, received, lost and written, the CPU seconds
// of each thread and how late a 10 ms timer on the user-interface thread ran.
//
//   bench_program [--rate N] [--seconds S] [--view text|yt|noise|drift|3d]
//                 [--kind 0|1|2] [--refresh INDEX] [--capture on|off]
//                 [--capture-seconds S] [--rss-every S] [--dir FOLDER] [--keep]
//   bench_program --check FILE.dat
//
// --rate is the total of all eight Channels (records per second); --refresh is
// the entry of the view's refresh list (0: 1/1 for the Y/t view). The capture
// (every column, the default capture properties) goes to FOLDER (default: a
// temporary folder) and is checked record by record after the run: packet
// numbers without a gap per Channel, and as many lines as records arrived
// while it ran. --capture-seconds ends the capture earlier than the run;
// --rss-every samples the resident size. --check only checks a file.

#include "capturecheck.h"
#include "processstats.h"

#include "core/configstore.h"
#include "app/mainwindow.h"
#include "core/gui/prompter.h"
#include "core/tickclock.h"
#include "link/simulatedsystem.h"
#include "processing/gui/capturecontroller.h"
#include "properties/displayproperties.h"
#include "properties/texturefiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace zl604;
using namespace zl604::bench;

namespace {

// Defaults: one million records per second in total for 60 s, the Y/t view (index 1), data kind 0,
// refresh entry 0, capture on for the whole run.
struct Options {
    double rate = 1000000.0;
    double seconds = 60.0;
    int view = 1;
    int kind = 0;
    int refresh = 0;
    bool capture = true;
    double captureSeconds = -1.0;  // < 0: the whole run
    double rssEvery = 0.0;         // 0: no samples
    QString dir;
    bool keep = false;
    QString check;
};

// Starts at 1 because argument 0 is the program name. Every option but --keep takes the next
// argument as its value. An unknown option, an unparsable value or a missing value fails the whole
// parse, and main then exits with 2. An option given twice keeps the last value.
std::optional<Options> parse(const QStringList& args)
{
    Options o;
    const QStringList views{QStringLiteral("text"), QStringLiteral("yt"), QStringLiteral("noise"),
                            QStringLiteral("drift"), QStringLiteral("3d")};
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = true;
        if (a == QLatin1String("--keep")) {
            o.keep = true;
            continue;
        }
        if (a == QLatin1String("--rate"))
            o.rate = value.toDouble(&ok);
        else if (a == QLatin1String("--seconds"))
            o.seconds = value.toDouble(&ok);
        else if (a == QLatin1String("--view")) {
            // The position in views becomes the index, so text to 3d map to 0 to 4, the same
            // indices used for cboDisplayView and lists[] in main; an unknown name gives -1 and
            // fails.
            o.view = static_cast<int>(views.indexOf(value));
            ok = o.view >= 0;
        }
        else if (a == QLatin1String("--kind"))
            o.kind = value.toInt(&ok);
        else if (a == QLatin1String("--refresh"))
            o.refresh = value.toInt(&ok);
        else if (a == QLatin1String("--capture")) {
            // Only "on" and "off" are accepted; anything else leaves ok false.
            o.capture = value == QLatin1String("on");
            ok = o.capture || value == QLatin1String("off");
        }
        else if (a == QLatin1String("--capture-seconds"))
            o.captureSeconds = value.toDouble(&ok);
        else if (a == QLatin1String("--rss-every"))
            o.rssEvery = value.toDouble(&ok);
        else if (a == QLatin1String("--dir"))
            o.dir = value;
        else if (a == QLatin1String("--check"))
            o.check = value;
        else
            ok = false;
        // An option that is last on the command line gets an empty value and is rejected here too.
        if (!ok || value.isEmpty()) {
            std::fprintf(stderr, "unknown option or value: %s %s\n", qPrintable(a), qPrintable(value));
            return std::nullopt;
        }
        // Skips the value just consumed.
        ++i;
    }
    return o;
}

// Message boxes answered without a person: Yes to questions (overwrite the
// capture file), OK otherwise; each one is printed, since none is expected.
class AnsweringPrompter final : public Prompter {
public:
    // Line ends in the text become spaces so each message prints on one line. A box with only OK
    // gets Ok; any other set of buttons gets Yes. The count is reported at the end of the run.
    PromptAnswer ask(QWidget*, const PromptRequest& request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(QString(request.text).replace(QLatin1String("\r\n"), " ")));
        ++messages;
        return request.buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
    }
    QString openFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    int messages = 0;
};

// How late a 10 ms timer on the user-interface thread fires: each interval
// beyond 10 ms is the time the thread was busy with something else.
class LatenessProbe {
public:
    // A precise timer, so the measured lateness reflects how busy the thread was rather than
    // coarse timer rounding.
    LatenessProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kIntervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            // Each tick stores the interval beyond 10 ms, floored at 0: ticks at 10.4 ms and then
            // 35 ms after start store 0.4 and 14.6. The first tick is measured from start(), which
            // sets m_last to 0 as the clock starts.
            m_lateMs.push_back(std::max(0.0, static_cast<double>(now - m_last) / 1e6 - kIntervalMs));
            m_last = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    [[nodiscard]] double percentile(double p) const
    {
        if (m_lateMs.empty())
            return 0.0;
        std::vector<double> sorted = m_lateMs;
        std::sort(sorted.begin(), sorted.end());
        // Nearest rank on a sorted copy: with 101 samples, p 0.99 gives 0.99 × 100 + 0.5 = 99.5,
        // truncated to index 99; p 0.5 gives index 50 (the median); p 1.0 gives the last, the
        // maximum.
        const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(at, sorted.size() - 1)];
    }
    [[nodiscard]] std::size_t samples() const { return m_lateMs.size(); }

private:
    static constexpr int kIntervalMs = 10;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    std::vector<double> m_lateMs;
};

// The first three space-separated fields of /proc/loadavg, the 1, 5 and 15 minute averages; "?"
// where the file cannot be opened.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// A nested event loop keeps the window, the stream and every timer running for the given time,
// then the single-shot timer quits it.
void runFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000.0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Looks the object up by its object name and ends the process with code 2 if it is missing, so a
// renamed widget stops the run instead of measuring the wrong setup.
template <typename T> T* child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        std::fprintf(stderr, "the main window has no %s\n", name);
        std::exit(2);
    }
    return found;
}

void printCheck(const CaptureCheck& check)
{
    std::printf("capture file check:       %s\n", check.ok() ? "every line complete, no packet-number gap" : "FAILED");
    if (!check.problem.isEmpty())
        std::printf("  problem:                %s\n", qPrintable(check.problem));
    std::printf("  data lines:             %lld\n", static_cast<long long>(check.dataLines));
    std::printf("  lines per Channel:      ");
    for (qint64 n : check.linesPerChannel)
        std::printf("%lld ", static_cast<long long>(n));
    std::printf("\n  malformed lines:        %lld\n", static_cast<long long>(check.malformedLines));
    std::printf("  packet-number gaps:     %lld %s\n", static_cast<long long>(check.gaps), qPrintable(check.firstGap));
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::optional<Options> parsed = parse(QCoreApplication::arguments());
    if (!parsed)
        return 2;
    const Options& o = *parsed;

    // --check only checks the given file and exits 0 or 1, without building the window.
    if (!o.check.isEmpty()) {
        const CaptureCheck check = checkCaptureFile(o.check);
        printCheck(check);
        return check.ok() ? 0 : 1;
    }

    const QDir parent(o.dir.isEmpty() ? QDir::tempPath() : o.dir);
    // Settings and capture go into this folder; it is removed when it goes out of scope unless
    // --keep was given.
    QTemporaryDir temporary(parent.filePath(QStringLiteral("zl604-run-XXXXXX")));
    temporary.setAutoRemove(!o.keep);
    const QDir dir(temporary.path());
    IniSettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    DisplayProperties props = defaultDisplayProperties(QCoreApplication::applicationDirPath());
    setTextureFiles(props.View3D, QStringLiteral(ZL604_SOURCE_DIR "/resources/Texture/"));
    props.Capture.Filename = dir.filePath(QStringLiteral("capture.dat"));
    props.Capture.Duration = 0;

    SimulatedSystem system;
    system.setChannelsProcessing(2);
    // The System's rate is per Channel: one million in total over eight Channels gives 125000
    // each.
    system.setRate(o.rate / kChannelCount);
    AnsweringPrompter prompter;
    MonotonicClock clock;
    MainWindowDeps deps;
    deps.comm = &system;
    deps.store = &store;
    deps.properties = &props;
    deps.prompter = &prompter;
    deps.clock = &clock;
    MainWindow window(deps);
    window.load();
    window.show();
    // Lets the loaded and shown window settle before the combo boxes are changed.
    QCoreApplication::processEvents();

    child<QComboBox>(window, "cboDisplayView")->setCurrentIndex(o.view);
    // The 3D view (index 4) has no data-kind choice. lists[] holds each view's refresh list in the
    // same order as the view names, with the drift view using its measurement-duration list.
    if (o.view != 4)
        child<QComboBox>(window, "cboDisplayData")->setCurrentIndex(o.kind);
    const char* lists[] = {"cboRefreshRate_0", "cboRefreshRate_1", "cboRefreshRate_2", "cboDriftMeasDuration",
                           "cboRefreshRate_3"};
    child<QComboBox>(window, lists[o.view])->setCurrentIndex(o.refresh);

    // Waits for ConnectionChanged or 5 s, whichever comes first, then checks that the connection
    // actually came up.
    QEventLoop connecting;
    QObject::connect(&system, &KvxZL604Comm::ConnectionChanged, &connecting, &QEventLoop::quit);
    child<QAction>(window, "USB_Connect")->trigger();
    QTimer::singleShot(5000, &connecting, &QEventLoop::quit);
    connecting.exec();
    if (!system.Connected()) {
        std::fprintf(stderr, "the simulated System did not connect\n");
        return 2;
    }

    QAction* captureCommand = child<QAction>(window, "CaptureData");
    const auto received = [&window] { return static_cast<qint64>(2.0 * window.intake().measuringPacketCount()); };
    qint64 receivedAtCaptureStart = 0;
    qint64 receivedAtCaptureStop = 0;
    if (o.capture) {
        // Taken just before the capture starts; the lines expected in the file are the received
        // count at stop minus this.
        receivedAtCaptureStart = received();
        captureCommand->trigger();
        // The capture command is checkable; it stays unchecked if the capture did not start.
        if (!captureCommand->isChecked()) {
            std::fprintf(stderr, "the capture did not start\n");
            return 2;
        }
    }
    // Does nothing once the capture has stopped, so both the early timer and the call after the
    // run can use it; it records the received count at the moment of stopping.
    const auto stopCapture = [&] {
        if (!captureCommand->isChecked())
            return;
        receivedAtCaptureStop = received();
        captureCommand->trigger();
    };

    // Per-thread CPU time at the start, keyed by thread id; a thread that appears later counts
    // from zero.
    std::map<qint64, double> cpuAtStart;
    for (const ThreadTime& t : threadTimes())
        cpuAtStart[t.id] = t.cpuSeconds;
    const qint64 sentAtStart = system.sentRecords();
    const QString loadAtStart = loadAverage();

    LatenessProbe lateness;
    lateness.start();
    QElapsedTimer elapsed;
    elapsed.start();
    // An early stop is scheduled only when --capture-seconds falls inside the run; the window is
    // the timer's context object.
    if (o.capture && o.captureSeconds >= 0.0 && o.captureSeconds < o.seconds)
        QTimer::singleShot(static_cast<int>(o.captureSeconds * 1000.0), Qt::PreciseTimer, &window, stopCapture);
    QTimer rssSampler;
    std::vector<std::pair<double, qint64>> rss;
    if (o.rssEvery > 0.0) {
        // Each sample is printed and flushed at once so progress shows during long runs.
        QObject::connect(&rssSampler, &QTimer::timeout, [&] {
            rss.emplace_back(static_cast<double>(elapsed.elapsed()) / 1000.0, residentBytes());
            std::printf("rss at %6.0f s: %8.1f MB\n", rss.back().first, static_cast<double>(rss.back().second) / 1e6);
            std::fflush(stdout);
        });
        rssSampler.start(static_cast<int>(o.rssEvery * 1000.0));
    }

    runFor(o.seconds);

    lateness.stop();
    rssSampler.stop();
    // The measured time comes from the elapsed timer, not o.seconds, and is the denominator for
    // every rate and CPU share below.
    const double streamed = static_cast<double>(elapsed.elapsed()) / 1000.0;
    const std::vector<ThreadTime> cpuAtEnd = threadTimes();
    // Totals since the connection; the rate is that of the measured time.
    const qint64 sent = system.sentRecords();
    const qint64 got = received();
    const qint64 lost = system.DroppedRecords();
    const qint64 queued = system.queuedRecords();
    // Counts only records sent after the start snapshot: 60 million over 60.0 s gives one million
    // per second.
    const double sentRate = static_cast<double>(sent - sentAtStart) / streamed;
    // The capture is stopped only after the totals are read, and records its own received count
    // here.
    stopCapture();
    (void)system.Disconnect();
    QCoreApplication::processEvents();

    const char* viewNames[] = {"text", "yt", "noise", "drift", "3d"};
    std::printf("run: %.0f records/s for %.1f s, view %s, kind %d, refresh entry %d, capture %s\n", o.rate,
                streamed, viewNames[o.view], o.kind, o.refresh, o.capture ? "on" : "off");
    std::printf("load average (1/5/15 min) at start: %s, at end: %s\n", qPrintable(loadAtStart),
                qPrintable(loadAverage()));
    std::printf("records sent:             %lld (%.0f/s while measured)\n", static_cast<long long>(sent), sentRate);
    std::printf("records received:         %lld\n", static_cast<long long>(got));
    std::printf("records lost (dropped):   %lld\n", static_cast<long long>(lost));
    std::printf("records still queued:     %lld\n", static_cast<long long>(queued));
    std::printf("CPU seconds per thread:\n");
    double total = 0.0;
    for (const ThreadTime& t : cpuAtEnd) {
        // CPU used is end minus start. Threads under 5 ms are not listed but still count in the
        // total. The share of one core is used over the measured time: 30 s over 60 s prints 50.0
        // %.
        const double used = t.cpuSeconds - (cpuAtStart.count(t.id) ? cpuAtStart[t.id] : 0.0);
        total += used;
        if (used >= 0.005)
            std::printf("  %-16s %8.2f s  (%5.1f %% of one core)\n", qPrintable(t.name), used, 100.0 * used / streamed);
    }
    std::printf("  %-16s %8.2f s\n", "all", total);
    std::printf("10 ms timer lateness:     median %.1f ms, p99 %.1f ms, max %.1f ms (%zu samples)\n",
                lateness.percentile(0.5), lateness.percentile(0.99), lateness.percentile(1.0), lateness.samples());
    if (!rss.empty()) {
        const double firstMinute = 60.0;
        qint64 atMinute = 0;
        qint64 highestAfter = 0;
        // The last sample taken at or before 60.5 s counts as the first-minute size, and the
        // highest of the later samples as the later peak: with samples every 30 s, the one at 60 s
        // is the first-minute value and 90 s onward are later.
        for (const auto& [at, bytes] : rss) {
            if (at <= firstMinute + 0.5)
                atMinute = bytes;
            else
                highestAfter = std::max(highestAfter, bytes);
        }
        std::printf("resident size: %.1f MB after the first minute, highest later %.1f MB, last %.1f MB\n",
                    static_cast<double>(atMinute) / 1e6, static_cast<double>(highestAfter) / 1e6,
                    static_cast<double>(rss.back().second) / 1e6);
    }
    if (prompter.messages > 0)
        std::printf("messages shown:           %d\n", prompter.messages);

    // Exit status 0 needs no dropped records and, when capturing, a passing file check with
    // exactly as many lines as records received while capturing.
    bool ok = lost == 0;
    if (o.capture) {
        const qint64 expected = receivedAtCaptureStop - receivedAtCaptureStart;
        std::printf("records while capturing:  %lld\n", static_cast<long long>(expected));
        const CaptureCheck check = checkCaptureFile(props.Capture.Filename);
        std::printf("records in the file:      %lld%s\n", static_cast<long long>(check.dataLines),
                    check.dataLines == expected ? " (all)" : " (MISSING)");
        printCheck(check);
        ok = ok && check.ok() && check.dataLines == expected;
        if (o.keep)
            std::printf("capture file kept:        %s\n", qPrintable(props.Capture.Filename));
    }
    window.close();
    return ok ? 0 : 1;
}
