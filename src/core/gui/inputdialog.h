#pragma once
// frmInputDialog: one line of text with OK and Cancel. The caller sets the
// prompt, the initial text and the maximum length, shows it modally centred on
// the screen and reads the result (true after OK) and the text.

#include "core/gui/lineinput.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zl604 {

class InputDialog : public QDialog {
    Q_OBJECT

public:
    explicit InputDialog(QWidget* parent = nullptr);

    void setTitle(const QString& prompt);   // lblTitle
    void setText(const QString& text);      // txtInput
    void setMaxLength(int characters);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString text() const;
    [[nodiscard]] int maxLength() const;

    // True after OK, false after Cancel (or closing the window).
    [[nodiscard]] bool okChosen() const { return m_ok; }

    // Centres the dialog on the screen, runs it modally and returns okChosen().
    bool ask();

private:
    QGroupBox* m_frame = nullptr;   // fraInput
    QLabel* m_title = nullptr;      // lblTitle
    QLineEdit* m_input = nullptr;   // txtInput
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_ok = false;
};

// The real dialog behind the LineInput seam.
class QtLineInput final : public LineInput {
public:
    [[nodiscard]] std::optional<QString> inputLine(QWidget* parent, const LineInputRequest& request) override;
};

} // namespace zl604
