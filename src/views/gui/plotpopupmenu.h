#pragma once
// mnuPopUpRiCl: the right-click menu of the plot strips (and of the noise
// analysis pictures). prepare() sets captions and check marks for the strip it
// opens over; a chosen item is reported with the command and its target, and
// the main window carries it out with the rules of views/plotmenu.h.

#include "views/plotmenu.h"

#include <QMenu>

#include <array>

class QAction;

namespace zl604 {

class PlotPopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit PlotPopupMenu(QWidget* parent = nullptr);

    void prepare(PlotView view, int kind, int channel, int trace, const DisplayProperties& props);
    [[nodiscard]] PlotMenuTarget target() const { return m_target; }

    // "Colors..." and "Properties of Channel N..." lead into the properties
    // editor and stay disabled while there is none.
    void setPropertiesEditorAvailable(bool available);

signals:
    // The target's trace is the chosen item's trace for TraceVisible.
    void commandChosen(zl604::PlotMenuCommand command, const zl604::PlotMenuTarget& target);

private:
    QAction* addItem(QMenu* menu, const char* name, const QString& text, PlotMenuCommand command, bool checkable,
                     int trace = -1);
    QAction* addSeparatorNamed(const char* name);

    PlotMenuTarget m_target;
    QMenu* m_scaley = nullptr;
    QAction* m_autoScale = nullptr;
    QAction* m_update = nullptr;
    std::array<QAction*, kTraces> m_traces{};
    QAction* m_colors = nullptr;
    QAction* m_channelSettings = nullptr;
};

} // namespace zl604
