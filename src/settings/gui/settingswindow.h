#pragma once
// frmSettings: a view of the System's device settings (DeviceSettings) in nine
// property-grid pages (prpList_0..7 for Channel 1 to 8, prpList_8 for the
// generic settings). Every accepted edit is sent at once; reads, recalls from
// and stores to the System's memories come from the System menu. While a
// request is outstanding the controls stay disabled, and tmrTimeout gives up
// after five seconds of the window being shown. Closing the window only hides it.

#include "core/gui/prompter.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

namespace zl604 {

class DeviceSettings;
class PropertyGrid;

class SettingsWindow final : public QMainWindow {
    Q_OBJECT
public:
    // The settings must outlive the window.
    SettingsWindow(DeviceSettings& settings, Prompter& prompter, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    [[nodiscard]] DeviceSettings& settings() const { return m_settings; }
    [[nodiscard]] PropertyGrid* grid(int page) const { return m_grids.at(static_cast<std::size_t>(page)); }
    [[nodiscard]] QMenu* fileMenu() const { return m_mnuFile; }
    // Places commands (such as the setup-file commands) at the top of the File menu.
    void insertFileCommands(const QList<QAction*>& actions);

    // One tick of tmrTimeout (100 ms): the outstanding request's time runs while
    // the window is shown; a request given up is reported.
    void TimeoutTick();

signals:
    // The "&Automatic Tuning..." command.
    void autoTuningRequested();
    // The button of "System Status" (tab 0) or "Preamplifier Status" (tab 1).
    void statusInformationRequested(int tab);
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
    void showSystemName(const QString& name);
    void applyControls();

    // editing and the model's changes (settingswindow_edit.cpp)
    void onEditBegins(int page, const QString& caption);
    void onEditEnds();
    void onValueChanged(int page, const QString& caption, const QString& text);
    void onButtonPressed(const QString& caption);
    void showPage(int page);
    void showLock(bool locked);

    DeviceSettings& m_settings;
    Prompter& m_prompter;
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
