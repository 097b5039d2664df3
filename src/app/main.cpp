// Main: answers the command line, prepares the process, reads the configuration
// store, shows the info window as start-up notice, loads the main window and
// hands over to the event loop.

#include "core/configstore.h"
#include "core/datafolder.h"
#include "core/gui/applicationnames.h"
#include "core/gui/infowindow.h"
#include "app/mainwindow.h"
#include "core/gui/prompter.h"
#include "core/passwordstore.h"
#include "app/startoptions.h"
#include "core/tickclock.h"
#include "link/devicerouter.h"
#include "link/replaysystem.h"
#include "link/simulatedsystem.h"
#include "properties/displayproperties.h"
#include "properties/propertystore.h"
#include "startupprobe.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace zl604;

int main(int argc, char** argv)
{
    // --help, --version and a wrong command line are answered before the window
    // system is asked for a display, so they work in any terminal.
    StartOptions options;
    {
        const QCoreApplication probe(argc, argv);
        setApplicationNames();
        options = parseStartOptions(QCoreApplication::arguments());
    }
    if (options.action != StartAction::Run) {
        std::fputs(options.text.toLocal8Bit().constData(), options.action == StartAction::Refuse ? stderr : stdout);
        return startExitCode(options);
    }

    QApplication app(argc, argv);
    setApplicationNames();
    // Shipped files are read from here: beside the program, or the installed data folder.
    const QString programFolder = dataFolder();
    // The menu entry the desktop shows for the program, and its icon. The shipped
    // icon files are read directly: searching the desktop's icon themes for them
    // costs more than the rest of the start-up's files together.
    QGuiApplication::setDesktopFileName(QStringLiteral("zl604tools"));
    QIcon icon;
    for (const QString& file : windowIconFiles(programFolder))
        icon.addFile(file);
    QApplication::setWindowIcon(icon.isNull() ? QIcon::fromTheme(QStringLiteral("zl604tools")) : icon);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Another configuration file keeps a set-up of its own beside the per-user one.
    const auto ownStore = options.settingsFile.isEmpty() ? std::make_unique<IniSettingsStore>()
                                                         : std::make_unique<IniSettingsStore>(options.settingsFile);
    IniSettingsStore& store = *ownStore;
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
    if (options.simulatedRate)
        system.setRate(*options.simulatedRate);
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
    armStartupProbe(mainWindow);
    mainWindow.show();
    // The window reacts to the connection only once it is shown.
    if (options.connect)
        QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.connectFirstSystem(); });
    return app.exec();
}
