#pragma once
// Answers message boxes and file dialogs from a script and records what was asked.

#include "core/gui/prompter.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

namespace zl604::testing {

class ScriptedPrompter final : public Prompter {
public:
    PromptAnswer ask(QWidget*, const PromptRequest& request) override
    {
        asked.append(request);
        if (whileAsking)
            whileAsking(request);
        if (answers.empty())
            return request.defaultButton;
        const PromptAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString openFileName(QWidget*, const FileDialogRequest& request) override { return nextFile(request); }
    QString saveFileName(QWidget*, const FileDialogRequest& request) override { return nextFile(request); }

    std::deque<PromptAnswer> answers; // unscripted questions get their default button
    QStringList files;                // empty list: the dialog is cancelled
    QList<PromptRequest> asked;
    QList<FileDialogRequest> fileDialogs;
    // Runs while a question is open, as the events a modal message box lets through.
    std::function<void(const PromptRequest&)> whileAsking;

private:
    QString nextFile(const FileDialogRequest& request)
    {
        fileDialogs.append(request);
        return files.isEmpty() ? QString() : files.takeFirst();
    }
};

} // namespace zl604::testing
