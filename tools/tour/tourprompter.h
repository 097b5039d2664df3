#pragma once
// The tour's message boxes and file dialogs: nobody is there to answer, so every
// question gets its default button and every file dialog is cancelled. What was
// asked goes to the log, so a tour that met a message says so.

#include "core/gui/prompter.h"

#include <QTextStream>

namespace zl604::tour {

class TourPrompter final : public Prompter {
public:
    PromptAnswer ask(QWidget*, const PromptRequest& request) override
    {
        QTextStream(stderr) << "message: " << request.title << ": " << QString(request.text).replace('\n', ' ')
                            << '\n';
        return request.buttons == PromptButtons::Ok ? PromptAnswer::Ok : request.defaultButton;
    }
    QString openFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
};

} // namespace zl604::tour
