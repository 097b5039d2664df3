// Building frmMain's menus, toolbar, display areas and status bar.
#include "app/mainwindow.h"

#include "charts/gui/chartscontroller.h"
#include "core/gui/statusimages.h"
#include "link/gui/linkcontroller.h"
#include "processing/refreshrates.h"
#include "views/gui/noiseview.h"
#include "views/gui/view3d.h"
#include "views/viewtable.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace zl604 {

namespace {
// Builds an indexed object name; for example indexed("shpRx", 3) gives "shpRx_3".
QString indexed(const char* name, int index) { return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index); }

// A lamp is a fixed 10 by 14 label whose background is filled from the palette's Window colour,
// which is the colour setLamp changes.
QLabel* makeLamp(const QString& name, QWidget* parent)
{
    auto* lamp = new QLabel(parent);
    lamp->setObjectName(name);
    lamp->setFixedSize(10, 14);
    lamp->setAutoFillBackground(true);
    return lamp;
}
} // namespace

// Each item gets an object name, by which buildRangeCommands, buildReplay and buildPlotTools find
// items with findChild.
QAction* MainWindow::addMenuAction(QMenu* menu, const QString& name, const QString& text, bool checkable)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setCheckable(checkable);
    return action;
}

// The list widens to fit its longest entry.
QComboBox* MainWindow::addList(const QString& name, const QStringList& entries)
{
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->addItems(entries);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

// Several menus and items here are looked up later by object name, so those names must stay as
// they are.
void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_mnuFileNew = addMenuAction(file, QStringLiteral("mnuFileNew"), QStringLiteral("&New Chart"));
    QAction* open = addMenuAction(file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open..."));
    // buildReplay finds this separator by the name mnuFileLeer1 and inserts its replay items
    // before it.
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileLeer1"));
    QAction* exit = addMenuAction(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));
    connect(open, &QAction::triggered, this, [this] { m_charts->openFile(); });
    connect(exit, &QAction::triggered, this, &MainWindow::onExit);

    QMenu* device = menuBar()->addMenu(QStringLiteral("&Device"));
    device->setObjectName(QStringLiteral("mnuDevice"));
    m_mnuDeviceSearchDevices =
        addMenuAction(device, QStringLiteral("mnuDeviceSearchDevices"), QStringLiteral("&Search Systems"));
    m_mnuDeviceConnect = addMenuAction(device, QStringLiteral("mnuDeviceConnect"), QStringLiteral("&Connect"), true);
    device->addSeparator()->setObjectName(QStringLiteral("mnuDeviceLeer1"));
    m_mnuDeviceCaptureData =
        addMenuAction(device, QStringLiteral("mnuDeviceCaptureData"), QStringLiteral("Capture &Data"), true);
    m_mnuDeviceSettings = addMenuAction(device, QStringLiteral("mnuDeviceSettings"), QStringLiteral("S&ettings..."));
    // Search asks the link controller with true, as the toolbar's Search button does.
    connect(m_mnuDeviceSearchDevices, &QAction::triggered, this, [this] { m_link->SearchSystems(true); });
    // The check mark follows the link state only (set by ConnectionChanged).
    connect(m_mnuDeviceConnect, &QAction::triggered, this, [this] {
        // Triggering has already toggled the check; it is reset to the link's state at once, so
        // only onConnectionChanged moves it.
        m_mnuDeviceConnect->setChecked(m_link->connected());
        onConnectCommand();
    });

    QMenu* disp = menuBar()->addMenu(QStringLiteral("D&isplay"));
    disp->setObjectName(QStringLiteral("mnuDisp"));
    m_mnuDispData = disp->addMenu(QStringLiteral("&Data"));
    m_mnuDispData->setObjectName(QStringLiteral("mnuDispData"));
    const char* dataNames[] = {"mnuDispDataAng", "mnuDispDataVectLen", "mnuDispDataVectAng"};
    const QStringList dataTexts = dataKindEntries();
    // Three data kinds, in the order of dataNames and of the cboDisplayData entries.
    for (int k = 0; k < 3; ++k) {
        m_mnuDispDataItems[k] = addMenuAction(m_mnuDispData, QString::fromLatin1(dataNames[k]), dataTexts[k], true);
        connect(m_mnuDispDataItems[k], &QAction::triggered, this, [this, k] {
            // The check is put back to whether this kind is the shown one, then the list is moved;
            // its currentIndexChanged runs onDataKindChosen, while choosing the kind already shown
            // changes no index and leaves the check set.
            m_mnuDispDataItems[k]->setChecked(m_view.dataKind() == k);
            m_cboDisplayData->setCurrentIndex(k);
        });
    }
    QMenu* view = disp->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuDispView"));
    const char* viewNames[] = {"mnuDispViewText", "mnuDispViewYt", "mnuDispViewNoiseAnalysis", "mnuDispViewDrift",
                               "mnuDispView3D"};
    const QStringList viewTexts = viewModeEntries(true);
    // Five view modes; the index is compared with ViewMode's integer value, so the order of
    // viewNames must match ViewMode and the view list.
    for (int m = 0; m < 5; ++m) {
        m_mnuDispViewItems[m] = addMenuAction(view, QString::fromLatin1(viewNames[m]), viewTexts[m], true);
        connect(m_mnuDispViewItems[m], &QAction::triggered, this, [this, m] {
            m_mnuDispViewItems[m]->setChecked(static_cast<int>(m_view.viewMode()) == m);
            m_cboDisplayView->setCurrentIndex(m);
        });
    }
    QMenu* rates = disp->addMenu(QStringLiteral("&Refresh Rate"));
    rates->setObjectName(QStringLiteral("mnuDispRefreshRate"));
    // One checkable item per refresh entry, made without text; each passes its index to
    // onRefreshRateMenu.
    for (int i = 0; i < kRefreshEntryCount; ++i) {
        m_mnuDispRefreshRates[i] = addMenuAction(rates, indexed("mnuDispRefreshRates", i), QString(), true);
        connect(m_mnuDispRefreshRates[i], &QAction::triggered, this, [this, i] { onRefreshRateMenu(i); });
    }
    // The first of two separators kept in m_dispSeparators; buildRangeCommands inserts its items
    // before the second one, ahead of Reset.
    m_dispSeparators << disp->addSeparator();
    m_mnuDispModeY = disp->addMenu(QStringLiteral("&Y Mode"));
    m_mnuDispModeY->setObjectName(QStringLiteral("mnuDispModeY"));
    // The group makes Mean and Min/Max exclusive, with Mean checked at the start.
    auto* modeY = new QActionGroup(this);
    m_mnuDispModeYMean =
        addMenuAction(m_mnuDispModeY, QStringLiteral("mnuDispModeYMean"), QStringLiteral("&Mean"), true);
    m_mnuDispModeYMinMax =
        addMenuAction(m_mnuDispModeY, QStringLiteral("mnuDispModeYMinMax"), QStringLiteral("Min/Ma&x"), true);
    modeY->addAction(m_mnuDispModeYMean);
    modeY->addAction(m_mnuDispModeYMinMax);
    m_mnuDispModeYMean->setChecked(true);
    m_mnuDispOverlayed = addMenuAction(disp, QStringLiteral("mnuDispOverlayed"), QStringLiteral("&Overlayed"), true);
    // The overlay choice is only stored in the intake's switches.
    connect(m_mnuDispOverlayed, &QAction::toggled, this, [this](bool on) { m_intake.switches().ytOverlay = on; });
    m_mnuDispRepresentation = disp->addMenu(QStringLiteral("Re&presentation"));
    m_mnuDispRepresentation->setObjectName(QStringLiteral("mnuDispRepresentation"));
    // Average and Single are exclusive and Single starts checked. Only Average's toggled is
    // connected, which is enough: choosing Single unchecks Average and so sets view3DAverage to
    // false.
    auto* representation = new QActionGroup(this);
    m_mnuDispRepresentationAvg = addMenuAction(m_mnuDispRepresentation, QStringLiteral("mnuDispRepresentationAvg"),
                                               QStringLiteral("&Average Value"), true);
    m_mnuDispRepresentationSgl = addMenuAction(m_mnuDispRepresentation, QStringLiteral("mnuDispRepresentationSgl"),
                                               QStringLiteral("&Single Value"), true);
    representation->addAction(m_mnuDispRepresentationAvg);
    representation->addAction(m_mnuDispRepresentationSgl);
    m_mnuDispRepresentationSgl->setChecked(true);
    connect(m_mnuDispRepresentationAvg, &QAction::toggled, this,
            [this](bool on) { m_intake.switches().view3DAverage = on; });
    m_mnuDispCursors = addMenuAction(disp, QStringLiteral("mnuDispCursors"), QStringLiteral("&Cursors"), true);
    m_mnuDispNoiseAnalizedChannel = disp->addMenu(QStringLiteral("&Analyzed Channel"));
    m_mnuDispNoiseAnalizedChannel->setObjectName(QStringLiteral("mnuDispNoiseAnalizedChannel"));
    const QStringList channels = noiseChannelEntries();
    // One item per Channel for the noise analysis, with the same check-then-select pattern as the
    // data kinds, through cboNoiseAnalysisCh.
    for (int c = 0; c < kChannelCount; ++c) {
        m_mnuDispNoiseAnalizedCh[c] =
            addMenuAction(m_mnuDispNoiseAnalizedChannel, indexed("mnuDispNoiseAnalizedCh", c), channels[c], true);
        connect(m_mnuDispNoiseAnalizedCh[c], &QAction::triggered, this, [this, c] {
            m_mnuDispNoiseAnalizedCh[c]->setChecked(m_cboNoiseAnalysisCh->currentIndex() == c);
            m_cboNoiseAnalysisCh->setCurrentIndex(c);
        });
    }
    m_mnuDispInfo = addMenuAction(disp, QStringLiteral("mnuDispInfo"), QStringLiteral("&Info"), true);
    // Info is both stored in the intake's switches and passed to the noise view at once.
    connect(m_mnuDispInfo, &QAction::toggled, this, [this](bool on) {
        m_intake.switches().noiseInfoShown = on;
        m_areas->noiseView()->setInfoShown(on);
    });
    m_mnuDispDriftMeasStartStop =
        addMenuAction(disp, QStringLiteral("mnuDispDriftMeasStartStop"), QStringLiteral("Drift Measurement &Start/Stop"), true);
    // The second separator, the one the range commands are inserted before.
    m_dispSeparators << disp->addSeparator();
    QAction* reset = addMenuAction(disp, QStringLiteral("mnuDispReset"), QStringLiteral("R&eset"));
    connect(reset, &QAction::triggered, this, &MainWindow::onReset);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    addMenuAction(options, QStringLiteral("mnuOptionsProperties"), QStringLiteral("&Properties..."));
    // Kept as a member: onConnectionChanged disables Firmware Upload while connected, and
    // buildFirmwareUpload connects its trigger.
    m_mnuOptionsFwUpload = addMenuAction(options, QStringLiteral("mnuOptionsFwUpload"), QStringLiteral("&Firmware Upload..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* about = addMenuAction(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About..."));
    // About is only signalled here through aboutRequested.
    connect(about, &QAction::triggered, this, [this] { emit aboutRequested(); });

    // Commands whose windows come with later work stay visibly unavailable.
    for (QAction* a : {m_mnuFileNew, m_mnuDeviceCaptureData, m_mnuDeviceSettings, m_mnuDispCursors,
                       m_mnuDispDriftMeasStartStop,
                       findChild<QAction*>(QStringLiteral("mnuOptionsProperties"))})
        a->setEnabled(false);
}

