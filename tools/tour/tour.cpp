/*
 * Drives the main window and its other windows through fixed steps and saves one PNG per window
 * state into the output folder. Each step works the program the way a user would, by triggering
 * named actions and setting the data-kind and view combo boxes, and then waits inside nested event
 * loops so the simulated System keeps sending data before the picture is grabbed. run() must come
 * after the main window is shown; it connects first, and the steps depend on their order, because
 * dialogs() disconnects and replay() connects again to a written capture file. A failing step logs
 * and clears the overall result but does not stop the tour.
 */
#include "tour.h"

#include "charts/gui/chartscontroller.h"
#include "charts/gui/driftchartswindow.h"
#include "charts/gui/histogrambarsitem.h"
#include "charts/gui/histogramchartswindow.h"
#include "core/gui/adminpassworddialog.h"
#include "core/gui/infowindow.h"
#include "core/gui/inputdialog.h"
#include "app/mainwindow.h"
#include "firmware/gui/firmwareuploader.h"
#include "link/gui/linkcontroller.h"
#include "processing/capturefile.h"
#include "properties/gui/propertygrid.h"
#include "settings/gui/autotunewindow.h"
#include "settings/gui/settingscontroller.h"
#include "settings/gui/settingswindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace zl604::tour {

namespace {

// Index k matches entry k of cboDisplayData and names the data kind in the picture files.
const char* const kKindNames[] = {"angular", "length", "angle"};
// The values are entry indexes of cboDisplayView. Drift is shown only by drift(), and views()
// never lists it.
enum View { Text = 0, Yt = 1, Histogram = 2, Drift = 3, View3D = 4 };

// A function-local static, so every step writes to one stream on stderr, built on first use.
QTextStream& log()
{
    static QTextStream stream(stderr);
    return stream;
}

// Polls done about every 50 ms while events keep running. done is checked before the clock, so a
// condition already true returns at once. With 5000 the last check falls just after 5000 ms have
// gone by, and the result is then false.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        wait(50);
    }
    return true;
}

