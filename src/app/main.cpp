// Main: prepares the process, reads the configuration store, shows the info
// window as start-up notice, loads the main window and hands over to the event loop.

#include "core/configstore.h"
#include "core/datafolder.h"
#include "core/gui/applicationnames.h"
#include "core/gui/infowindow.h"
#include "core/gui/mainwindow.h"
#include "core/gui/prompter.h"
#include "core/passwordstore.h"
#include "core/tickclock.h"
#include "link/devicerouter.h"
#include "link/replaysystem.h"
#include "link/simulatedsystem.h"
#include "properties/displayproperties.h"
#include "properties/propertystore.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

using namespace zl604;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    setApplicationNames();
    // The menu entry the desktop shows for the program, and its icon where installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("zl604tools"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("zl604tools")));
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Shipped files are read from here: beside the program, or the installed data folder.
    const QString programFolder = dataFolder();
    IniSettingsStore store;
    DisplayProperties properties = defaultDisplayProperties(programFolder);
    loadDisplayProperties(store, properties, programFolder);

    const IniSettingsStore defaults(QDir(programFolder).filePath(QString::fromLatin1(kDefaultsFileName)));
    // Kept as a verifier only; a change on the properties window updates it.
    AdminPassword adminPassword = loadAdministratorPassword(store, defaults);

    auto* notice = new InfoWindow;
    notice->setModal(false);
    notice->show();
    notice->repaint();
    QApplication::processEvents();

    SimulatedSystem system;
    QtPrompter prompter;
    MonotonicClock clock;
    // Capture files replayed as Systems share the device list with the bus.
    ReplaySystem replay(clock);
    DeviceRouter devices(system, replay);
    MainWindowDeps deps;
    deps.comm = &devices;
    deps.programFolder = programFolder;
    deps.devices = &devices;
    deps.store = &store;
    deps.properties = &properties;
    deps.prompter = &prompter;
    deps.clock = &clock;
    deps.adminPassword = &adminPassword;
    MainWindow mainWindow(deps);
    mainWindow.load();
    QObject::connect(&mainWindow, &MainWindow::aboutRequested, &mainWindow, [&mainWindow] {
        InfoWindow about(&mainWindow);
        about.exec();
    });

    delete notice;
    QApplication::restoreOverrideCursor();
    mainWindow.show();
    return app.exec();
}
