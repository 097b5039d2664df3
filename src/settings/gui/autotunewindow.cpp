#include "settings/gui/autotunewindow.h"

#include "core/gui/statusimages.h"
#include "core/versioninfo.h"
#include "link/zl604comm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

namespace zl604 {

namespace {

constexpr int kTickerFirstImage = 2;   // the eight frames follow the idle picture
constexpr int kTickerFrames = 8;
constexpr int kWaitingTickMs = 500;
constexpr int kRunningTickMs = 100;
constexpr long kFirstRunningState = 1;
constexpr long kLastRunningState = 4;
constexpr long kNotStartedState = 6;
constexpr long kEndedState = 7;

} // namespace

AutoTuneWindow::AutoTuneWindow(KvxZL604Comm& comm, QWidget* parent) : QDialog(parent), m_comm(comm)
{
    setObjectName(QStringLiteral("frmSettingsAutoTune"));
    setWindowTitle(versionInfo().productName + QStringLiteral(" - Settings - Automatic Tuning"));

    auto* layout = new QGridLayout(this);

    m_cboMode = new QComboBox(this);
    m_cboMode->setObjectName(QStringLiteral("cboMode"));
    m_cboMode->addItems({QStringLiteral("Preamplifier Gain"), QStringLiteral("Offset Correction XYZ"),
                         QStringLiteral("Gain Correction XYZ"), QStringLiteral("Phase Correction XYZ")});
    m_cboMode->setCurrentIndex(0);

    m_cboAffectedChannel = new QComboBox(this);
    m_cboAffectedChannel->setObjectName(QStringLiteral("cboAffectedChannel"));
    for (int c = 1; c <= 8; ++c)
        m_cboAffectedChannel->addItem(QStringLiteral("Channel %1").arg(c));
    m_cboAffectedChannel->addItem(QStringLiteral("All Channels"));
    m_cboAffectedChannel->setCurrentIndex(0);

    auto* tbrStart = new QToolBar(this);
    tbrStart->setObjectName(QStringLiteral("tbrStart"));
    tbrStart->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_tbStart = tbrStart->addAction(QStringLiteral("Start"));
    m_tbStart->setObjectName(QStringLiteral("Start"));
    m_tbStart->setProperty("key", QStringLiteral("Start"));
    connect(m_tbStart, &QAction::triggered, this, &AutoTuneWindow::startCommand);

    m_lblStatus = new QLabel(QString::fromLatin1(kAutoTuneIdleText), this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_picTicker = new QLabel(this);
    m_picTicker->setObjectName(QStringLiteral("picTicker"));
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
    m_lblStatus->setMinimumHeight(2 * m_lblStatus->fontMetrics().lineSpacing());
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_picTicker, 0, Qt::AlignTop);
    statusRow->addWidget(m_lblStatus, 1);
    layout->addLayout(statusRow, 3, 0, 1, 2);
    resize(sizeHint());
}

void AutoTuneWindow::AutoTuneRequestStart(long channelSelection, long mode)
{
    m_comm.AutoTuneStart(channelSelection, mode);
}

void AutoTuneWindow::startCommand()
{
    setControlsEnabled(false);
    m_lblStatus->setText(QString::fromLatin1(kAutoTuneWaitingText));
    startTicker(kWaitingTickMs);
    AutoTuneRequestStart(m_cboAffectedChannel->currentIndex(), m_cboMode->currentIndex() + 1);
}

void AutoTuneWindow::autoTuneStatus(long channelSelection, long state)
{
    if (state >= kFirstRunningState && state <= kLastRunningState) {
        setControlsEnabled(false);
        m_cboMode->setCurrentIndex(static_cast<int>(state - 1));
        // A selection the list does not have leaves the list as it is.
        if (channelSelection >= 0 && channelSelection < m_cboAffectedChannel->count())
            m_cboAffectedChannel->setCurrentIndex(static_cast<int>(channelSelection));
        m_lblStatus->setText(QString::fromLatin1(kAutoTuneRunningText));
        startTicker(kRunningTickMs);
    } else if (state == kNotStartedState) {
        endTuning(kAutoTuneNotStartedText);
    } else if (state == kEndedState) {
        endTuning(kAutoTuneIdleText);
    }
}

void AutoTuneWindow::autoTuneFailed()
{
    endTuning(kAutoTuneIdleText);
}

void AutoTuneWindow::setIdleUnlessRunning()
{
    // A request closed while waiting for its confirmation is given up here;
    // should the System still start it, its status brings the running state.
    if (!tuningRuns())
        endTuning(kAutoTuneIdleText);
}

bool AutoTuneWindow::tuningRuns() const
{
    return m_lblStatus->text() == QLatin1String(kAutoTuneRunningText);
}

QString AutoTuneWindow::statusText() const
{
    return m_lblStatus->text();
}

void AutoTuneWindow::endTuning(const char* text)
{
    setControlsEnabled(true);
    m_lblStatus->setText(QString::fromLatin1(text));
    stopTicker();
}

void AutoTuneWindow::setControlsEnabled(bool enabled)
{
    m_cboMode->setEnabled(enabled);
    m_cboAffectedChannel->setEnabled(enabled);
    m_tbStart->setEnabled(enabled);
}

void AutoTuneWindow::startTicker(int interval)
{
    m_tmrAutoTune->setInterval(interval);
    m_tmrAutoTune->start();
    showTickerFrame();
}

void AutoTuneWindow::stopTicker()
{
    m_tmrAutoTune->stop();
    m_picTicker->setPixmap(statusImage(kStatusIdleImage));
}

void AutoTuneWindow::tick()
{
    m_tickerFrame = (m_tickerFrame + 1) % kTickerFrames;
    showTickerFrame();
}

void AutoTuneWindow::showTickerFrame()
{
    m_picTicker->setPixmap(statusImage(kTickerFirstImage + m_tickerFrame));
}

void AutoTuneWindow::closeEvent(QCloseEvent* event)
{
    // A running tuning stays in view until the System reports its end.
    if (tuningRuns()) {
        QApplication::beep();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void AutoTuneWindow::hideEvent(QHideEvent* event)
{
    // Only a running tuning is shown again by itself; nothing else needs the ticker unseen.
    if (!tuningRuns())
        stopTicker();
    QDialog::hideEvent(event);
}

void AutoTuneWindow::reject()
{
    // Escape closes a dialog without a close event; the same rule applies.
    if (tuningRuns()) {
        QApplication::beep();
        return;
    }
    QDialog::reject();
}

} // namespace zl604
