// frmMain's part of the link to the System: the device list, the Connect
// command's states, and the status bar's lamps and counters. The link
// controller searches, connects and disconnects.
#include "app/mainwindow.h"

#include "core/gui/colors.h"
#include "link/gui/linkcontroller.h"
#include "processing/gui/driftcontroller.h"
#include "processing/gui/runningworkquestions.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>

namespace zl604 {

// Refills the device list from the link controller. The list is enabled only while nothing is
// connected, but Connect stays enabled whenever a device is known, so a connected System can still
// be disconnected.
void MainWindow::showDevices()
{
    {
        // Without the blocker, clear() and addItems() would emit currentIndexChanged, which drives
        // LinkController::choose and could change the chosen device while the list is rebuilt.
        const QSignalBlocker block(m_cboDeviceList);
        m_cboDeviceList->clear();
        m_cboDeviceList->addItems(m_link->devices());
        m_cboDeviceList->setCurrentIndex(m_link->chosen());
    }
    const bool found = !m_link->devices().isEmpty();
    m_cboDeviceList->setEnabled(found && !m_link->connected());
    m_tbConnect->setEnabled(found);
    m_mnuDeviceConnect->setEnabled(found);
}

void MainWindow::connectFirstSystem()
{
    // Starts a connection only when none exists and a first device could be chosen; trigger()
    // toggles the button and runs onConnectCommand through its triggered connection.
    if (!m_link->connected() && m_link->chooseFirst())
        m_tbConnect->trigger();
}

void MainWindow::onConnectCommand()
{
    // Triggering the checked button unchecks it, so while connected the check is put back first.
    // It stays set if the running-work question is declined.
    if (m_link->connected()) {
        m_tbConnect->setChecked(true);
        if (!m_runningWork->confirm(RunningWorkQuestions::Ending::Disconnect))
            return;
        (void)m_link->DisconnectSystem();
        return;
    }
    // A nonzero result from ConnectSystem unchecks the button that the trigger had just checked.
    if (m_link->ConnectSystem() != 0)
        m_tbConnect->setChecked(false);
}

void MainWindow::onConnectionChanged(long state)
{
    // State 1 is handled as connected and any other value as disconnected. While the window is
    // hidden a connect changes nothing, not even the settings read, whereas a disconnect still
    // tells the settings controller before returning.
    if (state == 1) {
        if (!isVisible())
            return;
        settingsConnected();
        m_mnuDeviceSearchDevices->setEnabled(false);
        m_tbGetDevices->setEnabled(false);
        m_cboDeviceList->setEnabled(false);
        m_mnuDeviceConnect->setChecked(true);
        m_mnuOptionsFwUpload->setEnabled(false);
        m_tbConnect->setChecked(true);
        m_tbConnect->setText(QStringLiteral("Disconnect"));
        m_lblStatusConnection->setText(QStringLiteral("System connected: ") + m_link->chosenDevice());
        m_lblStatusRxPackets->setEnabled(true);
        m_mnuDeviceCaptureData->setEnabled(true);
        m_tbCapture->setEnabled(true);
        m_mnuDispDriftMeasStartStop->setEnabled(true);
        m_tbStartStop->setEnabled(true);
        return;
    }
    settingsDisconnected();
    if (!isVisible())
        return;
    m_mnuDeviceSearchDevices->setEnabled(true);
    m_tbGetDevices->setEnabled(true);
    m_cboDeviceList->setEnabled(true);
    m_mnuDeviceConnect->setChecked(false);
    m_mnuDeviceCaptureData->setEnabled(false);
    m_mnuDeviceSettings->setEnabled(false);
    m_mnuDispDriftMeasStartStop->setEnabled(false);
    m_mnuOptionsFwUpload->setEnabled(true);
    m_tbConnect->setChecked(false);
    m_tbConnect->setText(QStringLiteral("Connect"));
    for (QAction* a : {m_tbCapture, m_tbSettings, m_tbStartStop})
        a->setEnabled(false);
    // Only a text starting with the 16 characters "System connected" is replaced, so other texts,
    // such as the settings controller's connectionStatusText, stay.
    if (m_lblStatusConnection->text().left(16) == QLatin1String("System connected"))
        m_lblStatusConnection->setText(QStringLiteral("No System connected"));
    m_lblStatusRxPackets->setEnabled(false);
    // Losing the link also ends a running capture and the drift measurement.
    if (captureRunning())
        stopCapture();
    m_drift->stop();
}

void MainWindow::setLamp(QLabel* lamp, quint32 colour)
{
    // Returns early when the lamp already shows this colour, so a tick with unchanged lamps sets
    // no palette; the raw colour is also kept in the lampColour property.
    const QColor c = toQColor(colour);
    QPalette palette = lamp->palette();
    if (palette.color(QPalette::Window) == c)
        return;
    palette.setColor(QPalette::Window, c);
    lamp->setPalette(palette);
    lamp->setProperty("lampColour", colour);
}

void MainWindow::statusTick()
{
    const LinkController::Status status = m_link->statusTick();
    // Runs kChannelCount + 1 times: one lamp per Channel plus the last, System Settings lamp built
    // in buildStatusBar.
    for (int i = 0; i <= kChannelCount; ++i)
        setLamp(m_shpRx[i], status.lamps.rx[i]);
    setLamp(m_shpSystErr, status.lamps.systemError);
    m_picStatusSystErr->setToolTip(status.lamps.systemErrorTip);
    for (int i = 0; i < 2; ++i)
        setLamp(m_shpInconsistency[i], status.lamps.inconsistency[i]);
    m_picStatusInconsistency->setToolTip(status.lamps.inconsistencyTip);
    m_lblStatusRxPackets->setText(status.packetCounts);
    captureStatusTick();
    m_drift->statusTick(captureRunning());
}

} // namespace zl604
