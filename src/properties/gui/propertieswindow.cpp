// frmProperties: building the tabs, grids and menus, and the ways other
// windows open it at a given place.

#include "properties/gui/propertieswindow.h"

#include "core/versioninfo.h"
#include "properties/griddescription.h"
#include "properties/gui/propertygrid.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zl604 {

namespace {

// Tabs in the order of the display modes; the first four have a page per data kind.
constexpr int kKindTabs = 4;
// Tabs 4 and 5 have one page each, and pageIndex maps them to pages 12 and 13, after the twelve
// per-kind pages.
constexpr int kTab3DView = 4;
constexpr int kTabCapture = 5;

// Indexed by tab; the Password tab is added after these and has no entry here.
const char* const kTabCaptions[] = {"Text", "Plot Y/t", "Histogram", "Plot Drift", "3D View", "Capture"};

} // namespace

// The pages must exist before buildTabs, which builds one grid per page from them. The model is
// held by reference, so every edit lands in the caller's record.
PropertiesWindow::PropertiesWindow(DisplayProperties& model, Prompter& prompter, QString programFolder,
                                   QWidget* parent)
    : QMainWindow(parent), m_model(model), m_prompter(prompter), m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmProperties"));
    setWindowFlag(Qt::Window);
    setWindowTitle(versionInfo().productName + QStringLiteral(" - Properties"));
    m_pages = allPagesInFileOrder(m_model);
    buildMenus();
    buildTabs();
    // The default size, wider where the pages need it for whole captions.
    resize(std::max(480, sizeHint().width()), 600);
}

PropertiesWindow::~PropertiesWindow() = default;

// The File menu is kept so setMenusEnabled can disable it as a whole, while Default is an action
// placed straight on the menu bar rather than a menu.
void PropertiesWindow::buildMenus()
{
    m_mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    m_mnuFile->setObjectName(QStringLiteral("mnuFile"));
    m_mnuFile->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    QAction* open = m_mnuFile->addAction(QStringLiteral("&Open..."));
    open->setObjectName(QStringLiteral("mnuFileOpen"));
    QAction* saveAs = m_mnuFile->addAction(QStringLiteral("Save &As..."));
    saveAs->setObjectName(QStringLiteral("mnuFileSaveAs"));
    m_mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileLeer1"));
    QAction* exit = m_mnuFile->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));

    m_mnuDefault = menuBar()->addAction(QStringLiteral("&Default"));
    m_mnuDefault->setObjectName(QStringLiteral("mnuDefault"));

    connect(open, &QAction::triggered, this, &PropertiesWindow::onFileOpen);
    connect(saveAs, &QAction::triggered, this, &PropertiesWindow::onFileSaveAs);
    // Exit only hides the window, so it keeps its state and can be shown again.
    connect(exit, &QAction::triggered, this, &QWidget::hide);
    connect(m_mnuDefault, &QAction::triggered, this, &PropertiesWindow::onDefaultCommand);
}

void PropertiesWindow::buildTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SmartTab1"));
    // Sized before any grid is built, because buildGrid stores each grid at m_grids[page] instead
    // of appending it.
    m_grids.assign(m_pages.size(), nullptr);

    const char* const selectors[kKindTabs] = {"cboModeText", "cboModeYt", "cboModeNoiseAna", "cboModeDrift"};
    for (int tab = 0; tab < kKindTabs; ++tab)
        m_tabs->addTab(buildKindTab(tab, selectors[tab]), QString::fromLatin1(kTabCaptions[tab]));
    // 3D View and Capture have no kind selector, so their single grid sits directly in the tab.
    for (int tab = kTab3DView; tab <= kTabCapture; ++tab)
        m_tabs->addTab(buildGrid(pageIndex(tab, 0), m_tabs), QString::fromLatin1(kTabCaptions[tab]));
    // Behind the display tabs, so their indices stay those of the display modes.
    m_tabs->addTab(buildPasswordTab(), QStringLiteral("Password"));
    setCentralWidget(m_tabs);
}

// The three-entry selector picks the grid in the stack. Grids are added in kind order, so the
// combo index and the stack index both equal the data kind.
QWidget* PropertiesWindow::buildKindTab(int tab, const char* selectorName)
{
    auto* page = new QWidget(m_tabs);
    auto* layout = new QVBoxLayout(page);
    auto* selector = new QComboBox(page);
    selector->setObjectName(QString::fromLatin1(selectorName));
    selector->addItems({QStringLiteral("Angular Data"), QStringLiteral("Vector Length"), QStringLiteral("Vector Angle")});
    auto* stack = new QStackedWidget(page);
    for (int kind = 0; kind < kDataKinds; ++kind)
        stack->addWidget(buildGrid(pageIndex(tab, kind), stack));
    layout->addWidget(selector);
    layout->addWidget(stack, 1);
    connect(selector, &QComboBox::currentIndexChanged, stack, &QStackedWidget::setCurrentIndex);
    m_kindSelectors[tab] = selector;
    m_kindStacks[tab] = stack;
    return page;
}

