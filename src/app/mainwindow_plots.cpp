// frmMain's plot tools: the Y/t cursors and their window, the strip menu shared
// by the plot views and the text grids, the 3D pictures' menu, the auto-scale
// timer, and the hand-over to the properties editor.
#include "app/mainwindow.h"

#include "core/versioninfo.h"
#include "processing/gui/driftcontroller.h"
#include "properties/gui/propertieswindow.h"
#include "views/gui/cursorwindow.h"
#include "views/gui/noiseview.h"
#include "views/gui/plotpopupmenu.h"
#include "views/gui/textview.h"
#include "views/gui/view3d.h"
#include "views/gui/ytview.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace zl604 {

PropertiesWindow* MainWindow::makePropertiesWindow()
{
    // An empty programFolder falls back to the executable's folder.
    const QString folder = m_deps.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                          : m_deps.programFolder;
    auto* window = new PropertiesWindow(*m_deps.properties, *m_deps.prompter, folder, this);
    window->setAdministratorPassword(m_deps.adminPassword, m_deps.store);
    // The capture page's read-only state is taken once, from whether a capture runs when the
    // window is made.
    window->setCapturePageReadOnly(captureRunning());
    connect(window, &PropertiesWindow::propertiesApplied, this, &MainWindow::RefreshProperties);
    // The editor's capture text reaches the status bar only while no capture runs, so it cannot
    // overwrite a running capture's own status.
    connect(window, &PropertiesWindow::captureStatusTextChanged, this, [this](const QString& text) {
        if (!captureRunning())
            m_lblStatusDataCapture->setText(text);
    });
    return window;
}

// Hands out the window through get(), as the commands here do; made() is used instead wherever a
// window not made yet is simply skipped.
PropertiesWindow* MainWindow::propertiesWindow() { return m_propertiesWindow.get(); }

void MainWindow::buildPlotTools()
{
    // Enables the Properties menu item and button that buildMenus and buildToolbar left disabled;
    // both show, raise and activate the same window.
    for (QAction* a : {findChild<QAction*>(QStringLiteral("mnuOptionsProperties")), m_tbProperties}) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] {
            PropertiesWindow* window = m_propertiesWindow.get();
            window->show();
            window->raise();
            window->activateWindow();
        });
    }

    for (QAction* a : {m_mnuDispCursors, m_tbCursors}) {
        a->setEnabled(true);
        // The action's own check state after the trigger decides between showing and hiding the
        // cursors.
        connect(a, &QAction::triggered, this, [this, a] { onCursorsCommand(a->isChecked()); });
    }
    connect(m_areas->ytView(), &YtView::cursorsChanged, this, &MainWindow::UpdateCursorWindowValues);

    m_plotMenu = new PlotPopupMenu(this);
    m_plotMenu->setPropertiesEditorAvailable(true);
    connect(m_plotMenu, &PlotPopupMenu::commandChosen, this, &MainWindow::onPlotMenuCommand);
    // The Y/t and Text views pass a Channel with trace 0; the noise view passes a trace, and its
    // Channel comes from the intake's noise channel.
    connect(m_areas->ytView(), &YtView::contextMenuRequested, this, [this](int channel, const QPoint& pos) {
        openPlotMenu(channel, 0, pos);
    });
    connect(m_areas->noiseView(), &NoiseView::contextMenuRequested, this, [this](int trace, const QPoint& pos) {
        openPlotMenu(m_intake.noiseChannel(), trace, pos);
    });
    connect(m_areas->textView(), &TextView::contextMenuRequested, this, [this](int channel, const QPoint& pos) {
        openPlotMenu(channel, 0, pos);
    });

    // The 3D pictures' menu has the one entry that leads into the editor's 3D page.
    auto* menu3D = new QMenu(this);
    menu3D->setObjectName(QStringLiteral("mnuPopUp3D"));
    QAction* properties3D = menu3D->addAction(QStringLiteral("Properties of 3D View..."));
    properties3D->setObjectName(QStringLiteral("mnuPopUp3DProperties"));
    // The Channel is stored in the action's data by the 3D view's context-menu handler when the
    // menu pops up and read back when the entry is chosen, so one menu serves every 3D picture.
    connect(properties3D, &QAction::triggered, this, [this, properties3D] {
        m_propertiesWindow.get()->EnsureVisible(ViewMode::View3D, m_view.dataKind(), properties3D->data().toInt());
    });
    connect(m_areas->view3D(), &View3D::contextMenuRequested, this, [menu3D, properties3D](int channel, const QPoint& pos) {
        properties3D->setData(channel);
        menu3D->popup(pos);
    });

    connect(m_mnuDispModeYMinMax, &QAction::toggled, m_areas->ytView(), &YtView::setMinMaxMode);

    m_tmrYtAutoScale = new QTimer(this);
    m_tmrYtAutoScale->setObjectName(QStringLiteral("tmrYtAutoScale"));
    // One tick per second; the timer is only created here, not started.
    m_tmrYtAutoScale->setInterval(1000);
    connect(m_tmrYtAutoScale, &QTimer::timeout, this, &MainWindow::autoScaleTick);
}

