/*
 * Builds the right-click menu of the plot strips as a tree of named actions and submenus, and
 * turns each triggered action into one commandChosen signal. prepare() must run before the menu is
 * shown: it stores the target (view, kind, channel, trace) and sets the captions, check marks and
 * visible trace items from plotMenuState. Every item's handler reads the stored target only when
 * it fires, so a command always goes to the strip of the last prepare() call. The constructor
 * calls prepare() once with default properties so the items have captions before the first real
 * opening.
 */
#include "views/gui/plotpopupmenu.h"

namespace zl604 {

PlotPopupMenu::PlotPopupMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("mnuPopUpRiCl"));

    m_scaley = addMenu(QStringLiteral("Y-Axis"));
    m_scaley->setObjectName(QStringLiteral("mnuPopUpRiClScaley"));
    m_scaley->menuAction()->setObjectName(QStringLiteral("mnuPopUpRiClScaley"));
    m_autoScale = addItem(m_scaley, "mnuPopUpRiClScaleyAutoScale", QStringLiteral("Auto Range"),
                          PlotMenuCommand::AutoRange, true);
    addItem(m_scaley, "mnuPopUpRiClScaleyDefaultValues", QStringLiteral("Default Range"),
            PlotMenuCommand::DefaultRange, false);
    addSeparatorNamed("mnuPopUpRiClLeer1");

    m_update = addItem(this, "mnuPopUpRiClUpdate", QStringLiteral("Update"), PlotMenuCommand::Update, true);
    QMenu* visible = addMenu(QStringLiteral("Visible"));
    visible->setObjectName(QStringLiteral("mnuPopUpRiClVisible"));
    visible->menuAction()->setObjectName(QStringLiteral("mnuPopUpRiClVisible"));
    for (int t = 0; t < kTraces; ++t) {
        const QByteArray name = "mnuPopUpRiClVisibleTrace_" + QByteArray::number(t);
        // Trace items start without text; prepare() gives them their captions. Passing t makes the
        // handler replace the target's trace with this item's trace.
        m_traces[t] = addItem(visible, name.constData(), QString(), PlotMenuCommand::TraceVisible, true, t);
    }
    addSeparatorNamed("mnuPopUpRiClLeer2");

    addItem(this, "mnuPopUpRiClReset", QStringLiteral("Clear"), PlotMenuCommand::Clear, false);
    addSeparatorNamed("mnuPopUpRiClLeer3");

    QMenu* properties = addMenu(QStringLiteral("Properties"));
    properties->setObjectName(QStringLiteral("mnuPopUpRiClProperties"));
    properties->menuAction()->setObjectName(QStringLiteral("mnuPopUpRiClProperties"));
    m_colors = addItem(properties, "mnuPopUpRiClPropertiesColors", QStringLiteral("Colors..."),
                       PlotMenuCommand::Colors, false);
    m_channelSettings = addItem(properties, "mnuPopUpRiClPropertiesChNSettings", QString(),
                                PlotMenuCommand::ChannelProperties, false);
    // The Colors and Channel properties items stay disabled until an editor is announced through
    // setPropertiesEditorAvailable(true).
    setPropertiesEditorAvailable(false);

    prepare(PlotView::Yt, 0, 0, 0, defaultDisplayProperties(QString()));
}

QAction* PlotPopupMenu::addItem(QMenu* menu, const char* name, const QString& text, PlotMenuCommand command,
                                bool checkable, int trace)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    // command and trace are captured by value at construction, but m_target is read through this
    // when the item fires.
    connect(action, &QAction::triggered, this, [this, command, trace] {
        PlotMenuTarget target = m_target;
        // The default trace of -1 marks items that are not tied to one trace; they keep the trace
        // of the prepared target.
        if (trace >= 0)
            target.trace = trace;
        emit commandChosen(command, target);
    });
    return action;
}

QAction* PlotPopupMenu::addSeparatorNamed(const char* name)
{
    QAction* separator = addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

void PlotPopupMenu::prepare(PlotView view, int kind, int channel, int trace, const DisplayProperties& props)
{
    // Kept for the item handlers, which emit a copy of it when an item is chosen.
    m_target = PlotMenuTarget{view, kind, channel, trace};
    const PlotMenuState state = plotMenuState(props, m_target);
    m_scaley->setTitle(state.scaleCaption);
    m_autoScale->setChecked(state.autoRangeChecked);
    m_update->setChecked(state.updateChecked);
    for (int t = 0; t < kTraces; ++t) {
        m_traces[t]->setText(state.traceCaptions[t]);
        m_traces[t]->setChecked(state.traceChecked[t]);
        // Only the first traceItems entries are shown; with traceItems 2, the items for traces 0
        // and 1 appear and the rest are hidden.
        m_traces[t]->setVisible(t < state.traceItems);
    }
    m_channelSettings->setText(state.channelPropertiesCaption);
}

void PlotPopupMenu::setPropertiesEditorAvailable(bool available)
{
    m_colors->setEnabled(available);
    m_channelSettings->setEnabled(available);
}

} // namespace zl604