// Builds two toolbar rows, device then display, with the lists and buttons that the menu items are
// paired with.
void MainWindow::buildToolbar()
{
    // Two rows: the device commands, then the display controls, so that every
    // list keeps its place even at the smallest window width.
    auto makeBar = [this](const QString& name) {
        QToolBar* bar = addToolBar(name);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return bar;
    };
    // Each button's object name and key property get the same string; the Clear button is renamed
    // afterwards, but its key stays "Clear".
    auto key = [](QToolBar* bar, const char* k, const QString& text, bool checkable = false) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(k));
        a->setProperty("key", QString::fromLatin1(k));
        a->setCheckable(checkable);
        return a;
    };
    m_toolbar = makeBar(QStringLiteral("tbrDevice"));
    // Keeps room for 18 characters even while the list is empty.
    m_cboDeviceList = addList(QStringLiteral("cboDeviceList"), {});
    m_cboDeviceList->setMinimumContentsLength(18);
    m_toolbar->addWidget(m_cboDeviceList);
    m_tbGetDevices = key(m_toolbar, "USB_GetDevices", QStringLiteral("Search"));
    // Checkable, so the button's check shows the connection; onConnectCommand and
    // onConnectionChanged keep it in step.
    m_tbConnect = key(m_toolbar, "USB_Connect", QStringLiteral("Connect"), true);
    connect(m_tbGetDevices, &QAction::triggered, this, [this] { m_link->SearchSystems(true); });
    // Every index change of the device list chooses a device in the link controller, which is why
    // showDevices refills the list with signals blocked.
    connect(m_cboDeviceList, &QComboBox::currentIndexChanged, m_link, &LinkController::choose);
    connect(m_tbConnect, &QAction::triggered, this, [this] { onConnectCommand(); });
    m_tbCapture = key(m_toolbar, "CaptureData", QStringLiteral("Capture"), true);
    m_tbSettings = key(m_toolbar, "Settings", QStringLiteral("Settings"));
    m_toolbar->addSeparator();
    QAction* fileOpen = key(m_toolbar, "FileOpen", QStringLiteral("Open"));
    connect(fileOpen, &QAction::triggered, this, [this] { m_charts->openFile(); });
    m_tbProperties = key(m_toolbar, "tbrProperties", QStringLiteral("Properties"));

    // Starts the second row, so the display bar sits below the device bar.
    addToolBarBreak();
    QToolBar* display = makeBar(QStringLiteral("tbrDisplay"));
    m_cboDisplayData = addList(QStringLiteral("cboDisplayData"), dataKindEntries());
    m_available3D = m_deps.available3D;
    m_cboDisplayView = addList(QStringLiteral("cboDisplayView"), viewModeEntries(true));
    display->addWidget(m_cboDisplayData);
    display->addWidget(m_cboDisplayView);
    // Index i pairs a refresh list with its holder slot: 0 Text, 1 Y/t, 2 Histogram, 3 3D.
    const RefreshList lists[] = {RefreshList::Text, RefreshList::PlotYt, RefreshList::Histogram, RefreshList::View3D};
    const ModeList modeLists[] = {ModeList::RefreshText, ModeList::RefreshYt, ModeList::RefreshNoise,
                                  ModeList::Refresh3D};
    for (int i = 0; i < 4; ++i) {
        m_cboRefreshRate[i] = addList(indexed("cboRefreshRate", i), refreshRateEntries(lists[i]));
        // QToolBar shows and hides an added widget through the action addWidget returns; these
        // holders are stored per ModeList for that.
        m_modeListHolders[static_cast<std::size_t>(modeLists[i])] = display->addWidget(m_cboRefreshRate[i]);
    }
    m_cboDriftMeasDuration = addList(QStringLiteral("cboDriftMeasDuration"), driftDurationEntries());
    m_modeListHolders[static_cast<std::size_t>(ModeList::DriftDuration)] = display->addWidget(m_cboDriftMeasDuration);
    m_cboNoiseAnalysisCh = addList(QStringLiteral("cboNoiseAnalysisCh"), noiseChannelEntries());
    m_noiseChannelHolder = display->addWidget(m_cboNoiseAnalysisCh);
    display->addSeparator();
    m_tbMeanMinMax = key(display, "MeanMinMax", QStringLiteral("Min/Max"), true);
    m_tbOverlayed = key(display, "Overlayed", QStringLiteral("Overlayed"), true);
    m_tbCursors = key(display, "tbrCursors", QStringLiteral("Cursors"), true);
    m_tbInfo = key(display, "Info", QStringLiteral("Info"), true);
    m_tbCharts = key(display, "Charts", QStringLiteral("Chart"));
    m_tbStartStop = key(display, "StartStop", QStringLiteral("Start/Stop"), true);
    QAction* clear = key(display, "Clear", QStringLiteral("Reset"));
    // buildRangeCommands finds this button by the name tbrDisplayClear and puts the range buttons
    // before it.
    clear->setObjectName(QStringLiteral("tbrDisplayClear"));
    connect(clear, &QAction::triggered, this, &MainWindow::onReset);
    // Disabled until other code enables them, for example buildPlotTools for Cursors and
    // Properties and onConnectionChanged for Capture and Start/Stop.
    for (QAction* a : {m_tbCapture, m_tbSettings, m_tbCharts, m_tbStartStop, m_tbCursors, m_tbProperties})
        a->setEnabled(false);

    // The buttons and their menu items are one command each: either side
    // keeps the other's check mark in step.
    auto pair = [this](QAction* button, QAction* item) {
        connect(button, &QAction::toggled, item, [item](bool on) {
            if (item->isChecked() != on)
                item->trigger();
        });
        connect(item, &QAction::toggled, button, &QAction::setChecked);
    };
    pair(m_tbOverlayed, m_mnuDispOverlayed);
    pair(m_tbInfo, m_mnuDispInfo);
    pair(m_tbMeanMinMax, m_mnuDispModeYMinMax);
    // In an exclusive group a checked item stays checked when triggered, so unchecking the button
    // cannot uncheck Min/Max by itself; triggering Mean does, and Min/Max's toggled then reaches
    // the button through the pair.
    connect(m_tbMeanMinMax, &QAction::toggled, this, [this](bool minMax) {
        if (!minMax && !m_mnuDispModeYMean->isChecked())
            m_mnuDispModeYMean->trigger();
    });

    // Both lists report every index change, also those made by the menu items.
    connect(m_cboDisplayData, &QComboBox::currentIndexChanged, this, &MainWindow::onDataKindChosen);
    connect(m_cboDisplayView, &QComboBox::currentIndexChanged, this, &MainWindow::onViewModeChosen);
    // The list's entry is the view control's; choosing an entry, also the one
    // that is already selected, resets the view as well.
    for (int i = 0; i < 4; ++i) {
        // currentIndexChanged stores the index in the view control, skipping the -1 a cleared list
        // reports.
        connect(m_cboRefreshRate[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (index >= 0)
                m_view.setRefreshIndex(static_cast<RefreshList>(i), index);
        });
        // activated fires on every user choice, also of the entry already selected, and that is
        // what resets the view.
        connect(m_cboRefreshRate[i], &QComboBox::activated, this,
                [this, i](int index) { onRefreshRateChosen(i, index); });
    }
    // The drift duration reacts only to user choices, not to index changes made by code.
    connect(m_cboDriftMeasDuration, &QComboBox::activated, this, &MainWindow::onDriftDurationChosen);
    // Noise channel changes run on every index change, also those made by the Analyzed Channel
    // items.
    connect(m_cboNoiseAnalysisCh, &QComboBox::currentIndexChanged, this, &MainWindow::onNoiseChannelChosen);
}

