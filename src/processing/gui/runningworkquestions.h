#pragma once
// The questions before the program ends or the link to the System is closed
// while work runs: about a running capture first, then about an active drift
// measurement. Each is a Yes/No question with No as the default and the
// owner's caption as title; No to either keeps everything as it is.

class QString;
class QWidget;

namespace zl604 {

class CaptureController;
class DriftController;
class Prompter;

class RunningWorkQuestions final {
public:
    enum class Ending { Exit, Disconnect };

    // Everything passed in must outlive this object; `owner` (the main window)
    // parents the questions.
    RunningWorkQuestions(const CaptureController& capture, const DriftController& drift, Prompter& prompter,
                         QWidget& owner);

    // True when nothing runs or every question asked was answered Yes.
    [[nodiscard]] bool confirm(Ending ending) const;

private:
    [[nodiscard]] bool ask(const QString& active, const QString& action) const;

    const CaptureController& m_capture;
    const DriftController& m_drift;
    Prompter& m_prompter;
    QWidget& m_owner;
};

} // namespace zl604
