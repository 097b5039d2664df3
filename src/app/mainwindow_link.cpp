// frmMain's link to the System: search, connect, disconnect and the status bar.
#include "app/mainwindow.h"

#include "processing/gui/driftcontroller.h"

#include "core/gui/colors.h"
#include "core/numberforms.h"
#include "link/connectiontexts.h"
#include "link/devicelist.h"
#include "link/zl604comm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPalette>

namespace zl604 {

void MainWindow::SearchSystems(bool showMessages)
{
    const QString title = windowTitle();
    if (connected()) {
        m_deps.prompter->ask(this, information(title, connectedSearchRefusedText(m_cboDeviceList->currentText())));
        return;
    }
    m_cboDeviceList->clear();
    m_cboDeviceList->setEnabled(false);
    m_tbConnect->setEnabled(false);
    m_mnuDeviceConnect->setEnabled(false);

    const QStringList devices = splitDeviceList(m_deps.comm->GetDevices());
    if (devices.isEmpty()) {
        if (showMessages)
            m_deps.prompter->ask(this, exclamation(title, noSystemFoundText()));
        return;
    }
    m_cboDeviceList->addItems(devices);
    m_cboDeviceList->setEnabled(true);
    m_cboDeviceList->setCurrentIndex(0);
    m_tbConnect->setEnabled(true);
    m_mnuDeviceConnect->setEnabled(true);
    if (showMessages)
        m_deps.prompter->ask(this, information(title, systemsFoundText(devices.size())));
}

long MainWindow::ConnectSystem()
{
    const QString device = m_cboDeviceList->currentText();
    const long result = m_deps.comm->Connect(device);
    if (result != 0)
        m_deps.prompter->ask(this, exclamation(windowTitle(), connectFailedText(device, result)));
    return result;
}

void MainWindow::connectFirstSystem()
{
    if (connected())
        return;
    if (m_cboDeviceList->count() == 0) {
        m_deps.prompter->ask(this, exclamation(windowTitle(), noSystemFoundText()));
        return;
    }
    m_cboDeviceList->setCurrentIndex(0);
    m_tbConnect->trigger();
}

long MainWindow::DisconnectSystem()
{
    const long result = m_deps.comm->Disconnect();
    if (result != 0)
        m_deps.prompter->ask(this, exclamation(windowTitle(), disconnectFailedText(result)));
    return result;
}

void MainWindow::onConnectCommand()
{
    if (connected()) {
        m_tbConnect->setChecked(true);
        if (!confirmWhileActive(QStringLiteral("disconnect")))
            return;
        (void)DisconnectSystem();
        return;
    }
    if (ConnectSystem() != 0)
        m_tbConnect->setChecked(false);
}

void MainWindow::onConnectionChanged(long state, const QString& deviceName)
{
    Q_UNUSED(deviceName);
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
        m_lblStatusConnection->setText(QStringLiteral("System connected: ") + m_cboDeviceList->currentText());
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
    if (m_lblStatusConnection->text().left(16) == QLatin1String("System connected"))
        m_lblStatusConnection->setText(QStringLiteral("No System connected"));
    m_lblStatusRxPackets->setEnabled(false);
    if (captureRunning())
        stopCapture();
    m_drift->stop();
}

void MainWindow::onChannelSettingsReceived(long channel)
{
    countUp(m_channelSettingsPackets);
    if (channel >= 0 && channel < kChannelCount)
        m_settingsSeen[static_cast<std::size_t>(channel)] = true;
}

void MainWindow::onGenericSettingsReceived()
{
    countUp(m_systemSettingsPackets);
    m_settingsSeen[kChannelCount] = true;
}

void MainWindow::onCommunicationError(long source, long number)
{
    // Stays on the label until the next connect or disconnect replaces it.
    m_lblStatusConnection->setText(communicationErrorText(source, number));
}

void MainWindow::setLamp(QLabel* lamp, quint32 colour)
{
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
    LinkStatusInputs in;
    in.connected = connected();
    for (int c = 0; c < kChannelCount; ++c)
        in.channelSeen[c] = m_intake.takeChannelSeen(c);
    in.settingsSeen = m_settingsSeen;
    m_settingsSeen = {};
    in.systemErrorSeen = m_intake.takeSystemErrorSeen();
    in.timeStampInconsistencies = m_deps.comm->TimeStampInconsistencies();
    in.packetNumberInconsistencies = m_deps.comm->PacketNumberInconsistencies();

    const LinkStatusLamps lamps = m_linkStatus.tick(in);
    for (int i = 0; i <= kChannelCount; ++i)
        setLamp(m_shpRx[i], lamps.rx[i]);
    setLamp(m_shpSystErr, lamps.systemError);
    m_picStatusSystErr->setToolTip(lamps.systemErrorTip);
    for (int i = 0; i < 2; ++i)
        setLamp(m_shpInconsistency[i], lamps.inconsistency[i]);
    m_picStatusInconsistency->setToolTip(lamps.inconsistencyTip);

    const QString mask = QStringLiteral("###,###,###,##0");
    m_lblStatusRxPackets->setText(forms::formatMask(m_intake.measuringPacketCount(), mask) + QStringLiteral(", ") +
                                  forms::formatMask(static_cast<double>(m_channelSettingsPackets), mask) +
                                  QStringLiteral(", ") +
                                  forms::formatMask(static_cast<double>(m_systemSettingsPackets), mask));
    captureStatusTick();
    m_drift->statusTick(captureRunning());
}

} // namespace zl604