void MainWindow::buildDisplayAreas()
{
    // The display areas take the properties, the intake and the prompter; the intake is then given
    // the views it feeds.
    m_areas = new DisplayAreas(*m_deps.properties, m_intake, *m_deps.prompter, this);
    m_intake.setViews(*m_areas);
    // A 3D picture's frame switch is recorded per Channel in the intake's switches.
    connect(m_areas->view3D(), &View3D::frameSwitched, this,
            [this](int channel, bool on) { m_intake.switches().frame3DOn[channel] = on; });
    // The window's minimum size follows from its parts: every view's smallest
    // legible size (the stack takes the largest), the toolbars and the status
    // bar's texts.
    setCentralWidget(m_areas);
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    // The status bar itself carries the name picStatusRxPackets.
    bar->setObjectName(QStringLiteral("picStatusRxPackets"));
    bar->setSizeGripEnabled(true);

    auto* rx = new QWidget(bar);
    rx->setObjectName(QStringLiteral("picStatusRx"));
    auto* rxLayout = new QHBoxLayout(rx);
    rxLayout->setContentsMargins(2, 0, 2, 0);
    rxLayout->setSpacing(2);
    // kChannelCount + 1 lamps: one per Channel, numbered from 1 in the tooltip, and a last one for
    // System Settings; statusTick colours them with the same bounds.
    for (int i = 0; i <= kChannelCount; ++i) {
        m_shpRx[i] = makeLamp(indexed("shpRx", i), rx);
        m_shpRx[i]->setToolTip(i < kChannelCount ? QStringLiteral("Channel %1").arg(i + 1)
                                                 : QStringLiteral("System Settings"));
        rxLayout->addWidget(m_shpRx[i]);
    }
    bar->addWidget(rx);

    m_picStatusSystErr = new QWidget(bar);
    m_picStatusSystErr->setObjectName(QStringLiteral("picStatusSystErr"));
    auto* errLayout = new QHBoxLayout(m_picStatusSystErr);
    errLayout->setContentsMargins(2, 0, 2, 0);
    m_shpSystErr = makeLamp(QStringLiteral("shpSystErr"), m_picStatusSystErr);
    errLayout->addWidget(m_shpSystErr);
    bar->addWidget(m_picStatusSystErr);

    m_picStatusInconsistency = new QWidget(bar);
    m_picStatusInconsistency->setObjectName(QStringLiteral("picStatusInconsistency"));
    auto* incLayout = new QHBoxLayout(m_picStatusInconsistency);
    incLayout->setContentsMargins(2, 0, 2, 0);
    incLayout->setSpacing(2);
    // Two inconsistency lamps, matching the two that statusTick colours.
    for (int i = 0; i < 2; ++i) {
        m_shpInconsistency[i] = makeLamp(indexed("shpInconsistency", i), m_picStatusInconsistency);
        incLayout->addWidget(m_shpInconsistency[i]);
    }
    bar->addWidget(m_picStatusInconsistency);

    // Starts with the disconnected text; onConnectionChanged replaces only texts beginning with
    // "System connected".
    m_lblStatusConnection = new QLabel(QStringLiteral("No System connected"), bar);
    m_lblStatusConnection->setObjectName(QStringLiteral("lblStatusConnection"));
    // Every field is as wide as its text, never narrower: the status bar's
    // minimum width, and so the window's, follows the texts (a count that
    // grows a digit takes its room from the free space beside the connection
    // text, which takes whatever is left).
    bar->addWidget(m_lblStatusConnection, 1);
    // The packet counts start as "0, 0, 0" and stay greyed until onConnectionChanged sees state 1.
    m_lblStatusRxPackets = new QLabel(QStringLiteral("0, 0, 0"), bar);
    m_lblStatusRxPackets->setObjectName(QStringLiteral("lblStatusRxPackets"));
    m_lblStatusRxPackets->setEnabled(false);
    // Permanent widgets sit at the right end, after the stretching connection text.
    bar->addPermanentWidget(m_lblStatusRxPackets);
    m_picStatusCaptureTicker = new QLabel(bar);
    m_picStatusCaptureTicker->setObjectName(QStringLiteral("picStatusCaptureTicker"));
    m_picStatusCaptureTicker->setFixedSize(16, 16);
    bar->addPermanentWidget(m_picStatusCaptureTicker);
    m_lblStatusDataCapture = new QLabel(bar);
    m_lblStatusDataCapture->setObjectName(QStringLiteral("lblStatusDataCapture"));
    m_lblStatusDataCapture->setEnabled(false);
    bar->addPermanentWidget(m_lblStatusDataCapture);
    m_picStatusDriftMeas = new QLabel(bar);
    m_picStatusDriftMeas->setObjectName(QStringLiteral("picStatusDriftMeas"));
    m_picStatusDriftMeas->setFixedSize(16, 16);
    // The drift lamp starts with the idle image and tooltip.
    m_picStatusDriftMeas->setPixmap(statusImage(kStatusIdleImage));
    m_picStatusDriftMeas->setToolTip(QStringLiteral("Drift Measurement Idle"));
    bar->addPermanentWidget(m_picStatusDriftMeas);
}

} // namespace zl604
