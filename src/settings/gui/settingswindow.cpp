// frmSettings: building the menus and pages, the state of the controls and closing.

#include "settings/gui/settingswindow.h"

#include "core/versioninfo.h"
#include "properties/gui/propertygrid.h"
#include "settings/devicesettings.h"
#include "settings/parametertable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zl604 {

namespace {

// The generic page gets its own title. Any other page is a channel shown 1-based: page 0 →
// "Settings of Channel 1:".
QString pageTitle(int page)
{
    return page == kSettingsGenericPage ? QStringLiteral("Generic Settings:")
                                        : QStringLiteral("Settings of Channel ") + QString::number(page + 1) +
                                              QStringLiteral(":");
}

// Same mapping as pageTitle, for example page 7 → "Channel 8".
QString tabCaption(int page)
{
    return page == kSettingsGenericPage ? QStringLiteral("System")
                                        : QStringLiteral("Channel ") + QString::number(page + 1);
}

// Builds per-page and per-memory object names, for example ("prpList", 3) → "prpList_3".
QString indexed(const char* name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

} // namespace

// Menus and pages are built before applyControls, which reads both. The model's signals are
// connected only afterwards, so no slot runs on a half-built window.
SettingsWindow::SettingsWindow(DeviceSettings& settings, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmSettings"));
    // Qt::Window makes it a top-level window even though it has a parent.
    setWindowFlag(Qt::Window);
    showSystemName(m_settings.systemName());
    buildMenus();
    buildPages();
    m_tabs->setCurrentIndex(0);
    applyControls();
    connect(&m_settings, &DeviceSettings::pageChanged, this, &SettingsWindow::showPage);
    connect(&m_settings, &DeviceSettings::lockChanged, this, &SettingsWindow::showLock);
    connect(&m_settings, &DeviceSettings::controlsChanged, this, &SettingsWindow::applyControls);
    connect(&m_settings, &DeviceSettings::systemNameChanged, this, &SettingsWindow::showSystemName);
    // A disconnect hides the window without going through closeEvent's busy check.
    connect(&m_settings, &DeviceSettings::disconnected, this, &QWidget::hide);

    m_tmrTimeout = new QTimer(this);
    m_tmrTimeout->setObjectName(QStringLiteral("tmrTimeout"));
    // The timer only ticks every 100 ms; DeviceSettings::timeoutTick decides when a request is
    // given up.
    m_tmrTimeout->setInterval(100);
    connect(m_tmrTimeout, &QTimer::timeout, this, &SettingsWindow::TimeoutTick);
    // The timer runs for the window's whole life. Passing isVisible() lets the model count only
    // the time the window is shown.
    m_tmrTimeout->start();
    // The default size, wider where the pages need it for whole captions.
    resize(std::max(460, sizeHint().width()), 620);
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::showSystemName(const QString& name)
{
    setWindowTitle(versionInfo().productName + QStringLiteral(" - Settings of System ") + name);
}

void SettingsWindow::buildMenus()
{
    m_mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    m_mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // The menu's action gets the same name as the menu, so either can be found by that name.
    m_mnuFile->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    QAction* exit = m_mnuFile->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    // Exit goes through close() and so through closeEvent: the window is hidden, or it beeps while
    // busy.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    m_mnuDevice = menuBar()->addMenu(QStringLiteral("&System"));
    m_mnuDevice->setObjectName(QStringLiteral("mnuDevice"));
    m_mnuDevice->menuAction()->setObjectName(QStringLiteral("mnuDevice"));
    QAction* read = m_mnuDevice->addAction(QStringLiteral("&Read Out"));
    read->setObjectName(QStringLiteral("mnuDeviceSettingsRd"));
    connect(read, &QAction::triggered, &m_settings, &DeviceSettings::SettingsReadAll);
    m_mnuDevice->addSeparator()->setObjectName(QStringLiteral("mnuDeviceLeer1"));
    // The memory commands sit in "&Setup", so that after a time-out only
    // "&Read Out" is left to use.
    m_mnuDeviceSetup = m_mnuDevice->addMenu(QStringLiteral("&Setup"));
    m_mnuDeviceSetup->setObjectName(QStringLiteral("mnuDeviceSetup"));
    m_mnuDeviceSetup->menuAction()->setObjectName(QStringLiteral("mnuDeviceSetup"));
    // The last argument picks the model call: true recalls from a memory, false saves to it.
    buildMemoryMenu(m_mnuDeviceSetup, QStringLiteral("&Recall From"), "mnuDeviceLoadFrom",
                    "mnuDeviceLoadFromUserMemory", "mnuDeviceLoadFromFactorySettings", true);
    QMenu* saveTo = buildMemoryMenu(m_mnuDeviceSetup, QStringLiteral("&Save To"), "mnuDeviceSaveTo",
                                    "mnuDeviceSaveToUserMemory", "mnuDeviceSaveToFactorySettings", false);
    // The factory settings are not to be overwritten from here.
    for (QAction* action : saveTo->actions())
        if (action->objectName() == QLatin1String("mnuDeviceSaveToFactorySettings") ||
            action->objectName() == QLatin1String("mnuDeviceSaveToLeer1"))
            action->setVisible(false);
    m_mnuDevice->addSeparator()->setObjectName(QStringLiteral("mnuDeviceLeer2"));
    m_mnuDeviceAutoTuning = m_mnuDevice->addAction(QStringLiteral("&Automatic Tuning..."));
    m_mnuDeviceAutoTuning->setObjectName(QStringLiteral("mnuDeviceAutoTuning"));
    // This is a signal-to-signal connection: the window only forwards the command to whoever
    // handles autoTuningRequested.
    connect(m_mnuDeviceAutoTuning, &QAction::triggered, this, &SettingsWindow::autoTuningRequested);

    m_mnuOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    m_mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    m_mnuOptions->menuAction()->setObjectName(QStringLiteral("mnuOptions"));
    m_mnuOptionsLockCriticalSettings = m_mnuOptions->addAction(QStringLiteral("&Lock critical Settings"));
    m_mnuOptionsLockCriticalSettings->setObjectName(QStringLiteral("mnuOptionsLockCriticalSettings"));
    m_mnuOptionsLockCriticalSettings->setCheckable(true);
    // The initial check mark comes from the model; later changes arrive through showLock.
    m_mnuOptionsLockCriticalSettings->setChecked(m_settings.lockCriticalSettings());
    // The action toggles its own check mark; the settings apply it to the pages.
    connect(m_mnuOptionsLockCriticalSettings, &QAction::triggered, &m_settings,
            &DeviceSettings::setLockCriticalSettings);
}

// Adds ten user memories, numbered 0..9 for the model, and the factory settings as memory 10.
// `load` fixes which DeviceSettings call every action makes. The menu is returned so the caller
// can adjust its items.
QMenu* SettingsWindow::buildMemoryMenu(QMenu* parent, const QString& title, const char* name, const char* userName,
                                       const char* factoryName, bool load)
{
    QMenu* menu = parent->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    for (int memory = 0; memory < 10; ++memory) {
        // "User Memory &1" .. "User Memory 1&0"
        const QString number = QString::number(memory + 1);
        QString caption = QStringLiteral("User Memory ") + number;
        // Puts the '&' before the last character, so the mnemonic is the last digit: "User Memory
        // 1" → "User Memory &1", "User Memory 10" → "User Memory 1&0".
        caption.insert(caption.size() - 1, QLatin1Char('&'));
        QAction* action = menu->addAction(caption);
        // For example, memory 0 ("User Memory 1") in the save menu is named
        // "mnuDeviceSaveToUserMemory_0".
        action->setObjectName(indexed(userName, memory));
        // memory and load are captured by value, so each action keeps its own index.
        connect(action, &QAction::triggered, this, [this, memory, load] {
            load ? m_settings.SettingsLoadFromMemory(memory) : m_settings.SettingsSaveToMemory(memory);
        });
    }
    // For the save menu this gives "mnuDeviceSaveToLeer1", which buildMenus then hides together
    // with the factory item.
    menu->addSeparator()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Leer1"));
    QAction* factory = menu->addAction(QStringLiteral("&Factory Settings"));
    factory->setObjectName(QString::fromLatin1(factoryName));
    connect(factory, &QAction::triggered, this, [this, load] {
        // The factory settings are memory number 10, just after the ten user memories.
        load ? m_settings.SettingsLoadFromMemory(10) : m_settings.SettingsSaveToMemory(10);
    });
    return menu;
}

void SettingsWindow::buildPages()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SmartTab1"));
    // The lock state is read once, so the grids are built with critical items already read-only.
    // Later changes come through showLock.
    const bool locked = m_settings.lockCriticalSettings();
    // Page index, tab index and index into m_grids are the same number; m_grids has nine slots.
    for (int page = 0; page < kSettingsPageCount; ++page) {
        auto* tab = new QWidget(m_tabs);
        auto* layout = new QVBoxLayout(tab);
        auto* title = new QLabel(pageTitle(page), tab);
        title->setObjectName(indexed("lblPageTitle", page));
        layout->addWidget(title);

        auto* grid = new PropertyGrid(tab);
        grid->setObjectName(indexed("prpList", page));
        grid->setCategories(settingsGrid(settingsPageKind(page), locked));
        layout->addWidget(grid);
        m_grids[static_cast<std::size_t>(page)] = grid;
        m_tabs->addTab(tab, tabCaption(page));
        // Fills the new grid with the model's current values straight away.
        showPage(page);

        // The page is captured so each grid's slots know which page they belong to.
        connect(grid, &PropertyGrid::editBegins, this, [this, page](const QString& c) { onEditBegins(page, c); });
        connect(grid, &PropertyGrid::editEnds, this, &SettingsWindow::onEditEnds);
        connect(grid, &PropertyGrid::valueChanged, this,
                [this, page](const QString& c, const QString& t) { onValueChanged(page, c, t); });
        connect(grid, &PropertyGrid::buttonPressed, this, &SettingsWindow::onButtonPressed);
    }
    setCentralWidget(m_tabs);
}

// New actions go before the current first action, so each call's commands land above those of
// earlier calls. The separator is added only on the first call, between that first batch and the
// item that was first then (Exit). Result: batch2, batch1, separator, Exit.
void SettingsWindow::insertFileCommands(const QList<QAction*>& actions)
{
    // If the menu is empty, nullptr makes both inserts append.
    QAction* before = m_mnuFile->actions().isEmpty() ? nullptr : m_mnuFile->actions().constFirst();
    m_mnuFile->insertActions(before, actions);
    if (m_mnuFileLeer1 == nullptr) {
        m_mnuFileLeer1 = m_mnuFile->insertSeparator(before);
        m_mnuFileLeer1->setObjectName(QStringLiteral("mnuFileLeer1"));
    }
}

// ---- controls ------------------------------------------------------------------------------

// Puts the controls into the state the request and an edit in progress call for.
void SettingsWindow::applyControls()
{
    using Controls = DeviceSettings::Controls;
    const Controls controls = m_settings.controls();
    // The busy cursor follows busy() alone, independent of the control state.
    if (m_settings.busy())
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    // Everything is enabled only when the model says Enabled and no edit is running. In any state
    // other than Enabled or Disabled, the System menu still opens but only Read Out inside it is
    // usable.
    const bool all = controls == Controls::Enabled && !m_editing;
    m_mnuFile->menuAction()->setEnabled(all);
    m_mnuOptions->menuAction()->setEnabled(all);
    m_mnuDevice->menuAction()->setEnabled(controls != Controls::Disabled && !m_editing);
    // The tab bar and the pages are disabled as a whole rather than tab by
    // tab: a tab bar moves away from a disabled current tab, and the page the
    // user is looking at should stay in front, greyed, while the window waits.
    m_tabs->tabBar()->setEnabled(all);
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        m_tabs->widget(tab)->setEnabled(all);
    // Setup and Automatic Tuning are not checked against m_editing, because an edit already
    // disables the whole System menu.
    m_mnuDeviceSetup->menuAction()->setEnabled(controls == Controls::Enabled);
    m_mnuDeviceAutoTuning->setEnabled(controls == Controls::Enabled);
}

// The close event is always ignored, so the window is never destroyed here, only hidden.
void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // The window lives as long as the program: closing only hides it, and not
    // while a request is outstanding.
    event->ignore();
    if (m_settings.busy()) {
        QApplication::beep();
        return;
    }
    hide();
}

// Emits activated on WindowActivate before the normal handling; the controller uses it to bring a
// running tuning's window up.
bool SettingsWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        emit activated();
    return QMainWindow::event(event);
}

} // namespace zl604
