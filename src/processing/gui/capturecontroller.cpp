/*
 * Drives a capture from the window. start runs the session's checks and asks the ambiguous-number
 * and overwrite questions through the Prompter. It then starts the session and emits
 * runningChanged. stop and statusTick end a capture, report lost records and show any failure.
 * Every message goes through show, which also asks the window to show the capture-page entry named
 * by the message. The dialog parent's title, or else the product name, heads every prompt.
 */
#include "processing/gui/capturecontroller.h"

#include "core/versioninfo.h"
#include "processing/capturestartwarning.h"
#include "properties/displayproperties.h"

#include <QDateTime>
#include <QWidget>

#include <utility>

namespace zl604 {

CaptureController::CaptureController(Prompter& prompter, const TickClock& clock, const DisplayProperties& properties,
                                     std::function<double()> measuringPacketCount, QWidget* dialogParent,
                                     const QLocale& locale, CaptureDeviceOpener opener,
                                     CaptureWriter::Writing writing, QObject* parent)
    : QObject(parent),
      m_prompter(prompter),
      m_properties(properties),
      m_packetCount(std::move(measuringPacketCount)),
      m_dialogParent(dialogParent),
      m_locale(locale),
      m_session(clock, locale, std::move(opener), writing)
{
}

CaptureController::~CaptureController() = default;

bool CaptureController::toggle()
{
    if (isRunning())
        stop();
    else
        start();
    // Returns the state after the call, so a refused or failed start returns false.
    return isRunning();
}

bool CaptureController::start()
{
    if (isRunning())
        return true;
    const CaptureProperties& capture = m_properties.Capture;
    const CaptureValidation check = m_session.validate(capture);
    if (!check.ok()) {
        // Validation failures are shown with the Information icon; failures of the start itself
        // use Exclamation.
        show(check.failure, PromptIcon::Information);
        return false;
    }
    // Asked before the overwrite question: a No must leave an existing file alone.
    if (captureNumbersAmbiguous(check.settings, m_locale) &&
        m_prompter.ask(m_dialogParent, yesNoQuestion(title(), captureAmbiguousNumbersQuestion())) != PromptAnswer::Yes) {
        // Any answer other than Yes sends the user to the delimiter item, and no file has been
        // touched yet.
        emit showCaptureItemRequested(captureDelimiterCaption());
        return false;
    }
    if (check.fileExists) {
        // Cancel is the default answer, so dismissing the question aborts.
        const PromptRequest question{title(), captureOverwriteQuestion(check.openName), PromptIcon::Question,
                                     PromptButtons::YesNoCancel, PromptAnswer::Cancel};
        switch (m_prompter.ask(m_dialogParent, question)) {
        case PromptAnswer::Yes:
            break;
        case PromptAnswer::No:
            emit showCaptureItemRequested(QStringLiteral("Filename"));
            return false;
        // Cancel, or any other answer, aborts without moving the user to an item.
        default:
            return false;
        }
    }

    // Without a packet-count callback the baseline is 0.
    const double packets = m_packetCount ? m_packetCount() : 0.0;
    const CaptureMessage started =
        m_session.start(capture, packets, versionInfo().productName, QDateTime::currentDateTime());
    if (!started.ok()) {
        show(started, PromptIcon::Exclamation);
        return false;
    }
    // Matches the session's fresh lost count of 0, so no recordsLost signal fires for the previous
    // capture's losses.
    m_reportedLost = 0;
    emit runningChanged(true);
    return true;
}

void CaptureController::stop()
{
    if (!isRunning())
        return;
    // The session keeps lostLines after closing, so the losses of the last flush are still
    // reported here.
    const CaptureMessage last = m_session.stop();
    reportLostRecords();
    emit runningChanged(false);
    if (!last.ok())
        show(last, PromptIcon::Exclamation);
}

void CaptureController::statusTick()
{
    if (!isRunning())
        return;
    const CaptureTick tick = m_session.statusTick(m_packetCount ? m_packetCount() : 0.0);
    reportLostRecords();
    // Still running means nothing ended this tick. Otherwise the session stopped itself, and a
    // message is shown only when tick.failure is set.
    if (isRunning())
        return;
    emit runningChanged(false);
    if (tick.failure)
        show(*tick.failure, PromptIcon::Exclamation);
}

void CaptureController::reportLostRecords()
{
    const qint64 lost = m_session.lostLines();
    // Emits only when the count changed since the last report.
    if (lost == m_reportedLost)
        return;
    m_reportedLost = lost;
    emit recordsLost(lost);
}

QString CaptureController::statusText() const
{
    const QString text = m_session.statusText();
    // Before any capture the session's text is empty, so the idle text is built from the current
    // Duration property.
    return text.isEmpty() ? captureIdleStatusText(m_properties.Capture.Duration, m_locale) : text;
}

QString CaptureController::tickerToolTip() const
{
    return isRunning() ? QStringLiteral("Data Capture Active") : QStringLiteral("Data Capture Idle");
}

QString CaptureController::title() const
{
    // Falls back to the product name when there is no parent or its title is empty.
    QString caption = m_dialogParent ? m_dialogParent->windowTitle() : QString();
    if (caption.isEmpty())
        caption = versionInfo().productName;
    return captureMessageTitle(caption);
}

void CaptureController::show(const CaptureMessage& message, PromptIcon icon)
{
    m_prompter.ask(m_dialogParent, PromptRequest{title(), message.text, icon, PromptButtons::Ok, PromptAnswer::Ok});
    if (!message.showCaption.isEmpty())
        emit showCaptureItemRequested(message.showCaption);
}

} // namespace zl604