PropertyGrid* PropertiesWindow::buildGrid(int page, QWidget* parent)
{
    const PropertyPage& described = m_pages[page];
    auto* grid = new PropertyGrid(parent);
    // Per-kind pages are a control array: prpListYt_0 .. prpListYt_2.
    grid->setObjectName(described.dataKind >= 0 ? described.name + QLatin1Char('_') + QString::number(described.dataKind)
                                                : described.name);
    // Values and states are read from the model once here; later changes reach the grid through
    // refreshPage or setValue.
    grid->setCategories(describePage(described));
    m_grids[page] = grid;

    // Each lambda captures the page index, so one handler serves every grid and still knows which
    // page sent the signal.
    connect(grid, &PropertyGrid::valueChanged, this,
            [this, page](const QString& caption, const QString& text) { onValueChanged(page, caption, text); });
    connect(grid, &PropertyGrid::buttonPressed, this,
            [this, page](const QString& caption) { onButtonPressed(page, caption); });
    // While an edit is open in any grid, the File menu and Default are disabled.
    connect(grid, &PropertyGrid::editBegins, this, [this] { setMenusEnabled(false); });
    connect(grid, &PropertyGrid::editEnds, this, [this] { setMenusEnabled(true); });
    return grid;
}

int PropertiesWindow::pageIndex(int tab, int kind)
{
    // Kind tabs hold three pages each and the others one. For example, tab 1 kind 2 gives 1*3+2 =
    // 5, and tab 5 gives 4*3+(5-4) = 13. From tab 4 on, kind is ignored.
    return tab < kKindTabs ? tab * kDataKinds + kind : kKindTabs * kDataKinds + (tab - kKindTabs);
}

PropertyGrid* PropertiesWindow::grid(PageKind page, int kind) const
{
    // An out-of-range kind gives null even for the 3D View and Capture pages, which otherwise
    // ignore the kind.
    if (kind < 0 || kind >= kDataKinds)
        return nullptr;
    switch (page) {
    case PageKind::Text: return m_grids[pageIndex(0, kind)];
    case PageKind::PlotYt: return m_grids[pageIndex(1, kind)];
    case PageKind::NoiseAna: return m_grids[pageIndex(2, kind)];
    case PageKind::Drift: return m_grids[pageIndex(3, kind)];
    case PageKind::View3D: return m_grids[pageIndex(kTab3DView, 0)];
    case PageKind::Capture: return m_grids[pageIndex(kTabCapture, 0)];
    case PageKind::Other: break;
    }
    return nullptr;
}

// ---- opening at a given place ----------------------------------------------------

void PropertiesWindow::showView(int tab, int kind)
{
    m_tabs->setCurrentIndex(tab);
    // A kind outside 0..2 leaves the selector, and so the shown grid, as it was.
    if (tab < kKindTabs && kind >= 0 && kind < kDataKinds)
        m_kindSelectors[tab]->setCurrentIndex(kind);
}

// Shows the window if it is hidden, then brings it to the front and gives it focus.
void PropertiesWindow::present()
{
    show();
    raise();
    activateWindow();
}

void PropertiesWindow::EnsureVisible(ViewMode view, int kind, int channel)
{
    const int tab = static_cast<int>(view);
    // Only tabs 0..4 are accepted; the Capture tab and any other value are ignored.
    if (tab < 0 || tab > kTab3DView)
        return;
    showView(tab, kind);
    present();
    // The grid is chosen by the selector's current index, not by kind, so an out-of-range kind
    // scrolls the kind already shown.
    if (tab < kKindTabs && channel >= 0 && channel < kChannels) {
        // Scrolling to the channel's last item brings its category into view
        // as far as it fits.
        PropertyGrid* shown = m_grids[pageIndex(tab, m_kindSelectors[tab]->currentIndex())];
        // Channel 0 asks for the captions under the prefix "Channel 1"; if none are found, nothing
        // is scrolled.
        const QStringList items = shown->itemCaptions(channelPrefix(channel));
        if (!items.isEmpty())
            shown->EnsureVisible(items.last());
    }
}

void PropertiesWindow::showCategory(ViewMode view, int kind, const QString& caption)
{
    const int tab = static_cast<int>(view);
    if (tab < 0 || tab > kTab3DView)
        return;
    showView(tab, kind);
    present();
    // The 3D View has a single page, so its kind is 0 whatever was passed.
    const int k = tab < kKindTabs ? m_kindSelectors[tab]->currentIndex() : 0;
    m_grids[pageIndex(tab, k)]->ensureCategoryVisible(caption);
}

void PropertiesWindow::showCaptureItem(const QString& caption)
{
    showView(kTabCapture, 0);
    present();
    PropertyGrid* capture = m_grids[pageIndex(kTabCapture, 0)];
    // When no item has that caption, the caption is tried as a category caption instead.
    if (!capture->selectItem(caption))
        capture->selectCategory(caption);
}

void PropertiesWindow::setCapturePageReadOnly(bool readOnly)
{
    // This lock also marks a running capture: keepRunningCaptureSettings reads it back through
    // capturePageReadOnly.
    m_grids[pageIndex(kTabCapture, 0)]->setReadOnly(readOnly);
}

bool PropertiesWindow::capturePageReadOnly() const
{
    return m_grids[pageIndex(kTabCapture, 0)]->isReadOnly();
}

} // namespace zl604
