#pragma once
// The tour's message boxes and file dialogs: nobody is there to answer, so every
// question gets its default button and every file dialog is cancelled, except
// an open-file dialog the tour has chosen a file for. What was asked goes to
// the log, so a tour that met a message says so.

#include "core/gui/prompter.h"

#include <QTextStream>

#include <utility>

namespace zl604::tour {

class TourPrompter final : public Prompter {
public:
    PromptAnswer ask(QWidget*, const PromptRequest& request) override
    {
        QTextStream(stderr) << "message: " << request.title << ": " << QString(request.text).replace('\n', ' ')
                            << '\n';
        return request.buttons == PromptButtons::Ok ? PromptAnswer::Ok : request.defaultButton;
    }
    QString openFileName(QWidget*, const FileDialogRequest&) override { return std::exchange(nextOpenFile, {}); }
    QString saveFileName(QWidget*, const FileDialogRequest&) override { return {}; }

    // The answer of the next open-file dialog (once).
    QString nextOpenFile;
};

} // namespace zl604::tour
