// frmMain's part of the device settings: the settings are read after a connect,
// and the Settings command opens their window once the read is complete.
#include "app/mainwindow.h"

#include "core/userfolders.h"
#include "link/gui/linkcontroller.h"
#include "settings/gui/settingscontroller.h"

#include <QAction>
#include <QLabel>

namespace zl604 {

void MainWindow::buildSettings()
{
    m_settings = new SettingsController(*m_deps.comm, *m_deps.prompter, userDocumentsFolder(), *this);
    connect(&m_settings->settings(), &DeviceSettings::connectionStatusText, m_lblStatusConnection, &QLabel::setText);
    for (QAction* a : {m_mnuDeviceSettings, m_tbSettings})
        connect(a, &QAction::triggered, m_settings, &SettingsController::showSettings);
    connect(&m_settings->settings(), &DeviceSettings::readCompleted, this, [this] {
        if (isVisible()) {
            m_mnuDeviceSettings->setEnabled(true);
            m_tbSettings->setEnabled(true);
        }
    });
}

void MainWindow::settingsConnected() { m_settings->systemConnected(m_link->chosenDevice()); }

void MainWindow::settingsDisconnected() { m_settings->systemDisconnected(); }

} // namespace zl604
