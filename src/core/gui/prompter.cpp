/*
 * Qt side of the prompting seam. QtPrompter maps the program's icon, button and answer values to
 * QMessageBox ones and back. It also turns bar-separated filter strings into Qt's double-semicolon
 * form for the file dialogs. information, exclamation and yesNoQuestion build common requests: the
 * first two show only OK, and the question defaults to No.
 */
#include "core/gui/prompter.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace zl604 {

namespace {
QMessageBox::Icon toIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toButton(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Yes: return QMessageBox::Yes;
    case PromptAnswer::No: return QMessageBox::No;
    case PromptAnswer::Cancel: return QMessageBox::Cancel;
    case PromptAnswer::Ok: break;
    }
    return QMessageBox::Ok;
}

} // namespace

// "Text (*.a)|*.a|Other (*.b)|*.b" -> "Text (*.a);;Other (*.b)"
// "Text (*.x)|*.a"                  -> "Text (*.x) (*.a)"
QString QtPrompter::toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are read in pairs, description then patterns; a last part without a partner is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        // Qt reads the patterns from the last parentheses of a filter, blank
        // separated; the description may name other ones (or none), so the
        // patterns after the bar go last unless the description ends with them.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Blanks around each pattern go, e.g. "*.a; *.b" becomes the tail "(*.a *.b)".
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        const QString tail = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        out << (description.endsWith(tail) ? description : description + QLatin1Char(' ') + tail);
    }
    // A filter with no bar forms no pair, so it is passed on unchanged instead of being lost.
    if (out.isEmpty() && !filter.isEmpty())
        out << filter;
    return out.join(QStringLiteral(";;"));
}

PromptAnswer QtPrompter::ask(QWidget* parent, const PromptRequest& request)
{
    QMessageBox box(toIcon(request.icon), request.title, request.text, QMessageBox::NoButton, parent);
    switch (request.buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(toButton(request.defaultButton));
    // exec returns the standard button that ended the box; any other result, Ok included, falls
    // through to the answer chosen below.
    switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    default: break;
    }
    // Closing a question box by its close button counts as its safe answer.
    return request.buttons == PromptButtons::Ok ? PromptAnswer::Ok
           : request.buttons == PromptButtons::YesNo ? PromptAnswer::No
                                                      : PromptAnswer::Cancel;
}

QString QtPrompter::openFileName(QWidget* parent, const FileDialogRequest& request)
{
    // Qt returns an empty string when the user cancels the dialog.
    return QFileDialog::getOpenFileName(parent, request.title, request.start, toQtFilter(request.filter));
}

QString QtPrompter::saveFileName(QWidget* parent, const FileDialogRequest& request)
{
    // The caller asks about overwriting in the program's own words.
    return QFileDialog::getSaveFileName(parent, request.title, request.start, toQtFilter(request.filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

PromptRequest information(const QString& title, const QString& text)
{
    return {title, text, PromptIcon::Information, PromptButtons::Ok, PromptAnswer::Ok};
}

PromptRequest exclamation(const QString& title, const QString& text)
{
    return {title, text, PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok};
}

PromptRequest yesNoQuestion(const QString& title, const QString& text, PromptIcon icon)
{
    // No is the default button, so Enter alone declines.
    return {title, text, icon, PromptButtons::YesNo, PromptAnswer::No};
}

} // namespace zl604
