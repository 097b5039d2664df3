/*
 * Builds the main window from its injected dependencies, wires the device link's signals to the
 * packet intake and the status labels, and runs the start-up and shutdown sequences. The
 * constructor makes the link controller first and then runs the build steps in a fixed order,
 * because later steps use widgets and controllers made by earlier ones. load() restores the frame
 * geometry, which is stored in twips, and the view state, then starts the timers. closeEvent stops
 * the timers and running work, saves the state and disconnects. The show and hide handlers keep
 * the intake's visibility switch current.
 */
#include "app/mainwindow.h"

#include "charts/gui/chartscontroller.h"
#include "core/configstore.h"
#include "core/gui/lineinput.h"
#include "core/gui/prompter.h"
#include "core/mainwindowconfig.h"
#include "core/numberforms.h"
#include "core/tickclock.h"
#include "core/versioninfo.h"
#include "link/gui/linkcontroller.h"
#include "link/zl604comm.h"
#include "processing/gui/driftcontroller.h"
#include "processing/gui/runningworkquestions.h"
#include "properties/displayproperties.h"
#include "properties/propertystore.h"
#include "views/gui/imageexportcommand.h"
#include "views/gui/noiseview.h"
#include "views/gui/textview.h"
#include "views/gui/view3d.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace zl604 {

namespace {
// Default outer size in pixels; load() converts it to twips for the store's default.
constexpr int kDefaultWidthPx = 800;
constexpr int kDefaultHeightPx = 454;

// Twips are 1440 per inch, so the result is 1440 divided by the logical DPI of the window's
// screen, or of the primary screen. With no screen or a non-positive DPI it uses 96. For example,
// 96 DPI gives 15 twips per pixel and 120 DPI gives 12.
double twipsPerPixel(const QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

// Uses the screen's available area, which leaves out taskbars. With no screen at all it falls back
// to a fixed rectangle.
QRect availableScreen(const QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}
} // namespace

// The properties and clock pointers are dereferenced here, so they must be set before
// construction.
MainWindow::MainWindow(const MainWindowDeps& deps, QWidget* parent)
    : QMainWindow(parent), m_deps(deps), m_intake(*deps.properties, *deps.clock)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(versionInfo().productName);
    m_link = new LinkController(*m_deps.comm, *m_deps.prompter, m_intake, *this);
    buildMenus();
    buildToolbar();
    buildDisplayAreas();
    buildStatusBar();
    buildPlotTools();
    buildDrift();
    buildCapture();
    buildCharts();
    buildSettings();
    buildReplay();
    buildExport();
    buildRangeCommands();
    buildFirmwareUpload();
    // Needs m_capture and m_drift, so it must come after buildCapture and buildDrift.
    m_runningWork = std::make_unique<RunningWorkQuestions>(*m_capture, *m_drift, *m_deps.prompter, *this);
    apply3DAvailability(m_available3D);

    // Each notification hands the comm to the intake and ignores the count it carries.
    connect(m_deps.comm, &KvxZL604Comm::PacketsReceived, this, [this](int) { m_intake.receivePackets(*m_deps.comm); });
    connect(m_deps.comm, &KvxZL604Comm::ConnectionChanged, this, [this](long state) { onConnectionChanged(state); });
    // Stays on the label until the next connect or disconnect replaces it.
    connect(m_deps.comm, &KvxZL604Comm::CommunicationError, this,
            [this](long source, long number) { m_lblStatusConnection->setText(communicationErrorText(source, number)); });
    connect(m_link, &LinkController::devicesChanged, this, &MainWindow::showDevices);
    connect(m_deps.comm, &KvxZL604Comm::RecordsDropped, this,
            [this](qint64 total) { m_lblStatusConnection->setText(droppedRecordsText(total)); });

    // Started only at the end of load() and stopped first in closeEvent.
    m_tmrRxStatus = new QTimer(this);
    m_tmrRxStatus->setObjectName(QStringLiteral("tmrRxStatus"));
    m_tmrRxStatus->setInterval(100);
    connect(m_tmrRxStatus, &QTimer::timeout, this, &MainWindow::statusTick);
}

MainWindow::~MainWindow() = default;

// Index 4 of the view entries is switched. The list item is removed instead of disabled, and the
// count check stops a second removal. The blocker keeps a change of current item from reaching the
// view-mode handler.
void MainWindow::apply3DAvailability(bool available)
{
    m_available3D = available;
    m_mnuDispViewItems[4]->setEnabled(available);
    if (!available && m_cboDisplayView->count() > 4) {
        const QSignalBlocker block(m_cboDisplayView);
        m_cboDisplayView->removeItem(4);
    }
}

