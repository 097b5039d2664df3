/*
 * Asks, before a program exit or a disconnect, whether to go on while a capture or a drift
 * measurement is active. Each question goes through the Prompter with the owner's caption as its
 * title.
 */
#include "processing/gui/runningworkquestions.h"

#include "core/gui/prompter.h"
#include "processing/gui/capturecontroller.h"
#include "processing/gui/driftcontroller.h"

#include <QWidget>

namespace zl604 {

RunningWorkQuestions::RunningWorkQuestions(const CaptureController& capture, const DriftController& drift,
                                           Prompter& prompter, QWidget& owner)
    : m_capture(capture), m_drift(drift), m_prompter(prompter), m_owner(owner)
{
}

bool RunningWorkQuestions::confirm(Ending ending) const
{
    // Only the verb differs between the two endings; it fills the last sentence of the question.
    const QString action = ending == Ending::Exit ? QStringLiteral("exit") : QStringLiteral("disconnect");
    // A No here returns at once, so the drift question is not asked.
    if (m_capture.isRunning() && !ask(QStringLiteral("Data Capture is currently active."), action))
        return false;
    return !m_drift.active() || ask(QStringLiteral("Drift Measurement is currently active."), action);
}

bool RunningWorkQuestions::ask(const QString& active, const QString& action) const
{
    const QString text = active + QStringLiteral("\nDo you realy want to ") + action + QStringLiteral(" now?");
    return m_prompter.ask(&m_owner, yesNoQuestion(m_owner.windowTitle(), text, PromptIcon::Exclamation)) ==
           PromptAnswer::Yes;
}

} // namespace zl604
