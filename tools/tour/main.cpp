// zl604tour: the program's windows with the simulated System, pictured one by
// one. It builds the main window as the program does (per-user store, display
// properties, password, the simulated System behind the device router) and
// then takes the tour.
//
//   zl604tour --out DIR [--minimum] [--dark] [--settle MS]
//
// --minimum pictures every window at its minimum size, --dark runs under the
// Fusion style with a dark palette; a scale factor comes from QT_SCALE_FACTOR.

#include "tour.h"
#include "tourprompter.h"

#include "core/configstore.h"
#include "core/gui/applicationnames.h"
#include "app/mainwindow.h"
#include "core/passwordstore.h"
#include "core/tickclock.h"
#include "link/devicerouter.h"
#include "link/replaysystem.h"
#include "link/simulatedsystem.h"
#include "properties/displayproperties.h"
#include "properties/propertystore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>

using namespace zl604;

namespace {

// A dark desktop as a user may have it: light text on dark surfaces.
QPalette darkPalette()
{
    // Every role gets an explicit colour, so no light default shows through in any group. For
    // example, AlternateBase reuses the window colour, so alternating rows sit at 45,45,48 next to
    // the 30,30,30 base.
    QPalette p;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 30);
    const QColor text(230, 230, 230);
    const QColor disabledText(130, 130, 130);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(55, 55, 58));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(65, 65, 65));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(90, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(170, 130, 255));
    // Setting a colour without a group fills all three groups, so only this loop makes disabled
    // text differ. It dims only the three text roles to grey, and every other role looks the same
    // whether enabled or not.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The names are set right after the application object and before the per-user store below is
    // made.
    setApplicationNames();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pictures of every window of the program, one PNG each."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for the pictures."),
                                       QStringLiteral("dir"));
    const QCommandLineOption minimumOption(QStringLiteral("minimum"), QStringLiteral("Every window at its minimum size."));
    const QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("Fusion style with a dark palette."));
    const QCommandLineOption settleOption(QStringLiteral("settle"), QStringLiteral("Milliseconds of data per picture."),
                                          QStringLiteral("ms"), QStringLiteral("1500"));
    parser.addOptions({outOption, minimumOption, darkOption, settleOption});
    // process() handles --help by itself. The check below then prints the help and quits with exit
    // code 2 when --out is missing, so nothing is built and no picture is taken.
    parser.process(app);
    if (!parser.isSet(outOption))
        parser.showHelp(2);

    // Style and palette are applied before any window is built, so the main window and every
    // window the tour opens later use them.
    if (parser.isSet(darkOption)) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }

    tour::TourOptions options;
    options.out = QDir(parser.value(outOption));
    // mkpath(".") creates the folder with any missing parents and succeeds if it already exists.
    // When it fails, the program exits with code 1 before building anything.
    if (!options.out.mkpath(QStringLiteral(".")))
        return 1;
    options.minimumSize = parser.isSet(minimumOption);
    // toInt() yields 0 for text that is not a number, so "--settle x" means no settling time.
    // Without the option the value is 1500 ms.
    options.settleMs = parser.value(settleOption).toInt();

    const QString programFolder = QString::fromUtf8(ZL604_PROGRAM_DIR);
    IniSettingsStore store;
    // The built-in defaults come first; loadDisplayProperties then overwrites them with whatever
    // the per-user store holds.
    DisplayProperties properties = defaultDisplayProperties(programFolder);
    loadDisplayProperties(store, properties, programFolder);
    // The defaults file in the program folder is passed next to the per-user store when the
    // administrator password is read.
    const IniSettingsStore defaults(QDir(programFolder).filePath(QString::fromLatin1(kDefaultsFileName)));
    AdminPassword adminPassword = loadAdministratorPassword(store, defaults);

    SimulatedSystem system;
    tour::TourPrompter prompter;
    MonotonicClock clock;
    ReplaySystem replay(clock);
    // The router stands in front of both the simulated System and the replay. It serves as both
    // comm and devices below, which lets the same main window later connect to a replayed file.
    DeviceRouter devices(system, replay);
    MainWindowDeps deps;
    deps.comm = &devices;
    deps.devices = &devices;
    deps.store = &store;
    deps.properties = &properties;
    deps.prompter = &prompter;
    deps.clock = &clock;
    deps.adminPassword = &adminPassword;
    deps.programFolder = programFolder;
    // load() runs before show(), so the first picture already has the loaded state.
    MainWindow mainWindow(deps);
    mainWindow.load();
    mainWindow.show();

    // The tour gets the simulated System directly as the bus, for the firmware uploader, while the
    // main window reaches it only through the router. nextOpenFile points into the prompter, so
    // the tour can choose the answer to the next open-file question.
    tour::TourParts parts;
    parts.main = &mainWindow;
    parts.bus = &system;
    parts.prompter = &prompter;
    parts.nextOpenFile = &prompter.nextOpenFile;
    parts.clock = &clock;
    parts.password = &adminPassword;
    tour::Tour tour(options, parts);
    // The exit code is 0 only when no step of the tour called fail(). A step that fails is logged,
    // and the rest still run.
    const bool ok = tour.run();
    return ok ? 0 : 1;
}
