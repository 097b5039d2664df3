#pragma once
// frmAdminPassword: asks for the administrator password before the firmware
// upload opens. The result is true only after the right password; a wrong one
// keeps the dialog open with an empty box.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zl604 {

class AdminPassword;
class Prompter;

class AdminPasswordDialog final : public QDialog {
    Q_OBJECT
public:
    // The verifier must outlive the dialog.
    AdminPasswordDialog(const AdminPassword& password, Prompter& prompter, QWidget* parent = nullptr);

    // False until the right password was confirmed with OK.
    [[nodiscard]] bool passwordAccepted() const { return m_accepted; }

    // Shows the dialog modally (result reset to false first) and returns the result.
    [[nodiscard]] bool ask();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOk();
    void onCancel();

    const AdminPassword& m_password;
    Prompter& m_prompter;
    bool m_accepted = false;
    QLineEdit* m_txtPassword = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace zl604
