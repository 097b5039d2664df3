// frmProperties: the "Password" tab, where the administrator password that
// guards the firmware upload is changed.

#include "core/adminpassword.h"
#include "core/configstore.h"
#include "core/passwordchange.h"
#include "properties/gui/propertieswindow.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zl604 {

namespace {

QLineEdit* passwordBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(64);
    return box;
}

} // namespace

QWidget* PropertiesWindow::buildPasswordTab()
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(QStringLiteral("tabPassword"));
    m_txtPasswordOld = passwordBox("txtPasswordOld", page);
    m_txtPasswordNew = passwordBox("txtPasswordNew", page);
    m_txtPasswordConfirmation = passwordBox("txtPasswordConfirmation", page);
    m_cmdPasswordChange = new QPushButton(QStringLiteral("Change"), page);
    m_cmdPasswordChange->setObjectName(QStringLiteral("cmdPasswordChange"));
    m_cmdPasswordChange->setEnabled(false);
    m_lblPasswordHint = new QLabel(QStringLiteral("The administrator password protects the firmware upload.\n"
                                                  "A new password needs 4 to 16 characters."),
                                   page);
    m_lblPasswordHint->setObjectName(QStringLiteral("lblPasswordHint"));
    m_lblPasswordHint->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Old password:"), m_txtPasswordOld);
    form->addRow(QStringLiteral("New password:"), m_txtPasswordNew);
    form->addRow(QStringLiteral("Confirmation:"), m_txtPasswordConfirmation);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_cmdPasswordChange, 0, Qt::AlignRight);
    layout->addWidget(m_lblPasswordHint);
    layout->addStretch(1);

    connect(m_cmdPasswordChange, &QPushButton::clicked, this, &PropertiesWindow::onPasswordChange);
    return page;
}

void PropertiesWindow::setAdministratorPassword(AdminPassword* password, SettingsStore* store)
{
    m_adminPassword = password;
    m_passwordStore = store;
    m_cmdPasswordChange->setEnabled(password != nullptr && store != nullptr);
}

void PropertiesWindow::onPasswordChange()
{
    if (m_adminPassword == nullptr || m_passwordStore == nullptr)
        return;
    const PasswordChangeCheck check = checkPasswordChange(*m_adminPassword, m_txtPasswordOld->text(),
                                                          m_txtPasswordNew->text(),
                                                          m_txtPasswordConfirmation->text());
    switch (check) {
    case PasswordChangeCheck::OldPasswordWrong:
        m_prompter.ask(this, exclamation(windowTitle(), passwordChangeRefusalText(check)));
        m_txtPasswordOld->clear();
        m_txtPasswordNew->clear();
        m_txtPasswordConfirmation->clear();
        m_txtPasswordOld->setFocus();
        return;
    case PasswordChangeCheck::NewPasswordInvalid:
    case PasswordChangeCheck::NotConfirmed:
        m_prompter.ask(this, exclamation(windowTitle(), passwordChangeRefusalText(check)));
        m_txtPasswordNew->clear();
        m_txtPasswordConfirmation->clear();
        m_txtPasswordNew->setFocus();
        return;
    case PasswordChangeCheck::Accepted:
        break;
    }
    if (m_prompter.ask(this, yesNoQuestion(windowTitle(), passwordChangeQuestion())) != PromptAnswer::Yes)
        return;
    const std::optional<AdminPassword> changed = changeAdministratorPassword(*m_passwordStore, m_txtPasswordNew->text());
    if (!changed) {
        m_prompter.ask(this, exclamation(windowTitle(), passwordNotStoredText(m_passwordStore->fileName())));
        return;
    }
    *m_adminPassword = *changed;
    m_prompter.ask(this, information(windowTitle(), passwordChangedText()));
    m_txtPasswordOld->clear();
    m_txtPasswordNew->clear();
    m_txtPasswordConfirmation->clear();
}

} // namespace zl604
