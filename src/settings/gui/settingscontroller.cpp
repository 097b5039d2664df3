#include "settings/gui/settingscontroller.h"

#include "link/zl604comm.h"
#include "settings/gui/autotunewindow.h"
#include "settings/gui/settingswindow.h"
#include "settings/gui/setupfilecommands.h"
#include "settings/gui/statusinfowindow.h"
#include "settings/parametertable.h"

#include <utility>

namespace zl604 {

SettingsController::SettingsController(KvxZL604Comm& comm, Prompter& prompter, QString startFolder, QWidget& owner)
    : QObject(&owner),
      m_prompter(prompter),
      m_startFolder(std::move(startFolder)),
      m_owner(owner),
      m_settings(comm),
      m_tuning(comm),
      m_settingsWindow([this] { return makeSettingsWindow(); }),
      m_tuningWindow([this] { return new AutoTuneWindow(m_tuning, settingsWindow()); }),
      m_statusWindow([this] { return new StatusInfoWindow(settingsWindow()); })
{
    // After the tuning has taken the status in: the windows follow it.
    connect(&comm, &KvxZL604Comm::AutoTuneStatus, this, &SettingsController::onAutoTuneStatus);
}

SettingsController::~SettingsController()
{
    // The windows are views of the settings and the tuning: they go first.
    delete m_settingsWindow.made();
}

SettingsWindow* SettingsController::settingsWindow() { return m_settingsWindow.get(); }

AutoTuneWindow* SettingsController::tuningWindow() { return m_tuningWindow.get(); }

StatusInfoWindow* SettingsController::statusWindow() { return m_statusWindow.get(); }

SettingsWindow* SettingsController::makeSettingsWindow()
{
    auto* window = new SettingsWindow(m_settings, m_prompter, &m_owner);
    new SetupFileCommands(*window, m_prompter, m_startFolder);
    connect(window, &SettingsWindow::autoTuningRequested, this, &SettingsController::openTuning);
    // A tuning started on the System itself ends up shown once the settings window is active.
    connect(window, &SettingsWindow::activated, this, [this] {
        if (m_tuning.tuningRuns() && !m_tuningWindow.shown())
            tuningWindow()->exec();
    });
    connect(window, &SettingsWindow::statusInformationRequested, this, &SettingsController::showStatusInformation);
    return window;
}

void SettingsController::systemConnected(const QString& name) { m_settings.systemConnected(name); }

void SettingsController::systemDisconnected()
{
    m_settings.systemDisconnected();
    // A System that is gone reports no end of its tuning; left running, the
    // tuning window would come back after the next connect and never close.
    if (m_tuning.tuningRuns())
        m_tuning.autoTuneFailed();
    if (m_statusWindow.shown())
        m_statusWindow.made()->hide();
    if (m_tuningWindow.shown())
        m_tuningWindow.made()->hide();
}

void SettingsController::showSettings()
{
    SettingsWindow* window = settingsWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

void SettingsController::openTuning()
{
    m_tuning.setIdleUnlessRunning();
    tuningWindow()->exec();
}

void SettingsController::showStatusInformation(int tab)
{
    StatusInfoWindow* window = statusWindow();
    // The item texts, not a 32-bit number: status words use all 32 bits.
    window->RefreshStatusInfo(m_settings.value(kSettingsGenericPage, QStringLiteral("System Status")),
                              m_settings.value(kSettingsGenericPage, QStringLiteral("Preamplifier Status")));
    window->selectTab(tab == 0 ? StatusWord::System : StatusWord::Preamplifier);
    window->show();
    window->raise();
}

void SettingsController::onAutoTuneStatus(long /*channel*/, long state)
{
    if (state < 1 || state > 4)
        return;
    // Bring the running tuning into view.
    if (m_statusWindow.shown())
        m_statusWindow.made()->hide();
    else if (!m_tuningWindow.shown())
        settingsWindow()->show();
}

} // namespace zl604
