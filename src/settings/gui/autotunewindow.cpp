/*
 * Shows and drives an AutoTuning object in a dialog. The two combo boxes and the Start action push
 * the user's choices into the tuning. Every `changed` signal from the tuning runs showTuning,
 * which copies the tuning's mode, channel selection, enabled state and status text back into the
 * controls. A timer animates a ticker picture whose speed depends on the status. m_shownStatus
 * keeps the status last shown, so a repeated Waiting notice does not restart the ticker. Close,
 * Escape and hide are handled differently while tuningRuns() is true.
 */
#include "settings/gui/autotunewindow.h"

#include "core/gui/statusimages.h"
#include "core/versioninfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>

namespace zl604 {

namespace {

// m_tickerFrame (0..7) is added to this base to pick the status image, so frame 3 shows image 5.
constexpr int kTickerFirstImage = 2;   // the eight frames follow the idle picture
constexpr int kTickerFrames = 8;
// The ticker steps every 500 ms while Waiting and every 100 ms while Running, so a running tuning
// animates five times faster.
constexpr int kWaitingTickMs = 500;
constexpr int kRunningTickMs = 100;

} // namespace

// The constructor builds the widgets first, then wires them, then calls showTuning once. That last
// call makes the controls start out matching the tuning's current state instead of the combo
// boxes' defaults.
AutoTuneWindow::AutoTuneWindow(AutoTuning& tuning, QWidget* parent) : QDialog(parent), m_tuning(tuning)
{
    setObjectName(QStringLiteral("frmSettingsAutoTune"));
    setWindowTitle(versionInfo().productName + QStringLiteral(" - Settings - Automatic Tuning"));

    auto* layout = new QGridLayout(this);

    m_cboMode = new QComboBox(this);
    m_cboMode->setObjectName(QStringLiteral("cboMode"));
    // The combo index is the mode value itself: it goes to setMode and is set back from mode(). So
    // this item order must match the tuning's mode numbering 0..3.
    m_cboMode->addItems({QStringLiteral("Preamplifier Gain"), QStringLiteral("Offset Correction XYZ"),
                         QStringLiteral("Gain Correction XYZ"), QStringLiteral("Phase Correction XYZ")});

    m_cboAffectedChannel = new QComboBox(this);
    m_cboAffectedChannel->setObjectName(QStringLiteral("cboAffectedChannel"));
    // Channels 1..8 sit at indices 0..7 and "All Channels" at index 8. That index is the channel
    // selection value exchanged with AutoTuning.
    for (int c = 1; c <= 8; ++c)
        m_cboAffectedChannel->addItem(QStringLiteral("Channel %1").arg(c));
    m_cboAffectedChannel->addItem(QStringLiteral("All Channels"));

    auto* tbrStart = new QToolBar(this);
    tbrStart->setObjectName(QStringLiteral("tbrStart"));
    tbrStart->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_tbStart = tbrStart->addAction(QStringLiteral("Start"));
    m_tbStart->setObjectName(QStringLiteral("Start"));
    m_tbStart->setProperty("key", QStringLiteral("Start"));
    // Start goes straight to the tuning; the window learns what followed only through the tuning's
    // `changed` signal.
    connect(m_tbStart, &QAction::triggered, &m_tuning, &AutoTuning::start);

    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_picTicker = new QLabel(this);
    m_picTicker->setObjectName(QStringLiteral("picTicker"));
    // The ticker starts on the idle picture; animation frames appear only once startTicker runs.
    m_picTicker->setPixmap(statusImage(kStatusIdleImage));

    m_tmrAutoTune = new QTimer(this);
    m_tmrAutoTune->setObjectName(QStringLiteral("tmrAutoTune"));
    connect(m_tmrAutoTune, &QTimer::timeout, this, &AutoTuneWindow::tick);

    layout->addWidget(new QLabel(QStringLiteral("Mode for Automatic Tuning"), this), 0, 0);
    layout->addWidget(m_cboMode, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Affected Channel(s) for Automatic Tuning"), this), 1, 0);
    layout->addWidget(m_cboAffectedChannel, 1, 1);
    layout->addWidget(tbrStart, 2, 0, 1, 2);
    // The status has the window's whole width and wraps where it is longer;
    // two lines are kept for it, so that no status text makes the window grow.
    m_lblStatus->setWordWrap(true);
    m_lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two line heights of the label's current font are reserved.
    m_lblStatus->setMinimumHeight(2 * m_lblStatus->fontMetrics().lineSpacing());
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_picTicker, 0, Qt::AlignTop);
    statusRow->addWidget(m_lblStatus, 1);
    layout->addLayout(statusRow, 3, 0, 1, 2);

    // The combo index goes straight into the tuning; showTuning blocks these signals while writing
    // the model's values back.
    connect(m_cboMode, &QComboBox::currentIndexChanged, &m_tuning, &AutoTuning::setMode);
    connect(m_cboAffectedChannel, &QComboBox::currentIndexChanged, &m_tuning, &AutoTuning::setChannelSelection);
    connect(&m_tuning, &AutoTuning::changed, this, &AutoTuneWindow::showTuning);
    // Idle is set before the first showTuning, so a tuning that is already Waiting counts as a
    // transition and starts the slow ticker.
    m_shownStatus = AutoTuning::Status::Idle;
    showTuning();
    resize(sizeHint());
}

void AutoTuneWindow::showTuning()
{
    {
        // The blockers last only for this block. Without them, setting the index from the model
        // would emit currentIndexChanged and call setMode/setChannelSelection back into the
        // tuning.
        const QSignalBlocker b1(m_cboMode), b2(m_cboAffectedChannel);
        m_cboMode->setCurrentIndex(m_tuning.mode());
        m_cboAffectedChannel->setCurrentIndex(m_tuning.channelSelection());
    }
    const bool enabled = m_tuning.controlsEnabled();
    m_cboMode->setEnabled(enabled);
    m_cboAffectedChannel->setEnabled(enabled);
    m_tbStart->setEnabled(enabled);
    m_lblStatus->setText(m_tuning.statusText());

    // The ticker moves while the tuning waits for its confirmation (from the
    // moment it is requested) and while it runs.
    const AutoTuning::Status status = m_tuning.status();
    // Running restarts the timer at 100 ms on every change. Waiting starts it at 500 ms only when
    // entering Waiting, so repeated Waiting notices leave it running. Any other status stops it.
    // Example: Idle→Waiting gives 500 ms, Waiting→Waiting changes nothing, Waiting→Running
    // switches to 100 ms, Running→Idle shows the idle picture.
    if (status == AutoTuning::Status::Running)
        startTicker(kRunningTickMs);
    else if (status == AutoTuning::Status::Waiting && m_shownStatus != status)
        startTicker(kWaitingTickMs);
    else if (status != AutoTuning::Status::Waiting)
        stopTicker();
    // Kept for the next call's test of whether Waiting was just entered.
    m_shownStatus = status;
}

void AutoTuneWindow::startTicker(int interval)
{
    // start() restarts an active timer. m_tickerFrame is not reset, so the animation carries on
    // from the frame it stopped on.
    m_tmrAutoTune->setInterval(interval);
    m_tmrAutoTune->start();
    // Shows the current frame at once rather than after the first timeout.
    showTickerFrame();
}

void AutoTuneWindow::stopTicker()
{
    m_tmrAutoTune->stop();
    m_picTicker->setPixmap(statusImage(kStatusIdleImage));
}

void AutoTuneWindow::tick()
{
    // Wraps from 7 back to 0.
    m_tickerFrame = (m_tickerFrame + 1) % kTickerFrames;
    showTickerFrame();
}

void AutoTuneWindow::showTickerFrame()
{
    // For example, frame 7 shows status image 9.
    m_picTicker->setPixmap(statusImage(kTickerFirstImage + m_tickerFrame));
}

void AutoTuneWindow::closeEvent(QCloseEvent* event)
{
    // A running tuning stays in view until the System reports its end.
    if (m_tuning.tuningRuns()) {
        QApplication::beep();
        // Ignoring the event keeps the dialog open, so exec() does not return yet.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// While the tuning runs the timer keeps going, so the ticker is still animated when the window is
// shown again.
void AutoTuneWindow::hideEvent(QHideEvent* event)
{
    // Only a running tuning is shown again by itself; nothing else needs the ticker unseen.
    if (!m_tuning.tuningRuns())
        stopTicker();
    QDialog::hideEvent(event);
}

// Escape ends up here. With a running tuning it beeps and returns without calling QDialog::reject,
// so the modal exec() continues.
void AutoTuneWindow::reject()
{
    // Escape closes a dialog without a close event; the same rule applies.
    if (m_tuning.tuningRuns()) {
        QApplication::beep();
        return;
    }
    QDialog::reject();
}

} // namespace zl604
