#pragma once
// The device settings of the connected System and their windows. The settings
// (pages, outstanding request) and the automatic tuning live here from the
// start, filled by the System's answers; the settings window, its setup-file
// commands, the tuning window and the status window are made when first shown.
//
// The main window tells it of connects and disconnects and opens the settings
// window with its Settings command; a tuning the System reports brings the
// windows into view by itself.

#include "core/gui/ondemand.h"
#include "settings/autotuning.h"
#include "settings/devicesettings.h"

#include <QObject>

class QWidget;

namespace zl604 {

class AutoTuneWindow;
class KvxZL604Comm;
class Prompter;
class SettingsWindow;
class StatusInfoWindow;

class SettingsController final : public QObject {
    Q_OBJECT
public:
    // `owner`: the window the settings window belongs to; `startFolder`: where
    // the setup-file dialogs start before a file was used.
    SettingsController(KvxZL604Comm& comm, Prompter& prompter, QString startFolder, QWidget& owner);
    ~SettingsController() override;

    [[nodiscard]] DeviceSettings& settings() { return m_settings; }
    [[nodiscard]] AutoTuning& tuning() { return m_tuning; }

    // A System was connected: every setting is read.
    void systemConnected(const QString& name);
    // The connection ended: a running tuning ends with it, the windows close.
    void systemDisconnected();
    // The Settings command.
    void showSettings();

    // The windows, made on first use.
    [[nodiscard]] SettingsWindow* settingsWindow();
    [[nodiscard]] AutoTuneWindow* tuningWindow();
    [[nodiscard]] StatusInfoWindow* statusWindow();

private:
    SettingsWindow* makeSettingsWindow();
    void openTuning();
    void showStatusInformation(int tab);
    void onAutoTuneStatus(long channel, long state);

    Prompter& m_prompter;
    QString m_startFolder;
    QWidget& m_owner;
    DeviceSettings m_settings;
    AutoTuning m_tuning;
    OnDemand<SettingsWindow> m_settingsWindow;
    OnDemand<AutoTuneWindow> m_tuningWindow;
    OnDemand<StatusInfoWindow> m_statusWindow;
};

} // namespace zl604
