#pragma once
// Message boxes and file dialogs go through this seam: the program shows real
// dialogs, tests script the answers and check what was asked.

#include <QString>

class QWidget;

namespace zl604 {

enum class PromptIcon { None, Information, Exclamation, Question, Critical };
enum class PromptButtons { Ok, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Yes, No, Cancel };

struct PromptRequest {
    QString title;
    QString text;
    PromptIcon icon = PromptIcon::Information;
    PromptButtons buttons = PromptButtons::Ok;
    PromptAnswer defaultButton = PromptAnswer::Ok;
};

struct FileDialogRequest {
    QString title;
    QString filter;   // "Description (*.ext)|*.ext|..." as in the program's texts
    QString start;    // folder or file name to start at
    bool mustExist = false;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual PromptAnswer ask(QWidget* parent, const PromptRequest& request) = 0;
    // Empty text: cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
};

// The real dialogs.
class QtPrompter final : public Prompter {
public:
    PromptAnswer ask(QWidget* parent, const PromptRequest& request) override;
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;

    // The program's "Description|patterns|..." filter in the form QFileDialog
    // takes ("Description (patterns);;..."). The patterns after each '|' are the
    // ones the dialog offers, whatever the description shows in parentheses.
    [[nodiscard]] static QString toQtFilter(const QString& filter);
};

// Shorthands for the program's recurring message forms.
[[nodiscard]] PromptRequest information(const QString& title, const QString& text);
[[nodiscard]] PromptRequest exclamation(const QString& title, const QString& text);
// "Do you (realy) want ..." questions: Yes/No with No as the default.
[[nodiscard]] PromptRequest yesNoQuestion(const QString& title, const QString& text,
                                          PromptIcon icon = PromptIcon::Question);

} // namespace zl604
