#pragma once
// Asking the user for one line of text goes through this seam: the program
// shows frmInputDialog, tests script the answers and check what was asked.

#include <QString>

#include <optional>

class QWidget;

namespace zl604 {

struct LineInputRequest {
    QString caption;     // the dialog's window caption
    QString prompt;      // the label above the text box
    QString initial;     // the text the box starts with
    int maxLength = 70;  // characters the box takes
};

class LineInput {
public:
    virtual ~LineInput() = default;
    // The text after OK; no value after Cancel.
    [[nodiscard]] virtual std::optional<QString> inputLine(QWidget* parent, const LineInputRequest& request) = 0;
};

} // namespace zl604
