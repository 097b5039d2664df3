/*
 * Modal password prompt. ask() clears the result and the box, runs exec() and returns m_accepted,
 * which only onOk sets true, after m_password.matches accepts the typed text. A wrong text keeps
 * the dialog open, reports through the Prompter and empties the box. Cancel, Escape and the close
 * box all leave the result false. showEvent centres the window on the primary screen each time it
 * appears and puts the focus in the box.
 */
#include "core/gui/adminpassworddialog.h"

#include "core/adminpassword.h"
#include "core/gui/prompter.h"
#include "core/versioninfo.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zl604 {

AdminPasswordDialog::AdminPasswordDialog(const AdminPassword& password, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_password(password), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmAdminPassword"));
    setWindowTitle(versionInfo().productName + QStringLiteral(" - Password Required"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("Password:"), this);
    m_txtPassword = new QLineEdit(this);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_txtPassword);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the password box presses OK.
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_txtPassword);
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, &AdminPasswordDialog::onOk);
    connect(m_cmdCancel, &QPushButton::clicked, this, &AdminPasswordDialog::onCancel);
    // Escape and the close box count as Cancel.
    connect(this, &QDialog::rejected, this, [this] { m_accepted = false; });
}

bool AdminPasswordDialog::ask()
{
    // Reset before every showing, so a dialog shown again after a success does not return a stale
    // true.
    m_accepted = false;
    m_txtPassword->clear();
    exec();
    return m_accepted;
}

void AdminPasswordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With no primary screen the window system's placement is kept.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_txtPassword->setFocus();
}

void AdminPasswordDialog::onOk()
{
    if (m_password.matches(m_txtPassword->text())) {
        m_accepted = true;
        accept();
        return;
    }
    m_accepted = false;
    // Without a password of the user's and without the shipped default there
    // is nothing to compare with: saying "not correct" would mislead.
    const QString text = m_password.isSet()
                             ? QStringLiteral("Password not correct.")
                             : QStringLiteral("The Password cannot be checked: the program's defaults file is missing.");
    // The message is modal over this dialog, which stays open for another try once the message
    // closes.
    m_prompter.ask(this, exclamation(windowTitle(), text));
    m_txtPassword->clear();
    m_txtPassword->setFocus();
}

void AdminPasswordDialog::onCancel()
{
    m_accepted = false;
    reject();
}

} // namespace zl604
