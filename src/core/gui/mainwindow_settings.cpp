// frmMain's part of the device settings: the settings window is loaded hidden,
// reads all settings after a connect, and gets the System's settings answers.
#include "core/gui/mainwindow.h"

#include "core/userfolders.h"
#include "link/zl604comm.h"
#include "properties/gui/propertygrid.h"
#include "settings/gui/autotunewindow.h"
#include "settings/gui/settingswindow.h"
#include "settings/gui/setupfilecommands.h"
#include "settings/gui/statusinfowindow.h"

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
    m_setupFile = new SetupFileCommands(*m_settingsWindow, *m_deps.prompter, userDocumentsFolder());
    m_setupFile->setParent(m_settingsWindow);

    m_autoTuneWindow = new AutoTuneWindow(*m_deps.comm, m_settingsWindow);
    connect(m_settingsWindow, &SettingsWindow::autoTuningRequested, this, [this] {
        m_autoTuneWindow->setIdleUnlessRunning();
        m_autoTuneWindow->exec();
    });
    // A tuning started on the System itself ends up shown once the settings window is active.
    connect(m_settingsWindow, &SettingsWindow::activated, this, [this] {
        if (m_autoTuneWindow->tuningRuns() && !m_autoTuneWindow->isVisible())
            m_autoTuneWindow->exec();
    });
    connect(m_deps.comm, &KvxZL604Comm::AutoTuneStatus, this, &MainWindow::onAutoTuneStatus);

    m_statusInfoWindow = new StatusInfoWindow(m_settingsWindow);
    connect(m_settingsWindow, &SettingsWindow::statusInformationRequested, this, [this](int tab) {
        // The item texts, not a 32-bit number: status words use all 32 bits.
        PropertyGrid* generic = m_settingsWindow->grid(kSettingsGenericPage);
        m_statusInfoWindow->RefreshStatusInfo(generic->value(QStringLiteral("System Status")),
                                              generic->value(QStringLiteral("Preamplifier Status")));
        m_statusInfoWindow->selectTab(tab == 0 ? StatusWord::System : StatusWord::Preamplifier);
        m_statusInfoWindow->show();
        m_statusInfoWindow->raise();
    });
    connect(m_deps.comm, &KvxZL604Comm::SettingsSavedToMemory, m_settingsWindow,
            &SettingsWindow::onSettingsSavedToMemory);
}

void MainWindow::settingsConnected() { m_settingsWindow->systemConnected(m_cboDeviceList->currentText()); }

void MainWindow::settingsDisconnected()
{
    m_settingsWindow->systemDisconnected();
    // A System that is gone reports no end of its tuning; left running, the
    // tuning window would come back after the next connect and never close.
    if (m_autoTuneWindow->tuningRuns())
        m_autoTuneWindow->autoTuneFailed();
    for (QWidget* w : {static_cast<QWidget*>(m_statusInfoWindow), static_cast<QWidget*>(m_autoTuneWindow)})
        if (w->isVisible())
            w->hide();
}

void MainWindow::onAutoTuneStatus(long channel, long state)
{
    m_autoTuneWindow->autoTuneStatus(channel, state);
    if (state < 1 || state > 4)
        return;
    // Bring the running tuning into view.
    if (m_statusInfoWindow->isVisible())
        m_statusInfoWindow->hide();
    else if (!m_autoTuneWindow->isVisible())
        m_settingsWindow->show();
}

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
    if (source == 200)
        m_autoTuneWindow->autoTuneFailed();
}

} // namespace zl604
