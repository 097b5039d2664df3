// frmMain's "Auto Range All Channels" and "Default Range All Channels" (Display
// menu and display toolbar, in the Y/t, Histogram and drift views): the strip
// menu's Auto Range and Default Range for every Channel of the shown kind.
#include "app/mainwindow.h"

#include "views/gui/plotpopupmenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace zl604 {

void MainWindow::buildRangeCommands()
{
    // One action each serves the menu item and the toolbar button, so both share
    // the check mark and the shortcut.
    m_mnuDispAutoRangeAll = new QAction(QStringLiteral("&Auto Range All Channels"), this);
    m_mnuDispAutoRangeAll->setObjectName(QStringLiteral("mnuDispAutoRangeAll"));
    m_mnuDispAutoRangeAll->setProperty("key", QStringLiteral("AutoRangeAll"));
    m_mnuDispAutoRangeAll->setIconText(QStringLiteral("Auto Range"));
    m_mnuDispAutoRangeAll->setCheckable(true);
    m_mnuDispAutoRangeAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_mnuDispAutoRangeAll->setToolTip(QStringLiteral("Auto Range All Channels (Ctrl+R)"));
    m_mnuDispDefaultRangeAll = new QAction(QStringLiteral("De&fault Range All Channels"), this);
    m_mnuDispDefaultRangeAll->setObjectName(QStringLiteral("mnuDispDefaultRangeAll"));
    m_mnuDispDefaultRangeAll->setProperty("key", QStringLiteral("DefaultRangeAll"));
    m_mnuDispDefaultRangeAll->setIconText(QStringLiteral("Default Range"));
    m_mnuDispDefaultRangeAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_mnuDispDefaultRangeAll->setToolTip(QStringLiteral("Default Range All Channels (Ctrl+Shift+R)"));

    QMenu* disp = findChild<QMenu*>(QStringLiteral("mnuDisp"));
    disp->insertActions(m_dispSeparators.value(1), {m_mnuDispAutoRangeAll, m_mnuDispDefaultRangeAll});
    auto* bar = findChild<QToolBar*>(QStringLiteral("tbrDisplay"));
    bar->insertActions(findChild<QAction*>(QStringLiteral("tbrDisplayClear")),
                       {m_mnuDispAutoRangeAll, m_mnuDispDefaultRangeAll});

    connect(m_mnuDispAutoRangeAll, &QAction::triggered, this, &MainWindow::onAutoRangeAll);
    connect(m_mnuDispDefaultRangeAll, &QAction::triggered, this, &MainWindow::onDefaultRangeAll);
    // The strip menu and the editor change single flags; the check mark follows
    // them when the menu opens (and at every view switch and property refresh).
    connect(disp, &QMenu::aboutToShow, this, &MainWindow::showAutoRangeAll);
    connect(m_plotMenu, &PlotPopupMenu::commandChosen, this, &MainWindow::showAutoRangeAll);
}

std::optional<PlotView> MainWindow::shownPlotView() const
{
    switch (m_view.viewMode()) {
    case ViewMode::PlotYt: return PlotView::Yt;
    case ViewMode::Histogram: return PlotView::NoiseAnalysis;
    case ViewMode::PlotDrift: return PlotView::Drift;
    default: return std::nullopt;
    }
}

void MainWindow::showAutoRangeAll()
{
    if (!m_mnuDispAutoRangeAll)
        return;
    const std::optional<PlotView> view = shownPlotView();
    m_mnuDispAutoRangeAll->setChecked(view && plotAutoRangeAllOn(*m_deps.properties, *view, m_view.dataKind()));
}

void MainWindow::onAutoRangeAll(bool on)
{
    const std::optional<PlotView> view = shownPlotView();
    if (!view)
        return;
    // As the strip menu's Auto Range, for every Channel.
    const bool wasActive = m_tmrYtAutoScale->isActive();
    m_tmrYtAutoScale->stop();
    setPlotAutoRangeAll(*m_deps.properties, *view, m_view.dataKind(), on);
    refreshPropertiesWindow();
    if (wasActive)
        m_tmrYtAutoScale->start();
    showAutoRangeAll();
}

void MainWindow::onDefaultRangeAll()
{
    const std::optional<PlotView> view = shownPlotView();
    if (!view)
        return;
    // As the strip menu's Default Range, for every Channel.
    for (const PlotMenuTarget& target : setPlotDefaultRangeAll(*m_deps.properties, *view, m_view.dataKind()))
        pushRangeToEditor(target.view, target.kind, target.channel, target.trace);
    RefreshProperties();
}

} // namespace zl604
