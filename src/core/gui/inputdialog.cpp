/*
 * Single-line input dialog and the QtLineInput that drives it. The buttons set m_ok before they
 * accept or reject, and ask() resets it first, so a window closed any other way reads as Cancel.
 * inputLine builds a fresh dialog for each request and widens the length limit to fit the initial
 * text: with maxLength 70, a 90-character initial text allows 90 characters. It returns the text
 * only after OK.
 */
#include "core/gui/inputdialog.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace zl604 {

InputDialog::InputDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInputDialog"));
    setModal(true);

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("fraInput"));
    m_title = new QLabel(m_frame);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    // Long prompts wrap instead of widening the dialog.
    m_title->setWordWrap(true);
    m_input = new QLineEdit(m_frame);
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_input->setMinimumWidth(360);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(m_title);
    frameLayout->addWidget(m_input);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, [this] {
        m_ok = true;
        accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        m_ok = false;
        reject();
    });
}

void InputDialog::setTitle(const QString& prompt) { m_title->setText(prompt); }
void InputDialog::setText(const QString& text)
{
    m_input->setText(text);
    // With all selected, the first keystroke replaces the offered text.
    m_input->selectAll();
}
void InputDialog::setMaxLength(int characters) { m_input->setMaxLength(characters); }
QString InputDialog::title() const { return m_title->text(); }
QString InputDialog::text() const { return m_input->text(); }
int InputDialog::maxLength() const { return m_input->maxLength(); }

bool InputDialog::ask()
{
    m_ok = false;
    // The size is settled first, so the centring uses the final frame size.
    adjustSize();
    // Centred on the screen, not on the parent: the chart windows may sit anywhere.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_input->setFocus();
    exec();
    return m_ok;
}

std::optional<QString> QtLineInput::inputLine(QWidget* parent, const LineInputRequest& request)
{
    InputDialog dialog(parent);
    dialog.setWindowTitle(request.caption);
    dialog.setTitle(request.prompt);
    // The limit is for typing; a longer text that came from a file is offered
    // whole rather than cut without the user noticing.
    dialog.setMaxLength(std::max(request.maxLength, static_cast<int>(request.initial.size())));
    // The text goes in after the limit is raised, so the line edit does not cut it to an older,
    // shorter limit.
    dialog.setText(request.initial);
    if (!dialog.ask())
        return std::nullopt;
    return dialog.text();
}

} // namespace zl604
