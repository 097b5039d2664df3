#pragma once
// frmSettings: the System's device settings in nine property-grid pages
// (prpList_0..7 for Channel 1 to 8, prpList_8 for the generic settings),
// kept in step with the connected System. Every accepted edit is sent at once;
// reads, recalls from and stores to the System's memories come from the
// System menu. One request at a time is outstanding (PendingRequest); the
// controls stay disabled until its answer arrives, and tmrTimeout gives up
// after five seconds.
//
// The main window owns the communication component and receives its events;
// it passes the settings events on to the handlers below. Closing the window
// only hides it.

#include "core/gui/prompter.h"
#include "link/settingsrecords.h"
#include "settings/settingstransfer.h"
#include "settings/settingsvalues.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

namespace zl604 {

class KvxZL604Comm;
class PropertyGrid;

class SettingsWindow final : public QMainWindow {
    Q_OBJECT
public:
    SettingsWindow(KvxZL604Comm& comm, Prompter& prompter, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // Caption: product name + " - Settings of System " + the connected System's name.
    void setSystemName(const QString& name);
    // A System was connected: the caption names it and every setting is read
    // (requestReadAll). The main window's Settings command waits for the
    // read's completion (onSettingsReadComplete).
    void systemConnected(const QString& name);
    // The connection ended: nothing is outstanding any more and the window is hidden.
    void systemDisconnected();

    // ---- the outstanding request ------------------------------------------------------
    [[nodiscard]] qint16 PendingRequest() const { return m_transfer.pendingRequest(); }
    void setPendingRequest(qint16 request) { m_transfer.setPendingRequest(request); }
    [[nodiscard]] qint16 SetupTransferActive() const { return m_transfer.setupTransferActive(); }
    void setSetupTransferActive(qint16 active) { m_transfer.setSetupTransferActive(active); }
    [[nodiscard]] int timeoutCounter() const { return m_transfer.timeoutCounter(); }

    // ---- requests ------------------------------------------------------------------------
    // Sends grid page `page` (0..7) as the settings of Channel page + 1.
    void SettingsChannelWrite(int page);
    // Sends page 8 as the generic settings.
    void SettingsGenericWrite();
    // Reads every setting (the Read Out command's work).
    void SettingsReadAll();
    // The read the main window starts after a connect: the request is recorded
    // and sent; the controls are left as they are (the window is hidden then).
    void requestReadAll();
    // Recall from / store to memory 0..9, or 10 for the factory settings.
    void SettingsLoadFromMemory(long memory);
    void SettingsSaveToMemory(long memory);
    // Sends every page, Channel 1 to 8 and then the generic page, each after
    // the previous one was confirmed (a setup file's values). The pages must
    // hold valid values.
    void sendAllPages();

    // ---- controls ------------------------------------------------------------------------
    void ControlsEnaDis(bool enable);
    void ControlsEnaPartly();
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool lockCriticalSettings() const;

    // ---- pages ----------------------------------------------------------------------------
    [[nodiscard]] PropertyGrid* grid(int page) const { return m_grids.at(static_cast<std::size_t>(page)); }
    // Every item of a page with its shown text, in table order.
    [[nodiscard]] SettingValues pageValues(int page) const;
    // Shows the texts in the items of those captions (unknown captions are skipped).
    void setPageValues(int page, const SettingValues& values);
    // The numeric value of a status item ("System Status", "Preamplifier Status")
    // as a 32-bit word; 0 before the System was read.
    [[nodiscard]] qint32 statusWord(const QString& caption) const;
    [[nodiscard]] QMenu* fileMenu() const { return m_mnuFile; }
    // Places commands (such as the setup-file commands) at the top of the File menu.
    void insertFileCommands(const QList<QAction*>& actions);

    // ---- the System's answers, passed on by the main window ---------------------------------
    void onChannelSettingsReceived(long channel, const ChannelSettingsRecord& settings);
    void onGenericSettingsReceived(const GenericSettingsRecord& settings);
    // True when it completed the outstanding read: then the main window enables
    // its Settings command (while it is visible itself).
    bool onSettingsReadComplete();
    void onSettingsLoadedFromMemory(long value);
    void onSettingsSavedToMemory(long value);
    // The settings part of a CommunicationError (the main window shows the label).
    void onCommunicationError(long source, long number);

    // One tick of tmrTimeout (100 ms).
    void TimeoutTick();

signals:
    // The "&Automatic Tuning..." command.
    void autoTuningRequested();
    // The button of "System Status" (tab 0) or "Preamplifier Status" (tab 1).
    void statusInformationRequested(int tab);
    // A request got no answer: the main window shows this as its connection status.
    void connectionStatusText(const QString& text);
    // The window became the active window (the tuning window reappears while tuning runs).
    void activated();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // building (settingswindow.cpp)
    void buildMenus();
    QMenu* buildMemoryMenu(QMenu* parent, const QString& title, const char* name, const char* userName,
                           const char* factoryName, bool load);
    void buildPages();
    void applyControls();

    // editing and answers (settingswindow_transfer.cpp)
    void onEditBegins(int page, const QString& caption);
    void onEditEnds(int page, const QString& caption);
    void onValueChanged(int page, const QString& caption, const QString& text);
    void onButtonPressed(const QString& caption);
    void onLockCriticalSettings();
    void sendPage(int page);
    void apply(const TransferStep& step);

    KvxZL604Comm& m_comm;
    Prompter& m_prompter;
    SettingsTransfer m_transfer;

    enum class Controls { Enabled, Disabled, Partly };
    Controls m_controls = Controls::Enabled;
    bool m_busy = false;      // the pointer shows the hourglass
    bool m_editing = false;   // an item's edit has begun and not ended

    QTabWidget* m_tabs = nullptr;
    std::array<PropertyGrid*, 9> m_grids{};
    QMenu* m_mnuFile = nullptr;
    QAction* m_mnuFileLeer1 = nullptr;
    QMenu* m_mnuDevice = nullptr;
    QMenu* m_mnuOptions = nullptr;
    QMenu* m_mnuDeviceSetup = nullptr;
    QAction* m_mnuDeviceAutoTuning = nullptr;
    QAction* m_mnuOptionsLockCriticalSettings = nullptr;
    QTimer* m_tmrTimeout = nullptr;
};

} // namespace zl604
