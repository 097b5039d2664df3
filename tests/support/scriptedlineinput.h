#pragma once
// Answers one-line input dialogs from a script and records what was asked.

#include "core/gui/lineinput.h"

#include <QList>

#include <deque>
#include <optional>

namespace zl604::testing {

class ScriptedLineInput final : public LineInput {
public:
    std::optional<QString> inputLine(QWidget*, const LineInputRequest& request) override
    {
        asked.append(request);
        if (answers.empty())
            return std::nullopt;  // unscripted: the user cancelled
        std::optional<QString> a = answers.front();
        answers.pop_front();
        return a;
    }

    std::deque<std::optional<QString>> answers;  // no value: Cancel
    QList<LineInputRequest> asked;
};

} // namespace zl604::testing
