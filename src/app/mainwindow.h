#pragma once
// frmMain: menus, the two toolbar rows, the display areas and the status bar,
// wired to the objects that own the program's state and rules: the packet
// intake and the view control (what is shown), the link, drift, capture,
// charts and device-settings controllers, the firmware-upload command. It
// keeps its commands' check marks and enabled states in step with them, the
// status timer, and the windows made on first use (properties, cursors).

#include "core/gui/ondemand.h"
#include "core/gui/prompter.h"
#include "processing/driftmeasurement.h"
#include "processing/packetintake.h"
#include "views/gui/displayareas.h"
#include "views/plotmenu.h"
#include "views/viewcontrol.h"

#include <QMainWindow>
#include <QMargins>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace zl604 {

class KvxZL604Comm;
class DeviceRouter;
class SettingsStore;
class AdminPassword;
class CaptureController;
class ChartsController;
class CursorWindow;
class LineInput;
class DriftController;
class RunningWorkQuestions;
class PlotPopupMenu;
class PropertiesWindow;
class ImageExportCommand;
class SettingsController;
class LinkController;
class TickClock;
struct DisplayProperties;

struct MainWindowDeps {
    KvxZL604Comm* comm = nullptr;
    SettingsStore* store = nullptr;
    DisplayProperties* properties = nullptr;
    Prompter* prompter = nullptr;
    const TickClock* clock = nullptr;
    QString programFolder; // where the shipped files are read (dataFolder()); default: the folder of the program
    LineInput* lineInput = nullptr; // default: the real one-line input dialog
    AdminPassword* adminPassword = nullptr; // the lock of the firmware upload; none: the upload stays locked
    // Offers capture files as replayed Systems; when given, comm is this router.
    // None: the replay commands stay unavailable.
    DeviceRouter* devices = nullptr;
    bool available3D = true;
};

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const MainWindowDeps& deps, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load handler's work: geometry, view state, lists, reset, properties, silent search.
    void load();

    void SwitchView();
    void RefreshProperties();
    void InitializeMinMax();
    void UpdateCursorWindowValues();
    // Connecting at start (--connect): the first System the search found, as the
    // Connect command does it; without one, the search's message that none was found.
    void connectFirstSystem();

    [[nodiscard]] int dataKind() const { return m_view.dataKind(); }
    [[nodiscard]] ViewMode viewMode() const { return m_view.viewMode(); }
    [[nodiscard]] PacketIntake& intake() { return m_intake; }

    // One tick of the link-status timer (normally every 100 ms).
    void statusTick();

    // The other windows, made when first shown.
    [[nodiscard]] PropertiesWindow* propertiesWindow();
    [[nodiscard]] ChartsController& charts() { return *m_charts; }
    [[nodiscard]] DriftController& drift() { return *m_drift; }
    [[nodiscard]] SettingsController& deviceSettings() { return *m_settings; }
    [[nodiscard]] LinkController& link() { return *m_link; }

