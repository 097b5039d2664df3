// frmMain's part of data capture: the command, the status label and its ticker.
// The controller owns the session and the file; the window only mirrors its state.
#include "core/gui/mainwindow.h"

#include "processing/gui/capturecontroller.h"
#include "properties/gui/propertieswindow.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace zl604 {

namespace {
// The status images: 1 is the idle picture, 2..8 the frames of a dot running
// round a ring while capture is active.
QPixmap tickerImage(int image)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    if (image > 1) {
        const double angle = (image - 1) * 45.0 * 3.14159265358979 / 180.0;
        const QPointF dot(7.0 + 4.5 * std::sin(angle), 7.0 - 4.5 * std::cos(angle));
        painter.setBrush(QColor(0, 160, 0));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(dot, 2.5, 2.5);
    }
    return pixmap;
}
} // namespace

void MainWindow::buildCapture()
{
    m_capture = new CaptureController(*m_deps.prompter, *m_deps.clock, *m_deps.properties,
                                      [this] { return m_intake.measuringPacketCount(); }, this, QLocale(),
                                      openCaptureFile, this);
    m_intake.setCaptureSink(&m_capture->sink());
    connect(m_capture, &CaptureController::runningChanged, this, &MainWindow::showCaptureState);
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
    m_propertiesWindow->setCapturePageReadOnly(running);
    showCaptureStatus();
}

void MainWindow::showCaptureStatus()
{
    m_lblStatusDataCapture->setText(m_capture->statusText());
    m_lblStatusDataCapture->setEnabled(m_capture->statusEnabled());
    m_picStatusCaptureTicker->setToolTip(m_capture->tickerToolTip());
    const int image = m_capture->tickerFrame() + 1;
    if (m_picStatusCaptureTicker->property("tickerImage").toInt() != image) {
        m_picStatusCaptureTicker->setPixmap(tickerImage(image));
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
    m_propertiesWindow->showCaptureItem(caption);
}

} // namespace zl604