CursorWindow* MainWindow::makeCursorWindow()
{
    auto* window = new CursorWindow(this);
    // Closing the window unchecks both cursor commands and, through UpdateCursorWindowValues,
    // hides the cursors in the Y/t view.
    connect(window, &CursorWindow::closeRequested, this, [this] {
        m_mnuDispCursors->setChecked(false);
        m_tbCursors->setChecked(false);
        UpdateCursorWindowValues();
    });
    return window;
}

void MainWindow::UpdateCursorWindowValues()
{
    // The Y/t view's cursors follow the menu check; texts are sent only when the cursor window has
    // been made.
    m_areas->ytView()->setCursorsShown(m_mnuDispCursors->isChecked());
    if (CursorWindow* window = m_cursorWindow.made())
        window->showTexts(
            m_areas->ytView()->cursorWindowTexts(versionInfo().productName, m_cboDisplayData->itemText(m_view.dataKind())));
}

void MainWindow::onCursorsCommand(bool on)
{
    m_mnuDispCursors->setChecked(on);
    m_tbCursors->setChecked(on);
    if (!on) {
        UpdateCursorWindowValues();
        if (m_cursorWindow.made())
            m_cursorWindow.made()->hide();
        return;
    }
    // get() makes the window on first use; its texts are filled before it is placed, so it appears
    // with current values.
    CursorWindow* window = m_cursorWindow.get();
    UpdateCursorWindowValues();
    // Beside the main window, on the right when the screen has room for it.
    const QRect frame = frameGeometry();
    const QScreen* screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QPoint at(frame.right() + 1, frame.top());
    // Example: the main frame spans x 700 to 999 and the cursor window is 300 wide; 1000 + 300
    // passes a room right edge of 1279, so with a window frame width of 310 it moves to x 390,
    // left of the main window, and never left of room.left().
    if (!room.isEmpty() && at.x() + window->width() > room.right())
        at.setX(qMax(room.left(), frame.left() - window->frameGeometry().width()));
    window->move(at);
    window->show();
}

void MainWindow::openPlotMenu(int channel, int trace, const QPoint& globalPos)
{
    // Histogram maps to the noise view and PlotDrift to drift; every other mode, Text and 3D
    // included, uses the Y/t menu.
    PlotView view = PlotView::Yt;
    switch (m_view.viewMode()) {
    case ViewMode::Histogram: view = PlotView::NoiseAnalysis; break;
    case ViewMode::PlotDrift: view = PlotView::Drift; break;
    default: break;
    }
    // Remembered so the menu's editor commands open the Text page instead of the one for
    // target.view.
    m_plotMenuFromText = m_view.viewMode() == ViewMode::Text;
    m_plotMenu->prepare(view, m_view.dataKind(), channel, trace, *m_deps.properties);
    m_plotMenu->popup(globalPos);
}