// findChild searches all descendants by object name and yields null when there is no match. Most
// callers use the result at once.
template <typename T>
T* find(QWidget* in, const char* name)
{
    return in->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// A nested event loop that a single-shot timer ends, so painting, timers and the simulated System
// go on during the wait instead of the thread blocking.
void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The options are moved in; the parts are only pointers, so the objects they point to must outlive
// the tour.
Tour::Tour(TourOptions options, TourParts parts) : m_options(std::move(options)), m_parts(parts) {}

// The step itself decides whether to go on; run() reports the cleared flag at the end.
void Tour::fail(const QString& what)
{
    log() << "tour step failed: " << what << Qt::endl;
    m_ok = false;
}

// Shows the window if it is hidden, optionally shrinks it to its minimum, brings it to the front
// and renders it into a PNG named after the state.
void Tour::shot(QWidget* window, const QString& name)
{
    if (window == nullptr) {
        fail(QStringLiteral("no window for ") + name);
        return;
    }
    if (!window->isVisible())
        window->show();
    if (m_options.minimumSize) {
        QSize minimum = window->minimumSize();
        // An unset minimum size is 0x0, which counts as empty, so the layout's hint is used
        // instead. An invalid or empty hint leaves the size as it is.
        if (minimum.isEmpty())
            minimum = window->minimumSizeHint();
        if (minimum.isValid() && !minimum.isEmpty())
            window->resize(minimum);
    }
    window->raise();
    // Gives the show, resize and raise time to be laid out and painted before the grab.
    wait(150);
    // grab() renders the widget and its children itself, so other windows lying on top do not show
    // in the picture.
    const QPixmap picture = window->grab();
    const QString file = m_options.out.filePath(name + QStringLiteral(".png"));
    if (!picture.save(file)) {
        fail(QStringLiteral("cannot write ") + file);
        return;
    }
    // Only saved pictures are counted in the summary line.
    ++m_shots;
    log() << file << ' ' << picture.width() << 'x' << picture.height() << Qt::endl;
}

bool Tour::run()
{
    MainWindow* main = m_parts.main;
    if (m_options.minimumSize)
        main->resize(main->minimumSize().expandedTo(main->minimumSizeHint()));
    wait(300);
    shot(main, QStringLiteral("main_disconnected"));

    // The same action connects and disconnects; dialogs() and replay() trigger it again to
    // disconnect.
    find<QAction>(main, "mnuDeviceConnect")->trigger();
    if (!waitFor([main] { return main->link().connected(); }, 5000)) {
        fail(QStringLiteral("connecting to the simulated System"));
        return false;
    }
    // The settings are read after the connect; the Settings command waits for them.
    waitFor([main] { return find<QAction>(main, "mnuDeviceSettings")->isEnabled(); }, 10000);

    // Each step leaves the combo boxes where it wants them, and the order matters: dialogs() ends
    // disconnected, and replay() connects to its own file after that.
    views();
    cursors();
    histogramCharts();
    drift();
    properties();
    settings();
    dialogs();
    replay();
    log() << m_shots << " pictures in " << m_options.out.absolutePath() << Qt::endl;
    return m_ok;
}

// 3D is pictured only for the first kind, so it gives one picture; Text, Y/t and Histogram give
// three each. Each Histogram picture also gets an "_info" twin, for 13 pictures in all.
void Tour::views()
{
    MainWindow* main = m_parts.main;
    auto* kinds = find<QComboBox>(main, "cboDisplayData");
    auto* views = find<QComboBox>(main, "cboDisplayView");
    QAction* info = find<QAction>(main, "mnuDispInfo");
    const struct {
        View view;
        const char* name;
    } shown[] = {{Text, "text"}, {Yt, "yt"}, {Histogram, "histogram"}, {View3D, "3d"}};
    for (const auto& v : shown) {
        const int kindCount = v.view == View3D ? 1 : 3;
        for (int k = 0; k < kindCount; ++k) {
            // The kind is chosen before the view. A name looks like main_histogram_length.
            kinds->setCurrentIndex(k);
            views->setCurrentIndex(v.view);
            const QString name = QStringLiteral("main_%1_%2").arg(QString::fromLatin1(v.name),
                                                                  QString::fromLatin1(kKindNames[k]));
            wait(m_options.settleMs);
            shot(main, name);
            if (v.view == Histogram) {
                // Info is switched on only if it is off. The trigger after the second picture
                // toggles it off again for the next pass.
                if (!info->isChecked())
                    info->trigger();
                wait(m_options.settleMs);
                shot(main, name + QStringLiteral("_info"));
                info->trigger();
            }
        }
    }
}

// The main window is pictured once with cursors (angular); the cursors frame is pictured for every
// kind. The last trigger turns the cursors off again.
void Tour::cursors()
{
    MainWindow* main = m_parts.main;
    find<QComboBox>(main, "cboDisplayView")->setCurrentIndex(Yt);
    QAction* command = find<QAction>(main, "mnuDispCursors");
    if (!command->isChecked())
        command->trigger();
    for (int k = 0; k < 3; ++k) {
        find<QComboBox>(main, "cboDisplayData")->setCurrentIndex(k);
        wait(m_options.settleMs);
        if (k == 0)
            shot(main, QStringLiteral("main_yt_cursors"));
        shot(main->findChild<QWidget*>(QStringLiteral("frmCursors")),
             QStringLiteral("cursors_") + QString::fromLatin1(kKindNames[k]));
    }
    command->trigger();
}

void Tour::histogramCharts()
{
    MainWindow* main = m_parts.main;
    find<QComboBox>(main, "cboDisplayView")->setCurrentIndex(Histogram);
    // The window is fetched once and reused for every kind. When it is null, the tab lookup after
    // New fails the step and also skips wideHistogram().
    QWidget* window = main->charts().histogramChartsWindow();
    for (int k = 0; k < 3; ++k) {
        find<QComboBox>(main, "cboDisplayData")->setCurrentIndex(k);
        wait(m_options.settleMs);
        // File New in the Histogram view builds a fresh chart set from the data so far into the
        // histogram charts window.
        find<QAction>(main, "mnuFileNew")->trigger();
        auto* tabs = window ? window->findChild<QTabWidget*>(QStringLiteral("SmartTab1")) : nullptr;
        if (tabs == nullptr) {
            fail(QStringLiteral("histogram charts window"));
            return;
        }
        auto* charts = qobject_cast<HistogramChartsWindow*>(window);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // The read-out of the tallest bar, as hovering it shows.
            const HistogramBarsItem* bars = charts ? charts->bars(tab) : nullptr;
            if (bars && !bars->bars().empty())
                charts->showBar(std::max_element(bars->bars().begin(), bars->bars().end(),
                                                 [](const HistogramBar& a, const HistogramBar& b) {
                                                     // max_element keeps the first of equal maxima, so on
                                                     // a tie the earliest tallest bar is the one read
                                                     // out.
                                                     return a.count < b.count;
                                                 })->row);
            // For example, histogramcharts_length_2 for the third tab of the length kind.
            shot(window, QStringLiteral("histogramcharts_%1_%2").arg(QString::fromLatin1(kKindNames[k])).arg(tab));
        }
        window->hide();
    }
    wideHistogram(window);
}