void MainWindow::load()
{
    // If the 3D start fails, the user is told and 3D is withdrawn before m_view.load, so the
    // stored view state is loaded without it.
    if (m_available3D && !m_areas->view3D()->init3D()) {
        m_deps.prompter->ask(this, exclamation(versionInfo().productName,
                                               QStringLiteral("DirectX Error: \n"
                                                              "Initializing the DirectDraw and Direct3D objects "
                                                              "failed.\nThe display mode '3D View' is therefore not "
                                                              "available.")));
        apply3DAvailability(false);
    }
    SettingsStore& store = *m_deps.store;
    const double tpp = twipsPerPixel(this);

    // Size first (stored outer size, default 800 x 454 pixels), then the position,
    // whose default centres the window at that size. Both are the frame's.
    const WindowSize size = loadWindowSize(store, WindowSize{static_cast<float>(kDefaultHeightPx * tpp),
                                                             static_cast<float>(kDefaultWidthPx * tpp)});
    // Converted back to pixels and kept at a minimum of 200 × 150.
    const QSize outerSize(qMax(200, qRound(size.width / tpp)), qMax(150, qRound(size.height / tpp)));
    const QRect screen = availableScreen(this);
    // With a screen 1920 pixels wide at left 0 and an 800-pixel window, the left edge is (1920 −
    // 800) / 2 = 560 pixels, stored as 8400 twips.
    const WindowPosition centred{
        static_cast<float>((screen.left() + (screen.width() - outerSize.width()) / 2) * tpp),
        static_cast<float>((screen.top() + (screen.height() - outerSize.height()) / 2) * tpp)};
    const WindowPosition pos = loadWindowPosition(store, centred);
    setOuterGeometry(QRect(QPoint(qRound(pos.left / tpp), qRound(pos.top / tpp)), outerSize));

    const MainWindowConfig config = loadMainWindowConfig(store, size, pos);
    m_view.load(config, m_available3D);
    const int drift = config.DriftMeasDuration;
    // A stored drift index outside the list's range falls back to 0.
    m_drift->setIntervalIndex(drift >= 0 && drift < m_cboDriftMeasDuration->count() ? drift : 0);
    {
        // The blockers keep the restored selections from running the choose handlers. The lists
        // array must follow the index order of m_cboRefreshRate.
        const QSignalBlocker b1(m_cboRefreshRate[0]), b2(m_cboRefreshRate[1]), b3(m_cboRefreshRate[2]),
            b4(m_cboRefreshRate[3]), b5(m_cboDriftMeasDuration), b6(m_cboNoiseAnalysisCh);
        const RefreshList lists[] = {RefreshList::Text, RefreshList::PlotYt, RefreshList::Histogram,
                                     RefreshList::View3D};
        for (int i = 0; i < 4; ++i)
            m_cboRefreshRate[i]->setCurrentIndex(m_view.refreshIndex(lists[i]));
        m_cboDriftMeasDuration->setCurrentIndex(m_drift->intervalIndex());
        m_cboNoiseAnalysisCh->setCurrentIndex(m_view.noiseChannel());
    }
    // With the blockers gone, the noise channel is applied to the view and the menu directly,
    // because the handlers did not run.
    m_areas->noiseView()->setChannel(m_view.noiseChannel());
    checkNoiseChannelItem(m_view.noiseChannel());
    followDataKind();
    SwitchView();

    InitializeMinMax();
    showCaptureStatus();
    RefreshProperties();
    m_link->SearchSystems(false);
    // One tick now, so the status shows before the first 100 ms timeout.
    statusTick();
    m_tmrRxStatus->start();
    m_tmrYtAutoScale->start();
}

void MainWindow::RefreshProperties()
{
    m_areas->applyProperties();
    UpdateCursorWindowValues();
    showAutoRangeAll();
}

void MainWindow::InitializeMinMax()
{
    m_areas->textView()->resetValues();
    m_areas->noiseView()->resetAxisLabels();
    m_intake.resetTextMinMax();
    m_link->resetCounters();
    m_lblStatusRxPackets->setText(QStringLiteral("0, 0, 0"));
    // The drift measurement is reset only while the drift view is shown.
    if (m_view.viewMode() == ViewMode::PlotDrift)
        m_drift->reset();
    UpdateCursorWindowValues();
}

// ---- closing ---------------------------------------------------------------

bool MainWindow::confirmClose() { return m_runningWork->confirm(RunningWorkQuestions::Ending::Exit); }

void MainWindow::onExit()
{
    if (!confirmClose())
        return;
    // Marks the close as confirmed so that closeEvent does not ask again.
    m_closeConfirmed = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The question is asked only for a close the user started that onExit has not already
    // confirmed. The charts are asked to close only after that passes. On any refusal the flag is
    // cleared, so the next close asks again.
    if ((!m_closeConfirmed && event->spontaneous() && !confirmClose()) || !m_charts->closeAll()) {
        m_closeConfirmed = false;
        event->ignore();
        return;
    }
    // The timers stop first so that no tick runs during shutdown. Capture and drift stop before
    // the state is saved, and the disconnect comes last.
    m_tmrRxStatus->stop();
    m_tmrYtAutoScale->stop();
    stopCapture();
    m_drift->stop();
    saveState();
    if (m_link->connected())
        (void)m_link->DisconnectSystem();
    event->accept();
}

void MainWindow::saveState()
{
    SettingsStore& store = *m_deps.store;
    const double tpp = twipsPerPixel(this);
    // The normal window's frame, also when the window is minimised or maximised.
    const QRect outer = normalOuterGeometry();
    MainWindowConfig config;
    // Pixels are converted to twips, for example 800 × 15 = 12000.
    config.WindowHeigth = static_cast<float>(outer.height() * tpp);
    config.WindowWidth = static_cast<float>(outer.width() * tpp);
    config.WindowLeft = static_cast<float>(outer.left() * tpp);
    config.WindowTop = static_cast<float>(outer.top() * tpp);
    m_view.store(config);
    config.DriftMeasDuration = static_cast<qint16>(m_drift->intervalIndex());
    saveMainWindowConfig(store, config);
    saveDisplayProperties(store, *m_deps.properties);
    // What the session set would be lost without a word: the user may make
    // room or fix the folder and try again, or close without saving.
    while (!store.flush()) {
        const PromptRequest question =
            yesNoQuestion(versionInfo().productName,
                          storeNotWrittenText(store.fileName()) + QStringLiteral("\n\nDo you want to try again?"),
                          PromptIcon::Exclamation);
        if (m_deps.prompter->ask(this, question) != PromptAnswer::Yes)
            break;
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_intake.switches().mainWindowVisible = true;
    followFrame();
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Minimising keeps the window "visible" for the intake; only a real hide
    // (firmware upload) stops the processing.
    m_intake.switches().mainWindowVisible = !isHidden();
}

} // namespace zl604
