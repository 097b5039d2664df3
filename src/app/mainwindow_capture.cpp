// frmMain's part of data capture: the command, the status label and its ticker.
// The controller owns the session and the file; the window only mirrors its state.
#include "app/mainwindow.h"

#include "core/gui/statusimages.h"
#include "processing/gui/capturecontroller.h"
#include "properties/gui/propertieswindow.h"

#include <QAction>
#include <QLabel>

namespace zl604 {

void MainWindow::buildCapture()
{
    // The file is written on a writer thread: a disk busy for a moment must not
    // hold up the records of a full-rate stream.
    m_capture = new CaptureController(*m_deps.prompter, *m_deps.clock, *m_deps.properties,
                                      [this] { return m_intake.measuringPacketCount(); }, this, QLocale(),
                                      openCaptureFile, CaptureWriter::Writing::OnWriterThread, this);
    m_intake.setCaptureSink(&m_capture->sink());
    connect(m_capture, &CaptureController::runningChanged, this, &MainWindow::showCaptureState);
    // Lost capture lines show where lost receive records do.
    connect(m_capture, &CaptureController::recordsLost, this,
            [this](qint64 total) { m_lblStatusConnection->setText(captureOverflowText(total)); });
    connect(m_capture, &CaptureController::showCaptureItemRequested, this, &MainWindow::showCaptureItem);
    // Qt has already flipped the check mark when triggered arrives; the
    // capture's real state decides it.
    for (QAction* a : {m_mnuDeviceCaptureData, m_tbCapture})
        connect(a, &QAction::triggered, this, [this] {
            m_capture->toggle();
            showCaptureState(m_capture->isRunning());
        });
    showCaptureState(false);
}

void MainWindow::stopCapture() { m_capture->stop(); }

bool MainWindow::captureRunning() const { return m_capture->isRunning(); }

void MainWindow::showCaptureState(bool running)
{
    m_intake.switches().captureRunning = running;
    m_mnuDeviceCaptureData->setChecked(running);
    m_tbCapture->setChecked(running);
    if (PropertiesWindow* window = m_propertiesWindow.made())
        window->setCapturePageReadOnly(running);
    showCaptureStatus();
}

void MainWindow::showCaptureStatus()
{
    m_lblStatusDataCapture->setText(m_capture->statusText());
    m_lblStatusDataCapture->setEnabled(m_capture->statusEnabled());
    m_picStatusCaptureTicker->setToolTip(m_capture->tickerToolTip());
    const int image = m_capture->tickerFrame() + 1;
    if (m_picStatusCaptureTicker->property("tickerImage").toInt() != image) {
        m_picStatusCaptureTicker->setPixmap(statusImage(image));
        m_picStatusCaptureTicker->setProperty("tickerImage", image);
    }
}

void MainWindow::captureStatusTick()
{
    if (!m_capture->isRunning())
        return;
    m_capture->statusTick(); // may stop the capture (duration, write failure)
    showCaptureStatus();
}

void MainWindow::showCaptureItem(const QString& caption)
{
    m_propertiesWindow.get()->showCaptureItem(caption);
}

} // namespace zl604