void Tour::wideHistogram(QWidget* window)
{
    // The widest chart the window draws: one row per value over 30,000 values,
    // far more than it has pixel columns.
    auto* charts = qobject_cast<HistogramChartsWindow*>(window);
    if (charts == nullptr)
        return;
    // Each remainder lies in 0..9999, so a sum spans 0..29997. For i=1: 7919 + 4729 + 9709 =
    // 22357.
    std::vector<qint32> samples;
    for (qint64 i = 0; i < 10000; ++i) {
        // A bell of sums of three scattered steps, from 0 to 29,997, and the two ends.
        samples.push_back(static_cast<qint32>((i * 7919) % 10000 + (i * 104729) % 10000 + (i * 1299709) % 10000));
    }
    // The two ends stretch the range to 0..29999, 30,000 possible values over 10,002 samples.
    samples.push_back(0);
    samples.push_back(29999);
    std::sort(samples.begin(), samples.end());
    // Only the first trace gets a histogram and is marked valid; the other entries stay
    // value-initialised. The count 1 and the 10,002 samples go to newFromNoise.
    std::array<NoiseHistogram, kTraceCount> histograms{};
    histograms[0] = buildNoiseHistogram(samples);
    histograms[0].HistogramValid = true;
    charts->newFromNoise(histograms, 1, static_cast<int>(samples.size()), QStringLiteral("tour"));
    shot(charts, QStringLiteral("histogramcharts_wide"));
    charts->hide();
}

void Tour::drift()
{
    MainWindow* main = m_parts.main;
    // The window may be null; shot() then records a failure, and the hides check for it.
    QWidget* window = main->charts().driftChartsWindow();
    // An empty chart set first: the window as it is before any measurement.
    shot(window, QStringLiteral("driftcharts_empty"));
    if (window)
        window->hide();

    QAction* startStop = find<QAction>(main, "mnuDispDriftMeasStartStop");
    // A set built before the first slot closed: charts without points.
    find<QComboBox>(main, "cboDisplayData")->setCurrentIndex(0);
    find<QComboBox>(main, "cboDisplayView")->setCurrentIndex(Drift);
    // Measurement starts and New follows at once, before a slot can close. The second trigger
    // stops it again.
    startStop->trigger();
    find<QAction>(main, "mnuFileNew")->trigger();
    shot(window, QStringLiteral("driftcharts_nodata"));
    if (window)
        window->hide();
    startStop->trigger();

    for (int k = 0; k < 3; ++k) {
        find<QComboBox>(main, "cboDisplayData")->setCurrentIndex(k);
        find<QComboBox>(main, "cboDisplayView")->setCurrentIndex(Drift);
        wait(300);
        if (k == 0)
            shot(main, QStringLiteral("main_drift_idle"));
        startStop->trigger();
        // A few slots of one second each.
        wait(std::max(4000, 3 * m_options.settleMs));
        shot(main, QStringLiteral("main_drift_") + QString::fromLatin1(kKindNames[k]));
        find<QAction>(main, "mnuFileNew")->trigger();
        shot(window, QStringLiteral("driftcharts_") + QString::fromLatin1(kKindNames[k]));
        if (window)
            window->hide();
        // Stops the measurement only if it is still running, so the next kind starts from idle.
        if (startStop->isChecked())
            startStop->trigger();
    }
    // Leaves the kind at angular for the steps that follow.
    find<QComboBox>(main, "cboDisplayData")->setCurrentIndex(0);
}