void MainWindow::onPlotMenuCommand(PlotMenuCommand command, const PlotMenuTarget& target)
{
    DisplayProperties& props = *m_deps.properties;
    const ViewMode editorView = m_plotMenuFromText ? ViewMode::Text : static_cast<ViewMode>(target.view);
    switch (command) {
    case PlotMenuCommand::AutoRange: {
        // Stopping and restarting resets the one-second countdown, so the next autoScaleTick comes
        // a full second after the toggle; the timer restarts only if it was running.
        const bool wasActive = m_tmrYtAutoScale->isActive();
        m_tmrYtAutoScale->stop();
        togglePlotAutoRange(props, target);
        refreshPropertiesWindow();
        if (wasActive)
            m_tmrYtAutoScale->start();
        break;
    }
    case PlotMenuCommand::DefaultRange:
        // Each trace whose range was reset is pushed to an open editor before the views are
        // refreshed.
        for (int trace : setPlotDefaultRange(props, target))
            pushRangeToEditor(target.view, target.kind, target.channel, trace);
        RefreshProperties();
        break;
    case PlotMenuCommand::Update:
    case PlotMenuCommand::TraceVisible:
        if (command == PlotMenuCommand::Update)
            togglePlotUpdate(props, target);
        else
            togglePlotTraceVisible(props, target);
        RefreshProperties();
        refreshPropertiesWindow();
        break;
    case PlotMenuCommand::Clear:
        // The intake's text minimum and maximum for the Channel are reset in every view mode; the
        // shown view's own data is then cleared as well.
        m_intake.resetTextMinMax(target.channel);
        if (m_view.viewMode() == ViewMode::Text) {
            m_areas->textView()->resetMinMax(target.channel);
        } else if (m_view.viewMode() == ViewMode::Histogram) {
            m_areas->noiseView()->resetHistogram(target.trace);
        } else {
            m_areas->ytView()->clearStrip(target.channel);
            m_areas->ytView()->refreshStrip(target.channel);
        }
        break;
    case PlotMenuCommand::Colors:
        m_propertiesWindow.get()->showCategory(editorView, target.kind, QStringLiteral("Colors"));
        break;
    case PlotMenuCommand::ChannelProperties:
        m_propertiesWindow.get()->EnsureVisible(editorView, target.kind, target.channel);
        break;
    }
}

void MainWindow::refreshPropertiesWindow()
{
    // A window not made yet is skipped; it reads current values when it is made.
    if (PropertiesWindow* window = m_propertiesWindow.made())
        window->RefreshProperties();
}

void MainWindow::pushRangeToEditor(PlotView view, int kind, int channel, int trace)
{
    // A properties window made later reads the ranges from the model.
    PropertiesWindow* window = m_propertiesWindow.made();
    if (window == nullptr)
        return;
    // Each view has its own pair of editor refreshes, minimum then maximum.
    switch (view) {
    case PlotView::Yt:
        window->RefreshProperties_Yt_Min(kind, channel, trace);
        window->RefreshProperties_Yt_Max(kind, channel, trace);
        break;
    case PlotView::NoiseAnalysis:
        window->RefreshProperties_NoiseAna_Min(kind, channel, trace);
        window->RefreshProperties_NoiseAna_Max(kind, channel, trace);
        break;
    case PlotView::Drift:
        window->RefreshProperties_Drift_Min(kind, channel, trace);
        window->RefreshProperties_Drift_Max(kind, channel, trace);
        break;
    }
}

void MainWindow::autoScaleTick()
{
    // Nothing is pushed unless the Connect menu item is checked, which onConnectionChanged sets
    // only on state 1.
    if (!m_mnuDeviceConnect->isChecked())
        return;
    // Ranges that auto range moved while drawing reach the editor here, once a
    // second, instead of on every block.
    auto push = [this](PlotView view) {
        for (const PlotAutoScaleItem& item : plotAutoScaleItems(*m_deps.properties, view, m_view.dataKind()))
            pushRangeToEditor(view, m_view.dataKind(), item.channel, item.trace);
    };
    // Every view, not only the one shown: a range moved just before a view
    // switch still reaches the editor.
    push(PlotView::Yt);
    push(PlotView::NoiseAnalysis);
    // Drift ranges are pushed only while the drift measurement is active.
    if (m_drift->active())
        push(PlotView::Drift);
    // While the cursors are on, their texts are refreshed once a second as well.
    if (m_mnuDispCursors->isChecked())
        UpdateCursorWindowValues();
}

} // namespace zl604
