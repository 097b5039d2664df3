// frmMain's part of the device settings: the settings window is loaded hidden,
// reads all settings after a connect, and gets the System's settings answers.
#include "core/gui/mainwindow.h"

#include "link/zl604comm.h"
#include "settings/gui/settingswindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace zl604 {

void MainWindow::buildSettings()
{
    m_settingsWindow = new SettingsWindow(*m_deps.comm, *m_deps.prompter, this);
    m_settingsWindow->setObjectName(QStringLiteral("frmSettings"));
    connect(m_settingsWindow, &SettingsWindow::connectionStatusText, m_lblStatusConnection, &QLabel::setText);
    for (QAction* a : {m_mnuDeviceSettings, m_tbSettings})
        connect(a, &QAction::triggered, this, [this] {
            m_settingsWindow->show();
            m_settingsWindow->raise();
            m_settingsWindow->activateWindow();
        });
    connect(m_deps.comm, &KvxZL604Comm::SettingsReadComplete, this, [this] {
        if (m_settingsWindow->onSettingsReadComplete() && isVisible()) {
            m_mnuDeviceSettings->setEnabled(true);
            m_tbSettings->setEnabled(true);
        }
    });
    connect(m_deps.comm, &KvxZL604Comm::SettingsLoadedFromMemory, m_settingsWindow,
            &SettingsWindow::onSettingsLoadedFromMemory);
    connect(m_deps.comm, &KvxZL604Comm::SettingsSavedToMemory, m_settingsWindow,
            &SettingsWindow::onSettingsSavedToMemory);
}

void MainWindow::settingsConnected() { m_settingsWindow->systemConnected(m_cboDeviceList->currentText()); }

void MainWindow::settingsDisconnected() { m_settingsWindow->systemDisconnected(); }

void MainWindow::settingsChannelReceived(long channel, const ChannelSettingsRecord& record)
{
    m_settingsWindow->onChannelSettingsReceived(channel, record);
}

void MainWindow::settingsGenericReceived(const GenericSettingsRecord& record)
{
    m_settingsWindow->onGenericSettingsReceived(record);
}

void MainWindow::settingsCommunicationError(long source, long number)
{
    m_settingsWindow->onCommunicationError(source, number);
}

} // namespace zl604