void Tour::properties()
{
    MainWindow* main = m_parts.main;
    find<QAction>(main, "mnuOptionsProperties")->trigger();
    auto* window = main->findChild<QWidget*>(QStringLiteral("frmProperties"));
    auto* tabs = window ? window->findChild<QTabWidget*>(QStringLiteral("SmartTab1")) : nullptr;
    if (tabs == nullptr) {
        fail(QStringLiteral("properties window"));
        return;
    }
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // The tab text becomes the file name: lower case, with spaces and slashes removed, so "Y/t
        // View" turns into properties_ytview.
        QString name = tabs->tabText(tab).toLower().remove(QLatin1Char(' ')).remove(QLatin1Char('/'));
        shot(window, QStringLiteral("properties_") + name);
    }
    window->hide();
}

void Tour::settings()
{
    MainWindow* main = m_parts.main;
    QAction* command = find<QAction>(main, "mnuDeviceSettings");
    // run() waited for this action to become enabled but did not act on the result; the failure is
    // recorded here.
    if (!command->isEnabled()) {
        fail(QStringLiteral("the settings were not read"));
        return;
    }
    command->trigger();
    auto* window = main->findChild<SettingsWindow*>(QStringLiteral("frmSettings"));
    auto* tabs = window ? window->findChild<QTabWidget*>(QStringLiteral("SmartTab1")) : nullptr;
    if (tabs == nullptr) {
        fail(QStringLiteral("settings window"));
        return;
    }
    tabs->setCurrentIndex(0);
    shot(window, QStringLiteral("settings_channel1"));
    // The last tab is taken as the System tab, and its grid is the one searched for the items
    // below.
    tabs->setCurrentIndex(tabs->count() - 1);
    shot(window, QStringLiteral("settings_system"));
    PropertyGrid* generic = window->grid(tabs->count() - 1);
    // Scrolls the grid so that item is in view, then selects a second item for the information
    // picture.
    generic->EnsureVisible(QStringLiteral("Display Board Revision"));
    generic->selectItem(QStringLiteral("Preamplifier Supply Voltage +5V"));
    shot(window, QStringLiteral("settings_system_information"));

    // The status window opens from the "System Status" item's button.
    generic->pressButton(QStringLiteral("System Status"));
    auto* status = window->findChild<QWidget*>(QStringLiteral("frmSettingsStatusInfo"));
    auto* statusTabs = status ? status->findChild<QTabWidget*>(QStringLiteral("tabStatusInfo")) : nullptr;
    if (statusTabs == nullptr) {
        fail(QStringLiteral("status information window"));
    } else {
        for (int tab = 0; tab < statusTabs->count(); ++tab) {
            statusTabs->setCurrentIndex(tab);
            shot(status, QStringLiteral("status_%1").arg(tab));
        }
        status->hide();
    }

    // The tuning window is modal in the program; here it is only shown, so
    // that the tour can go on while the simulated System tunes.
    AutoTuneWindow* tuning = main->deviceSettings().tuningWindow();
    if (tuning == nullptr) {
        fail(QStringLiteral("automatic tuning window"));
        return;
    }
    // Resets the tuning state to idle unless a tuning is running, so the first picture shows it
    // idle.
    tuning->tuning().setIdleUnlessRunning();
    tuning->show();
    shot(tuning, QStringLiteral("tuning_idle"));
    find<QAction>(tuning, "Start")->trigger();
    wait(300);
    shot(tuning, QStringLiteral("tuning_waiting"));
    // The start is given 5 s and the end 10 s. The window is hidden whether or not the tuning
    // finished.
    if (waitFor([tuning] { return tuning->tuning().tuningRuns(); }, 5000))
        shot(tuning, QStringLiteral("tuning_running"));
    else
        fail(QStringLiteral("the simulated System did not start tuning"));
    waitFor([tuning] { return !tuning->tuning().tuningRuns(); }, 10000);
    tuning->hide();
    window->hide();
}