signals:
    void aboutRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // building (mainwindow_ui.cpp)
    void buildMenus();
    void buildToolbar();
    void buildDisplayAreas();
    void buildStatusBar();
    QAction* addMenuAction(QMenu* menu, const QString& name, const QString& text, bool checkable = false);
    QComboBox* addList(const QString& name, const QStringList& entries);

    // view control (mainwindow_view.cpp)
    void onDataKindChosen(int index);
    void onViewModeChosen(int index);
    void onRefreshRateChosen(int list, int index);
    void onNoiseChannelChosen(int index);
    void checkNoiseChannelItem(int index);
    void onDriftDurationChosen(int index);
    void onRefreshRateMenu(int item);
    void resetCurrentView();
    // The views and the drift measurement take the view control's data kind.
    void followDataKind();
    // The refresh-rate menu shows what the view control says of the shown list.
    void showRefreshMenu();
    void onReset();
    void onExit();

    // firmware upload (mainwindow_firmware.cpp)
    void buildFirmwareUpload();

    // link (mainwindow_link.cpp)
    void onConnectCommand();
    void onConnectionChanged(long state);
    void showDevices();
    void setLamp(QLabel* lamp, quint32 colour);

    void apply3DAvailability(bool available);

    // plot tools (mainwindow_plots.cpp)
    PropertiesWindow* makePropertiesWindow();
    // The properties window, if made, shows the model again.
    void refreshPropertiesWindow();
    void buildPlotTools();
    CursorWindow* makeCursorWindow();
    void onCursorsCommand(bool on);
    void openPlotMenu(int channel, int trace, const QPoint& globalPos);
    void onPlotMenuCommand(PlotMenuCommand command, const PlotMenuTarget& target);
    void pushRangeToEditor(PlotView view, int kind, int channel, int trace);
    void autoScaleTick();

    // drift measurement (mainwindow_drift.cpp)
    void buildDrift();
    void showDriftActive();
    void showDriftProgress(const DriftProgress& progress, bool running);
    void showDriftIcon(bool running, int image);

    // device settings (mainwindow_settings.cpp)
    void buildSettings();
    void settingsConnected();
    void settingsDisconnected();

    // replay of capture files (mainwindow_replay.cpp)
    void buildReplay();
    void onReplayCaptureFile();
    void showReplayColumns();

    // image export and the tab-separated copy (mainwindow_export.cpp)
    void buildExport();
    void onExportImage();
    void onCopy();

    // the all-Channels range commands (mainwindow_ranges.cpp)
    void buildRangeCommands();
    [[nodiscard]] std::optional<PlotView> shownPlotView() const;
    void onAutoRangeAll(bool on);
    void onDefaultRangeAll();
    // The check mark of "Auto Range All Channels" from the shown view's flags.
    void showAutoRangeAll();

    // chart windows (mainwindow_charts.cpp)
    void buildCharts();
    void onFileNew();

    // data capture (mainwindow_capture.cpp)
    void buildCapture();
    [[nodiscard]] bool captureRunning() const;
    void showCaptureState(bool running);
    void showCaptureStatus();
    void captureStatusTick();
    void stopCapture();
    void showCaptureItem(const QString& caption);

    // outer geometry (mainwindow_geometry.cpp)
    void setOuterGeometry(const QRect& outer);
    [[nodiscard]] QRect normalOuterGeometry() const;
    [[nodiscard]] QMargins frameMarginsNow() const;
    void followFrame();

    // closing
    [[nodiscard]] bool confirmClose();
    void saveState();

    MainWindowDeps m_deps;
    PacketIntake m_intake;
    ViewControl m_view{m_intake};  // data kind, display mode, the lists' entries

    bool m_closeConfirmed = false;
    QSize m_pendingOuterSize;  // the stored outer size, until the frame around it is known
    QMargins m_appliedFrame;   // the frame the pending size was last fitted to
    QMargins m_normalFrame;    // the frame of the normal window as last seen

    // menus
    QAction* m_mnuFileNew = nullptr;
    QAction* m_mnuDeviceSearchDevices = nullptr;
    QAction* m_mnuDeviceConnect = nullptr;
    QAction* m_mnuDeviceCaptureData = nullptr;
    QAction* m_mnuDeviceSettings = nullptr;
    QMenu* m_mnuDispData = nullptr;
    std::array<QAction*, 3> m_mnuDispDataItems{};
    std::array<QAction*, 5> m_mnuDispViewItems{};
    std::array<QAction*, 6> m_mnuDispRefreshRates{};
    QMenu* m_mnuDispModeY = nullptr;
    QAction* m_mnuDispModeYMean = nullptr;
    QAction* m_mnuDispModeYMinMax = nullptr;
    QAction* m_mnuDispOverlayed = nullptr;
    QMenu* m_mnuDispRepresentation = nullptr;
    QAction* m_mnuDispRepresentationAvg = nullptr;
    QAction* m_mnuDispRepresentationSgl = nullptr;
    QAction* m_mnuDispCursors = nullptr;
    QMenu* m_mnuDispNoiseAnalizedChannel = nullptr;
    std::array<QAction*, kChannelCount> m_mnuDispNoiseAnalizedCh{};
    QAction* m_mnuDispInfo = nullptr;
    QAction* m_mnuDispDriftMeasStartStop = nullptr;
    QAction* m_mnuOptionsFwUpload = nullptr;
    QList<QAction*> m_dispSeparators;
    QAction* m_mnuFileExportImage = nullptr;
    QAction* m_mnuEditCopyText = nullptr;  // not mnuEditCopy: the chart windows have theirs
    QAction* m_mnuDispAutoRangeAll = nullptr;     // also the toolbar's "AutoRangeAll" button
    QAction* m_mnuDispDefaultRangeAll = nullptr;  // also the toolbar's "DefaultRangeAll" button
    std::unique_ptr<ImageExportCommand> m_imageExport;

    // toolbar
    QToolBar* m_toolbar = nullptr;
    QAction* m_tbConnect = nullptr;
    QAction* m_tbGetDevices = nullptr;
    QAction* m_tbCapture = nullptr;
    QAction* m_tbSettings = nullptr;
    QAction* m_tbCharts = nullptr;
    QAction* m_tbStartStop = nullptr;
    QAction* m_tbMeanMinMax = nullptr;
    QAction* m_tbOverlayed = nullptr;
    QAction* m_tbCursors = nullptr;
    QAction* m_tbInfo = nullptr;
    QAction* m_tbProperties = nullptr;
    QComboBox* m_cboDeviceList = nullptr;
    QComboBox* m_cboDisplayData = nullptr;
    QComboBox* m_cboDisplayView = nullptr;
    std::array<QComboBox*, 4> m_cboRefreshRate{};
    QComboBox* m_cboDriftMeasDuration = nullptr;
    QComboBox* m_cboNoiseAnalysisCh = nullptr;
    std::array<QAction*, 5> m_modeListHolders{};  // the toolbar's holders of the mode lists, by ModeList
    QAction* m_noiseChannelHolder = nullptr;       // the holder of cboNoiseAnalysisCh

    // display areas
    DisplayAreas* m_areas = nullptr;
    bool m_available3D = true;

    // status bar
    std::array<QLabel*, kChannelCount + 1> m_shpRx{};
    QLabel* m_shpSystErr = nullptr;
    std::array<QLabel*, 2> m_shpInconsistency{};
    QWidget* m_picStatusSystErr = nullptr;
    QWidget* m_picStatusInconsistency = nullptr;
    QLabel* m_lblStatusConnection = nullptr;
    QLabel* m_lblStatusRxPackets = nullptr;
    QLabel* m_lblStatusDataCapture = nullptr;
    QLabel* m_picStatusCaptureTicker = nullptr;
    QLabel* m_picStatusDriftMeas = nullptr;

    QTimer* m_tmrRxStatus = nullptr;
    QTimer* m_tmrYtAutoScale = nullptr;
    PlotPopupMenu* m_plotMenu = nullptr;
    bool m_plotMenuFromText = false;
    OnDemand<CursorWindow> m_cursorWindow{[this] { return makeCursorWindow(); }};
    OnDemand<PropertiesWindow> m_propertiesWindow{[this] { return makePropertiesWindow(); }};
    std::unique_ptr<LineInput> m_ownLineInput;

    // The owners of the subsystems' state and rules (children of the window).
    LinkController* m_link = nullptr;          // device list, search, connect, lamps and counters
    DriftController* m_drift = nullptr;        // the drift measurement and its plot
    CaptureController* m_capture = nullptr;    // the capture session and its file
    ChartsController* m_charts = nullptr;      // the chart windows
    SettingsController* m_settings = nullptr;  // device settings, tuning and their windows
    // The questions before the end or a disconnect while a capture or drift measurement runs.
    std::unique_ptr<RunningWorkQuestions> m_runningWork;
};

} // namespace zl604