void Tour::dialogs()
{
    MainWindow* main = m_parts.main;
    // The dialogs live on the stack and are destroyed when the step ends; non-modal showing keeps
    // shot() from blocking.
    InfoWindow info(main);
    info.setModal(false);
    shot(&info, QStringLiteral("info"));
    info.hide();

    InputDialog input(main);
    input.setWindowTitle(QStringLiteral("ZL604Tools - Histogram Charts (Angular Data (Horizontal))"));
    input.setTitle(QStringLiteral("Please enter the new title of the Chart:"));
    input.setText(QStringLiteral("Noise Distribution, based on  200 Readings"));
    shot(&input, QStringLiteral("input"));
    input.hide();

    // The firmware upload: the password first, then the uploader, which needs
    // the System free.
    find<QAction>(main, "mnuDeviceConnect")->trigger();
    waitFor([main] { return !main->link().connected(); }, 5000);
    if (m_parts.password) {
        AdminPasswordDialog password(*m_parts.password, *m_parts.prompter, main);
        shot(&password, QStringLiteral("password"));
        password.hide();
    }
    // Built on the heap with WA_DeleteOnClose, so close() deletes it. It talks to the simulated
    // System directly, not through the router.
    auto* uploader = new FirmwareUploader(*m_parts.bus, *m_parts.prompter, *m_parts.clock, main);
    uploader->setAttribute(Qt::WA_DeleteOnClose);
    uploader->show();
    wait(500);
    shot(uploader, QStringLiteral("uploader"));
    uploader->close();
}

// A capture file replayed as a System: offered through File, connected, its
// Channels 1 and 2 shown in the Text and Y/t views while it plays.
void Tour::replay()
{
    MainWindow* main = m_parts.main;
    // Without a place to set the next file name, the replay step is skipped silently.
    if (!m_parts.nextOpenFile)
        return;
    const QString name = m_options.out.filePath(QStringLiteral("replay.dat"));
    {
        CaptureProperties columns;
        columns.CaptureVL = columns.CaptureVA = columns.CaptureSE = columns.CapturePN = 1;
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            fail(QStringLiteral("cannot write ") + name);
            return;
        }
        CaptureWriter writer(file, captureSettingsFrom(columns));
        writer.writeHeader(QStringLiteral("ZL604Tools"), QDateTime::currentDateTime());
        // A minute at 100 readings a second, slow swings on both angles.
        for (int i = 0; i < 6000; ++i) {
            for (int c = 0; c < 2; ++c) {
                MeasurementRecord r;
                r.Channel = static_cast<qint16>(c);
                r.AngularDataA = static_cast<float>(45.0 + 10.0 * std::sin(i / (50.0 + 20.0 * c)));
                r.AngularDataB = static_cast<float>(90.0 + 5.0 * std::cos(i / 80.0));
                r.TimeStamp = 10000 * i;
                writer.captureRecord(r);
            }
        }
        if (!writer.flush()) {
            fail(QStringLiteral("cannot write ") + name);
            return;
        }
    }
    *m_parts.nextOpenFile = name;
    find<QAction>(main, "mnuFileReplay")->trigger();
    find<QAction>(main, "mnuDeviceConnect")->trigger();
    if (!waitFor([main] { return main->link().connected(); }, 5000)) {
        fail(QStringLiteral("connecting to the replayed file"));
        return;
    }
    auto* kinds = find<QComboBox>(main, "cboDisplayData");
    auto* views = find<QComboBox>(main, "cboDisplayView");
    kinds->setCurrentIndex(0);
    views->setCurrentIndex(Text);
    // Minima, maxima and counters run on from the System before until reset.
    find<QAction>(main, "mnuDispReset")->trigger();
    wait(m_options.settleMs);
    shot(main, QStringLiteral("main_replay_text"));
    views->setCurrentIndex(Yt);
    wait(m_options.settleMs);
    shot(main, QStringLiteral("main_replay_yt"));
    // Disconnects at the end, so the tour finishes with no System connected.
    find<QAction>(main, "mnuDeviceConnect")->trigger();
    waitFor([main] { return !main->link().connected(); }, 5000);
}

} // namespace zl604::tour
