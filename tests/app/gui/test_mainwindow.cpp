/*
 * GoogleTest checks of the main window, driven the way a user drives it. Each test builds a
 * MainWindow over a simulated System, an ini store in a temporary folder, a scripted prompter and
 * a manual clock. Commands and lists are found by objectName and triggered. The results are read
 * back from widgets, the display properties, the intake and the prompter's record of the questions
 * it was asked. Packets arrive only when a test pumps them, and tests that stop the status timer
 * call statusTick themselves, so lamps, bars and tickers change only at known points.
 */
#include "charts/gui/chartscontroller.h"
#include "charts/gui/driftchartswindow.h"
#include "charts/gui/histogramchartswindow.h"
#include "core/adminpassword.h"
#include "core/configstore.h"
#include "core/gui/applicationnames.h"
#include "core/gui/colors.h"
#include "core/numberforms.h"
#include "app/mainwindow.h"
#include "core/tickclock.h"
#include "core/userfolders.h"
#include "link/gui/linkcontroller.h"
#include "link/linkstatus.h"
#include "link/simulatedsystem.h"
#include "processing/gui/driftcontroller.h"
#include "processing/refreshrates.h"
#include "properties/displayproperties.h"
#include "properties/texturefiles.h"
#include "properties/gui/propertieswindow.h"
#include "properties/gui/propertygrid.h"
#include "settings/gui/autotunewindow.h"
#include "settings/gui/settingscontroller.h"
#include "settings/gui/settingswindow.h"
#include "settings/gui/statusinfowindow.h"
#include "views/gui/view3d.h"
#include "views/gui/ytview.h"
#include "qtprinters.h"
#include "scriptedprompter.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QScopeGuard>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder, so the store file starts absent unless a test
    // writes it first.
    MainWindowTest() : store(std::make_unique<IniSettingsStore>(dir.filePath(QStringLiteral("user.ini"))))
    {
        // A fixed English locale makes formatted numbers such as "1.5 s" match the expected texts
        // on any machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // With auto streaming off, measurement packets arrive only through stream() or
        // processBatch, so counts and slots are exact.
        system.setAutoStream(false);
        props = defaultDisplayProperties(dir.path());
        // The shipped face textures, so that loading the 3D view has nothing to report.
        setTextureFiles(props.View3D, QStringLiteral(ZL604_SOURCE_DIR "/resources/Texture/"));
    }
    ~MainWindowTest() override
    {
        // The window is closed while its dependencies still live. As the last declared member it
        // is also destroyed before them.
        if (window)
            window->close();
        // Restores the C locale so a later test or suite does not inherit the English default.
        QLocale::setDefault(QLocale::c());
    }

    void open()
    {
        MainWindowDeps deps;
        deps.comm = &system;
        deps.store = store.get();
        deps.properties = &props;
        deps.prompter = &prompter;
        deps.clock = &clock;
        // Stays null unless a test points it at its own AdminPassword before calling open().
        deps.adminPassword = m_adminPassword;
        window = std::make_unique<MainWindow>(deps);
        // load() runs before show(), so the window is first shown with the state read from the
        // store.
        window->load();
        window->show();
    }
    // Closing lets the window write its state. A new store object over the same file then makes
    // the second window read what the first one wrote.
    void reopen()
    {
        window->close();
        window.reset();
        store = std::make_unique<IniSettingsStore>(dir.filePath(QStringLiteral("user.ini")));
        open();
    }
    // A missing child fails the test with its name but still returns null to the caller.
    template <typename T> T* child(const QString& name) const
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QComboBox* list(const char* name) const { return child<QComboBox>(QString::fromLatin1(name)); }
    QAction* action(const char* name) const { return child<QAction>(QString::fromLatin1(name)); }
    QWidget* shownArea() const { return child<QStackedWidget>(QStringLiteral("picDisplayArea"))->currentWidget(); }
    // Lamps are compared by the colour number the window stores in the label's "lampColour"
    // property, not by painted pixels.
    quint32 lamp(const char* name) const { return child<QLabel>(QString::fromLatin1(name))->property("lampColour").toUInt(); }
    void connectSystem()
    {
        // The spy is made before the trigger so a ConnectionChanged emitted during it is counted;
        // the wait allows one second.
        QSignalSpy spy(&system, &KvxZL604Comm::ConnectionChanged);
        action("USB_Connect")->trigger();
        ASSERT_TRUE(spy.wait(1000));
    }
    void stream(int instants)
    {
        QSignalSpy spy(&system, &KvxZL604Comm::PacketsReceived);
        // pump sends the given number of instants. processEvents lets queued handlers of the
        // received packets run before the test reads the widgets.
        ASSERT_TRUE(system.pump(instants));
        ASSERT_TRUE(spy.wait(1000));
        QCoreApplication::processEvents();
    }
    // The user opens the list, moves to an entry (also the one already selected)
    // and takes it with Enter.
    static void choose(QComboBox* box, int index)
    {
        box->showPopup();
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 1000));
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 1000));
    }
    // Answers the administrator-password dialog that the next command opens.
    static void answerLockLater(const QString& text)
    {
        // The zero timer fires inside the modal dialog's own event loop, after the triggering
        // command has opened it. An empty text presses Cancel, any other presses OK.
        QTimer::singleShot(0, [text] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(text);
            if (text.isEmpty())
                dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            else
                dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
    }

    // Declaration order matters: window comes last, so it is destroyed before the store, System,
    // prompter and clock it points at.
    QTemporaryDir dir;
    std::unique_ptr<IniSettingsStore> store;
    DisplayProperties props;
    SimulatedSystem system;
    ScriptedPrompter prompter;
    ManualClock clock;
    std::unique_ptr<MainWindow> window;
    AdminPassword* m_adminPassword = nullptr;
};

} // namespace

TEST_F(MainWindowTest, FirstStartOnEmptyStore)
{
    // On an empty store the window shows its defaults: Text view, data kind 0, and a frame size of
    // 800×454.
    open();
    EXPECT_EQ(window->objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window->frameGeometry().size(), QSize(800, 454)) << "the outer size";
    EXPECT_EQ(window->viewMode(), ViewMode::Text);
    EXPECT_EQ(window->dataKind(), 0);
    EXPECT_EQ(shownArea()->objectName(), QStringLiteral("picDisplayText"));
    EXPECT_EQ(list("cboDisplayView")->count(), 5);
    EXPECT_EQ(list("cboRefreshRate_1")->itemText(5), QStringLiteral("1/50"));
    EXPECT_EQ(list("cboNoiseAnalysisCh")->itemText(7), QStringLiteral("CH 8"));
    // The search made at start-up fills the device list without asking anything.
    EXPECT_TRUE(prompter.asked.isEmpty()) << "the silent search shows nothing";
    EXPECT_EQ(list("cboDeviceList")->currentText(), QString::fromLatin1(SimulatedSystem::kDefaultDeviceName));
    EXPECT_TRUE(action("USB_Connect")->isEnabled());
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_EQ(props.Capture.CaptureChannel[c], 0) << "every Channel captured by default";
}

TEST_F(MainWindowTest, SwitchViewFollowsTheModeTable)
{
    open();
    struct Case {
        int mode;
        const char* area;
        bool dataEnabled;
        bool overlayVisible;
        bool infoVisible;
        const char* firstRateItem;
    };
    // Each row gives, for one view mode, the area shown, whether the data list is enabled, the
    // visibility of two menu items, and the first refresh-rate item's text. The Text row comes
    // last so the loop ends where it started.
    const Case cases[] = {
        {1, "picDisplayYt", true, true, false, "1/1"},
        {2, "picDisplayNoiseAnalysis", true, false, true, "1/200"},
        {3, "picDisplayYt", true, false, false, "1 Sec"},
        {4, "picDisplay3D", false, true, false, "1/50"},
        {0, "picDisplayText", true, false, false, "1/50"},
    };
    // Data kind 1 is chosen first, so that the 3D row can show that 3D forces the kind back to 0.
    list("cboDisplayData")->setCurrentIndex(1);
    for (const Case& c : cases) {
        list("cboDisplayView")->setCurrentIndex(c.mode);
        EXPECT_EQ(shownArea()->objectName(), QString::fromLatin1(c.area)) << c.mode;
        EXPECT_EQ(list("cboDisplayData")->isEnabled(), c.dataEnabled) << c.mode;
        EXPECT_EQ(action("mnuDispOverlayed")->isVisible(), c.overlayVisible) << c.mode;
        EXPECT_EQ(action("mnuDispInfo")->isVisible(), c.infoVisible) << c.mode;
        EXPECT_EQ(action("mnuDispRefreshRates_0")->text(), QString::fromLatin1(c.firstRateItem)) << c.mode;
        // This expression holds for every mode but 4, so only the 3D item's check mark is actually
        // tested.
        EXPECT_TRUE(action(c.mode == 4 ? "mnuDispView3D" : "mnuDispViewText")->isChecked() || c.mode != 4);
    }
    EXPECT_EQ(window->dataKind(), 0) << "3D forced Angular Data";
    EXPECT_EQ(list("cboDisplayData")->currentIndex(), 0);
    EXPECT_TRUE(action("mnuDispDataAng")->isChecked());
}

TEST_F(MainWindowTest, DriftQuestionAnsweredNoKeepsBothLists)
{
    open();
    list("cboDisplayView")->setCurrentIndex(3);
    connectSystem();
    action("mnuDispDriftMeasStartStop")->trigger();
    ASSERT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked());
    // Two No answers: one for the view change and one for the data change. Each list returns to
    // its previous entry.
    prompter.answers = {PromptAnswer::No, PromptAnswer::No};
    list("cboDisplayView")->setCurrentIndex(1);
    list("cboDisplayData")->setCurrentIndex(2);
    EXPECT_EQ(list("cboDisplayView")->currentIndex(), 3);
    EXPECT_EQ(list("cboDisplayData")->currentIndex(), 0);
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("Drift Measurement is currently active.\nDo you want to abort Drift Measurement?"));
    // The abort question defaults to No, so pressing Enter keeps the measurement.
    EXPECT_EQ(prompter.asked[0].defaultButton, PromptAnswer::No);
}

TEST_F(MainWindowTest, SearchMessagesAndDeviceList)
{
    system.setDeviceNames({QStringLiteral("ZL604 A"), QStringLiteral("ZL604 B")});
    open();
    // A search that finds two names reports the count and fills the list with both.
    action("USB_GetDevices")->trigger();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("Search for Systems successful:\n 2 Systems found."));
    EXPECT_EQ(list("cboDeviceList")->count(), 2);

    // A failed search shows an exclamation and disables Connect, since no System is left to
    // connect to.
    system.setNoDevices();
    action("USB_GetDevices")->trigger();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text,
              QStringLiteral("Search for Systems NOT successful: No System found.\n\n"
                             "Please check the USB connection to the System\nand ensure that the System is operating."));
    EXPECT_EQ(prompter.asked[1].icon, PromptIcon::Exclamation);
    EXPECT_FALSE(action("USB_Connect")->isEnabled());
}

TEST_F(MainWindowTest, ConnectFailureAndSearchWhileConnected)
{
    open();
    system.setConnectFailure(SimulatedSystem::kErrConnectFailed);
    // The failed connect reports the System name and the error number from the simulated failure,
    // and leaves the Connect button up.
    action("USB_Connect")->trigger();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("Failed to connect to System.\nSystem: ZL604 Simulated System\nError Number: 3\n\n"
                             "Please check the USB connection to the System\nand ensure that the System is operating."));
    EXPECT_FALSE(action("USB_Connect")->isChecked());

    system.setConnectFailure(0);
    connectSystem();
    EXPECT_TRUE(action("mnuDeviceConnect")->isChecked());
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblStatusConnection"))->text(),
              QStringLiteral("System connected: ZL604 Simulated System"));
    EXPECT_FALSE(action("USB_GetDevices")->isEnabled()) << "searching is disabled while connected";
    // The search is called directly because its command is disabled while connected. The refusal
    // message names the connected System and leaves the list unchanged.
    window->link().SearchSystems(true);
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text, QStringLiteral("There is currently a connection to the System ZL604 Simulated "
                                                     "System.\nTo search for Systems, you must close the existing "
                                                     "connection."));
    EXPECT_EQ(list("cboDeviceList")->count(), 1);
}

// The --connect start: the first System in the list, with the Connect command's
// states; no System found gives the search's message and no connection.
TEST_F(MainWindowTest, ConnectFirstSystemTakesTheFirstEntry)
{
    system.setDeviceNames({QStringLiteral("ZL604 A"), QStringLiteral("ZL604 B")});
    open();
    // Entry 1 is selected first, to show that connectFirstSystem moves the list to entry 0 before
    // it connects.
    list("cboDeviceList")->setCurrentIndex(1);
    QSignalSpy spy(&system, &KvxZL604Comm::ConnectionChanged);
    window->connectFirstSystem();
    ASSERT_TRUE(spy.wait(1000));
    EXPECT_TRUE(system.Connected());
    EXPECT_EQ(list("cboDeviceList")->currentText(), QStringLiteral("ZL604 A"));
    EXPECT_TRUE(action("USB_Connect")->isChecked());
    EXPECT_TRUE(action("mnuDeviceConnect")->isChecked());
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblStatusConnection"))->text(), QStringLiteral("System connected: ZL604 A"));
    // A second call while connected neither reconnects nor asks anything.
    window->connectFirstSystem();
    EXPECT_TRUE(system.Connected()) << "a second call leaves the connection alone";
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(MainWindowTest, ConnectFirstSystemWithoutAnySaysNoneWasFound)
{
    system.setNoDevices();
    open();
    window->connectFirstSystem();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("Search for Systems NOT successful: No System found.")));
    EXPECT_FALSE(system.Connected());
}

TEST_F(MainWindowTest, StreamTurnsLampsGreenAndFillsTheGridsUntilReset)
{
    open();
    // Only the test's own ticks may read the lamps: a tick of the running timer
    // while the test waits (a busy machine) would take the flags first.
    window->findChild<QTimer*>(QStringLiteral("tmrRxStatus"))->stop();
    EXPECT_FALSE(action("Settings")->isEnabled());
    connectSystem();
    // The connect reads every setting: eight Channel records and the system record.
    QTRY_VERIFY_WITH_TIMEOUT(action("Settings")->isEnabled(), 1000);
    EXPECT_TRUE(action("mnuDeviceSettings")->isEnabled());
    // The first tick shows the settings flags: yellow for each Channel, and for index 8, the
    // system record.
    window->statusTick();
    EXPECT_EQ(lamp("shpRx_3"), lamp::Yellow) << "settings packets of Channel 4 arrived";
    EXPECT_EQ(lamp("shpRx_8"), lamp::Yellow);
    // The error is injected before the stream so that it arrives with the packets and is seen at
    // the next tick.
    system.injectSystemError(1);
    stream(100);
    window->statusTick();
    // A tick shows green for Channels with fresh data and ErrorNow for the error. The following
    // tick, with nothing new, drops to dark green but keeps the error latched as ErrorOccurred.
    EXPECT_EQ(lamp("shpRx_0"), lamp::Green);
    EXPECT_EQ(lamp("shpRx_7"), lamp::Green);
    EXPECT_EQ(lamp("shpSystErr"), lamp::ErrorNow);
    window->statusTick();
    EXPECT_EQ(lamp("shpRx_0"), lamp::DarkGreen);
    EXPECT_EQ(lamp("shpSystErr"), lamp::ErrorOccurred);
    // The three counts appear in the same order as in the settings test below: measurement
    // packets, Channel settings packets, and system settings packets.
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblStatusRxPackets"))->text(), QStringLiteral("400, 8, 1"));

    auto* grid = child<QTableWidget>(QStringLiteral("MSFlexGridText_0"));
    const QString mean = grid->item(1, 1)->text();
    EXPECT_NE(mean, QStringLiteral("?"));
    // Angular Data, kind 0, is shown with three decimals, so a filled cell has a decimal point
    // where an empty one shows "?".
    EXPECT_TRUE(mean.contains(QLatin1Char('.'))) << "##0.000 of Angular Data: " << mean.toStdString();
    window->grab().save(QStringLiteral("/tmp/zl604-mainwindow.png"));

    // The reset empties the grids, zeroes the counts, and clears the error latch in a single
    // command.
    action("mnuDispReset")->trigger();
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("?"));
    window->statusTick();
    EXPECT_EQ(lamp("shpSystErr"), lamp::ErrorOk) << "the reset clears the error latch";
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblStatusRxPackets"))->text(), QStringLiteral("0, 0, 0"));
}

TEST_F(MainWindowTest, CloseAndStartAgainRestoresState)
{
    open();
    // Size, view, data kind, the noise refresh rate and the noise Channel are all changed before
    // the reopen, so each must come back from the store.
    window->resize(900, 500);
    window->move(40, 30);
    list("cboDisplayView")->setCurrentIndex(2);
    list("cboDisplayData")->setCurrentIndex(1);
    list("cboRefreshRate_2")->setCurrentIndex(3);
    list("cboNoiseAnalysisCh")->setCurrentIndex(5);
    reopen();
    EXPECT_EQ(window->size(), QSize(900, 500));
    EXPECT_EQ(window->viewMode(), ViewMode::Histogram);
    EXPECT_EQ(window->dataKind(), 1);
    EXPECT_EQ(list("cboRefreshRate_2")->currentIndex(), 3);
    // Entry 3 of the noise list is taken back into the intake as 2000, not only shown in the list.
    EXPECT_EQ(window->intake().refreshRateNoise(), 2000);
    EXPECT_EQ(list("cboNoiseAnalysisCh")->currentIndex(), 5);
    EXPECT_EQ(window->intake().noiseChannel(), 5);
}

// A settings file that cannot be written at the close (its folder is a file
// here, as a full disk would refuse it): the user is told where and may try
// again; once the way is free the state of the session reaches the file. No
// leaves it unwritten, after one question.
TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenAtTheCloseIsReportedAndTriedAgain)
{
    // A plain file named blocker sits where the store's folder would have to be, so the write at
    // the close fails.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    const QString path = dir.filePath(QStringLiteral("blocker/user.ini"));
    // Two passes: one where the way is freed and the second answer is Yes, and one where the
    // second answer is No.
    for (const PromptAnswer secondAnswer : {PromptAnswer::Yes, PromptAnswer::No}) {
        SCOPED_TRACE(secondAnswer == PromptAnswer::Yes ? "freed, then Yes" : "No");
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        store = std::make_unique<IniSettingsStore>(path);
        prompter.asked.clear();
        open();
        window->resize(900, 500);
        // The first Yes retries into the same blocked path and fails again, which is why there is
        // always a second question.
        prompter.answers = {PromptAnswer::Yes, secondAnswer};
        // While the second question is open the user frees the way.
        prompter.whileAsking = [&](const PromptRequest&) {
            if (prompter.asked.size() == 2 && secondAnswer == PromptAnswer::Yes)
                QFile::remove(blocker);
        };
        window->close();
        prompter.whileAsking = nullptr;
        ASSERT_EQ(prompter.asked.size(), 2);
        const PromptRequest& asked = prompter.asked.front();
        EXPECT_EQ(asked.title, QStringLiteral("ZL604Tools"));
        EXPECT_EQ(asked.text, storeNotWrittenText(path) + QStringLiteral("\n\nDo you want to try again?"));
        EXPECT_EQ(asked.icon, PromptIcon::Exclamation);
        EXPECT_EQ(asked.buttons, PromptButtons::YesNo);
        EXPECT_EQ(asked.defaultButton, PromptAnswer::No);
        // Both window and store are released before the file is looked for, so the check sees
        // whatever they left on disk.
        window.reset();
        store.reset();
        EXPECT_EQ(QFileInfo(path).isFile(), secondAnswer == PromptAnswer::Yes);
        if (secondAnswer == PromptAnswer::Yes) {
            EXPECT_TRUE(IniSettingsStore(path).read(QStringLiteral("Main Window"), QStringLiteral("WindowWidth")));
        }
        // After a successful write, blocker is a folder holding user.ini; otherwise it is still a
        // file. Both calls are made so the next pass can create the file again.
        QDir(blocker).removeRecursively();
        QFile::remove(blocker);
    }
}

TEST_F(MainWindowTest, SettingsPacketsAndCommunicationErrorsReachTheStatusBar)
{
    open();
    connectSystem();
    // The signals are emitted directly, so the counts are exact: two settings packets for Channel
    // 4 and one system record.
    emit system.ChannelSettingsReceived(3, ChannelSettingsRecord{});
    emit system.ChannelSettingsReceived(3, ChannelSettingsRecord{});
    emit system.GenericSettingsReceived(GenericSettingsRecord{});
    window->statusTick();
    EXPECT_EQ(lamp("shpRx_3"), lamp::Yellow);
    EXPECT_EQ(lamp("shpRx_2"), lamp::DarkGreen);
    EXPECT_EQ(lamp("shpRx_8"), lamp::Yellow);
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblStatusRxPackets"))->text(), QStringLiteral("0, 2, 1"));
    // The settings flag is cleared by the tick that shows it, so the next tick without packets
    // shows dark green.
    window->statusTick();
    EXPECT_EQ(lamp("shpRx_3"), lamp::DarkGreen) << "the flag lasts one tick";

    // The connection label shows the error source and number as given.
    emit system.CommunicationError(101, 4);
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblStatusConnection"))->text(),
              QStringLiteral("Communication Error (ErrSr: 101, ErrNr: 4)"));
}

TEST_F(MainWindowTest, HistogramViewDrawsTheAnalysedChannelAndResetsOnReset)
{
    open();
    list("cboDisplayView")->setCurrentIndex(2);
    // Entry 1 selects the second Channel for analysis. The info table is switched on before data
    // arrives, so it fills with the first analysis.
    list("cboNoiseAnalysisCh")->setCurrentIndex(1);
    action("mnuDispInfo")->trigger();
    connectSystem();
    // Exactly one noise refresh period of instants is streamed, so that one analysis completes and
    // fills the scales.
    stream(window->intake().refreshRateNoise());
    auto* xmin = child<QLabel>(QStringLiteral("lblNoiseAnalysisScaleXmin_0"));
    EXPECT_NE(xmin->text(), QStringLiteral("?"));
    auto* frame = child<QWidget>(QStringLiteral("frpNoiseAnalysis_1"));
    EXPECT_TRUE(frame->property("title").toString().endsWith(QStringLiteral("Channel 2 Trace B")))
        << frame->property("title").toString().toStdString();
    auto* info = child<QTableWidget>(QStringLiteral("MSFlexGridNoiseAnalysisInfo_0"));
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->item(0, 1)->text(), QStringLiteral("Trace A"));

    // The reset returns the histogram scales to "?".
    action("mnuDispReset")->trigger();
    EXPECT_EQ(xmin->text(), QStringLiteral("?"));
}

TEST_F(MainWindowTest, CaptureRunsWhileConnectedAndStopsWithTheLink)
{
    props.Capture.Filename = dir.filePath(QStringLiteral("run.dat"));
    open();
    // Only the test's own tick may advance the capture ticker: a tick of the
    // running timer while the test streams (a slow build) would show a later frame.
    window->findChild<QTimer*>(QStringLiteral("tmrRxStatus"))->stop();
    EXPECT_FALSE(action("CaptureData")->isEnabled()) << "no capture without a System";
    connectSystem();
    action("CaptureData")->trigger();
    ASSERT_TRUE(prompter.asked.isEmpty()) << prompter.asked.value(0).text.toStdString();
    EXPECT_TRUE(action("mnuDeviceCaptureData")->isChecked());
    EXPECT_TRUE(action("CaptureData")->isChecked());
    // Ten instants are captured. The file check below expects one record per Channel for each of
    // them.
    stream(10);
    window->statusTick();
    auto* ticker = child<QLabel>(QStringLiteral("picStatusCaptureTicker"));
    EXPECT_EQ(ticker->toolTip(), QStringLiteral("Data Capture Active"));
    EXPECT_EQ(ticker->property("tickerImage").toInt(), 2);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("lblStatusDataCapture"))->text().startsWith(QStringLiteral("40, ")));

    // Answering No to the disconnect question keeps both the link and the capture.
    prompter.answers = {PromptAnswer::No};
    action("USB_Connect")->trigger();
    EXPECT_TRUE(action("mnuDeviceCaptureData")->isChecked());
    system.injectLinkLoss();
    // The spy is made right after the injection; the lost link ends the capture through
    // ConnectionChanged.
    QSignalSpy lost(&system, &KvxZL604Comm::ConnectionChanged);
    ASSERT_TRUE(lost.wait(1000));
    EXPECT_FALSE(action("mnuDeviceCaptureData")->isChecked()) << "a lost link stops the capture";
    EXPECT_EQ(ticker->toolTip(), QStringLiteral("Data Capture Idle"));

    QFile file(props.Capture.Filename);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines end in '\r'. The split leaves a last piece after the final separator, which the −1
    // drops, along with the seven header lines.
    const QList<QByteArray> lines = file.readAll().split('\r');
    ASSERT_GT(lines.size(), 8);
    EXPECT_TRUE(lines[0].endsWith(" Capture Data File, created at:"));
    EXPECT_EQ(lines.size() - 1 - 7, 80) << "header lines, then one line per captured record";
}

TEST_F(MainWindowTest, YtViewDrawsSweepsMovesRangesIntoTheEditorAndShowsCursors)
{
    // Auto range is switched on for every Channel of kind 0 before open, so the first sweep moves
    // the ranges.
    for (auto& channel : props.PlotYt.RangeAuto[0])
        channel = 1;
    open();
    list("cboDisplayView")->setCurrentIndex(1);
    // Entry 0 of the Y/t list gives refresh rate 1, which the intake confirms before any data is
    // sent.
    list("cboRefreshRate_1")->setCurrentIndex(0);
    ASSERT_EQ(window->intake().refreshRateYt(), 1);
    connectSystem();
    stream(64);

    auto* view = child<YtView>(QStringLiteral("picYtStrips"));
    const QImage strip = view->stripImage(0);
    const QColor background = toQColor(props.PlotYt.ColPlotB[0]);
    // Counts the strip's pixels that differ from the plot background. More than 64 shows a drawn
    // sweep rather than an empty strip.
    int traced = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            traced += strip.pixelColor(x, y) != background ? 1 : 0;
    EXPECT_GT(traced, 64) << "the sweep of Channel 1 is drawn";
    EXPECT_TRUE(child<QLabel>(QStringLiteral("lblYtScaleYmax_1_0"))->text().startsWith(QStringLiteral("A:")));
    EXPECT_LT(props.PlotYt.RangeMax[0][0][0] - props.PlotYt.RangeMin[0][0][0], 1.0)
        << "auto range follows the sweep instead of the default 0..360";

    // The auto-scale timer pushes the moved range into the properties editor.
    auto* editor = window->propertiesWindow();
    PropertyGrid* grid = editor->grid(PageKind::PlotYt, 0);
    const QString top = QStringLiteral("Channel 1 Y-Axis Top Trace A");
    // The editor gets the new range only from the auto-scale timer, so the grid is polled for up
    // to 2.5 seconds. It is compared with the range formatted the editor's way.
    QTRY_COMPARE_WITH_TIMEOUT(grid->value(top),
                              forms::formatMask(props.PlotYt.RangeMax[0][0][0], rangeFormat(0)), 2500);

    // Cursors: the command shows the cursor window; its close box switches the command off.
    action("mnuDispCursors")->trigger();
    auto* cursors = child<QWidget>(QStringLiteral("frmCursors"));
    EXPECT_TRUE(cursors->isVisible());
    EXPECT_TRUE(cursors->windowTitle().endsWith(QStringLiteral("Angular Data, Channel 1")))
        << cursors->windowTitle().toStdString();
    QCloseEvent closeBox; // as the window system sends it for the close box
    // Marked spontaneous and sent straight to the cursor window, the close event reaches it as a
    // click on the close box would.
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    QCoreApplication::instance()->notify(cursors, &closeBox);
    EXPECT_FALSE(action("mnuDispCursors")->isChecked());
    EXPECT_FALSE(action("tbrCursors")->isChecked());
    EXPECT_FALSE(cursors->isVisible());
}

TEST_F(MainWindowTest, StripMenuCommandsChangeTheChannelAndOpenTheEditor)
{
    open();
    list("cboDisplayView")->setCurrentIndex(1);
    auto* view = child<YtView>(QStringLiteral("picYtStrips"));
    auto* menu = child<QMenu>(QStringLiteral("mnuPopUpRiCl"));
    ASSERT_EQ(props.PlotYt.Update[0][2], 1);
    // The signal stands in for a right click on strip 2. The menu then names Channel 3 and acts on
    // Channel index 2.
    emit view->contextMenuRequested(2, QPoint(10, 10));
    EXPECT_EQ(child<QAction>(QStringLiteral("mnuPopUpRiClPropertiesChNSettings"))->text(),
              QStringLiteral("Properties of Channel 3..."));
    // The Update entry toggles the flag from 1 to 0. The editor, though not shown, reflects the
    // new value at once.
    child<QAction>(QStringLiteral("mnuPopUpRiClUpdate"))->trigger();
    menu->hide();
    EXPECT_EQ(props.PlotYt.Update[0][2], 0);
    auto* editor = window->propertiesWindow();
    EXPECT_EQ(editor->grid(PageKind::PlotYt, 0)->value(QStringLiteral("Channel 3 Update")), QStringLiteral("No"))
        << "the editor shows the toggled flag";

    emit view->contextMenuRequested(2, QPoint(10, 10));
    child<QAction>(QStringLiteral("mnuPopUpRiClPropertiesChNSettings"))->trigger();
    menu->hide();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->grid(PageKind::PlotYt, 0)->isVisible());
}

TEST_F(MainWindowTest, CaptureRefusedOpensTheEditorAtTheFileName)
{
    // A name without a folder is refused. The refusal opens the editor with the Filename row
    // selected, so the user can correct it.
    props.Capture.Filename = QStringLiteral("x.txt");
    open();
    connectSystem();
    action("CaptureData")->trigger();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("Data capture not possible, invalid name of the Capture File:")));
    EXPECT_FALSE(action("CaptureData")->isChecked());
    auto* editor = child<PropertiesWindow>(QStringLiteral("frmProperties"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->grid(PageKind::Capture)->selectedCaption(), QStringLiteral("Filename"));
}

TEST_F(MainWindowTest, ViewButtonsFollowTheViewAndTheirMenuItems)
{
    open();
    struct Row {
        int view;
        bool meanMinMax, overlayed, cursors, info;
    };
    // Visibility of each view button, per view: Y/t shows three of them, Histogram only Info, and
    // Text and Drift none.
    for (const Row& r : {Row{0, false, false, false, false}, Row{1, true, true, true, false},
                         Row{2, false, false, false, true}, Row{3, false, false, false, false}}) {
        list("cboDisplayView")->setCurrentIndex(r.view);
        SCOPED_TRACE(r.view);
        EXPECT_EQ(action("MeanMinMax")->isVisible(), r.meanMinMax);
        EXPECT_EQ(action("Overlayed")->isVisible(), r.overlayed);
        EXPECT_EQ(action("tbrCursors")->isVisible(), r.cursors);
        EXPECT_EQ(action("Info")->isVisible(), r.info);
    }

    // The toolbar button flips between the two mode items, which stay mutually exclusive.
    action("MeanMinMax")->trigger();
    EXPECT_TRUE(action("mnuDispModeYMinMax")->isChecked());
    action("MeanMinMax")->trigger();
    EXPECT_TRUE(action("mnuDispModeYMean")->isChecked());
    EXPECT_FALSE(action("mnuDispModeYMinMax")->isChecked());
    // Menu item and toolbar button share one state, and the intake's overlay switch follows both.
    action("mnuDispOverlayed")->trigger();
    EXPECT_TRUE(action("Overlayed")->isChecked());
    EXPECT_TRUE(window->intake().switches().ytOverlay);
    action("Overlayed")->trigger();
    EXPECT_FALSE(action("mnuDispOverlayed")->isChecked());
    EXPECT_FALSE(window->intake().switches().ytOverlay);
}

TEST_F(MainWindowTest, DriftMeasurementRunsItsSlotsShowsProgressAndStopsWhenComplete)
{
    open();
    list("cboDisplayView")->setCurrentIndex(3);
    list("cboDriftMeasDuration")->setCurrentIndex(0); // 1 Sec
    // Start/Stop stays disabled until a System is connected.
    EXPECT_FALSE(action("StartStop")->isEnabled()) << "no drift measurement without a System";
    connectSystem();
    action("StartStop")->trigger();
    EXPECT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked());
    EXPECT_TRUE(action("StartStop")->isChecked());
    auto* icon = child<QLabel>(QStringLiteral("picStatusDriftMeas"));
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Drift Measurement Active"));

    // A different slot length while running asks first; No keeps list and measurement.
    prompter.answers = {PromptAnswer::No};
    // Choosing a different slot length while measuring asks first. No puts the list back on entry
    // 0 and keeps the measurement running.
    choose(list("cboDriftMeasDuration"), 2);
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("Do you want to abort Drift Measurement?\nDrift Measurement is currently active."));
    EXPECT_EQ(list("cboDriftMeasDuration")->currentIndex(), 0);
    EXPECT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked());
    // The same from the Display menu: its check marks stay with the slot length.
    prompter.answers = {PromptAnswer::No};
    // The Display menu's rate items act as slot lengths in this view. After No, the check mark
    // stays on entry 0.
    action("mnuDispRefreshRates_2")->trigger();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(list("cboDriftMeasDuration")->currentIndex(), 0);
    EXPECT_TRUE(action("mnuDispRefreshRates_0")->isChecked());
    EXPECT_FALSE(action("mnuDispRefreshRates_2")->isChecked());
    EXPECT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked());

    // Two instants at time 0 and two a second later close slot 0 of every Channel. The tick after
    // another half second reads 1.5 s elapsed out of 61 s, leaving 59.5 s.
    stream(2);
    clock.advance(1000);
    stream(2); // closes slot 0 of every Channel
    clock.advance(500);
    window->statusTick();
    auto* total = child<QProgressBar>(QStringLiteral("vbapgbDriftMeasTotal"));
    EXPECT_EQ(total->format(), QStringLiteral("Drift Measurement Elapsed Time: 1.5 s (Remaining Time: 59.5 s)"));
    EXPECT_EQ(total->value(), 2);
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Drift Measurement Active"));

    // Each further slot gets one second and one instant. The loop stops as soon as the measurement
    // ends itself, at most after the 61st slot.
    for (int slot = 1; slot < 61 && action("mnuDispDriftMeasStartStop")->isChecked(); ++slot) {
        clock.advance(1000);
        stream(1);
    }
    EXPECT_FALSE(action("mnuDispDriftMeasStartStop")->isChecked()) << "every Channel filled its 61 slots";
    EXPECT_FALSE(action("StartStop")->isChecked());
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Drift Measurement Idle"));
    // After completion the bar shows its bare caption, and no question was added at the end.
    EXPECT_EQ(total->format(), QStringLiteral("Drift Measurement Elapsed Time"));
    EXPECT_EQ(prompter.asked.size(), 2);
}

// Disconnect and Exit ask before they end a running capture or drift
// measurement; No keeps the link, the window and the work.
TEST_F(MainWindowTest, DisconnectAndExitAskWhileWorkRunsAndNoKeepsIt)
{
    props.Capture.Filename = dir.filePath(QStringLiteral("run.dat"));
    open();
    list("cboDisplayView")->setCurrentIndex(3);
    connectSystem();
    action("CaptureData")->trigger();
    action("StartStop")->trigger();
    ASSERT_TRUE(action("mnuDeviceCaptureData")->isChecked());
    ASSERT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked());

    // Yes to the capture question and No to the drift question: one No is enough to keep the link,
    // and both questions are asked.
    prompter.answers = {PromptAnswer::Yes, PromptAnswer::No};
    action("USB_Connect")->trigger();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("Data Capture is currently active.\nDo you realy want to disconnect now?"));
    EXPECT_EQ(prompter.asked[1].text,
              QStringLiteral("Drift Measurement is currently active.\nDo you realy want to disconnect now?"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(system.Connected());
    EXPECT_TRUE(action("USB_Connect")->isChecked()) << "the button stays pressed";
    EXPECT_TRUE(action("mnuDeviceCaptureData")->isChecked());

    prompter.asked.clear();
    prompter.answers = {PromptAnswer::No};
    // Exit asks about the capture first. Its No ends the command there, so the drift question is
    // never asked and the window stays open.
    action("mnuFileExit")->trigger();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("Data Capture is currently active.\nDo you realy want to exit now?"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked());

    prompter.asked.clear();
    // Yes to both questions lets the disconnect go through.
    prompter.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    QSignalSpy changed(&system, &KvxZL604Comm::ConnectionChanged);
    action("USB_Connect")->trigger();
    EXPECT_EQ(prompter.asked.size(), 2);
    // The signal may already have fired during the trigger, so the count is checked before
    // waiting.
    ASSERT_TRUE(changed.count() > 0 || changed.wait(1000));
    EXPECT_FALSE(action("mnuDeviceCaptureData")->isChecked()) << "the lost link ends the capture";
    EXPECT_FALSE(action("mnuDispDriftMeasStartStop")->isChecked());
}

TEST_F(MainWindowTest, DriftStartStopButtonAsksBeforeAborting)
{
    open();
    list("cboDisplayView")->setCurrentIndex(3);
    connectSystem();
    action("StartStop")->trigger();
    // The button asks before it stops: No keeps the measurement, and the later Yes ends it.
    prompter.answers = {PromptAnswer::No, PromptAnswer::Yes};
    action("StartStop")->trigger();
    EXPECT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked()) << "No keeps the measurement";
    EXPECT_TRUE(action("StartStop")->isChecked());
    action("StartStop")->trigger();
    EXPECT_FALSE(action("mnuDispDriftMeasStartStop")->isChecked());
    ASSERT_EQ(prompter.asked.size(), 2);
    // The menu item stops at once, without a question.
    action("mnuDispDriftMeasStartStop")->trigger();
    action("mnuDispDriftMeasStartStop")->trigger();
    EXPECT_FALSE(action("mnuDispDriftMeasStartStop")->isChecked());
    EXPECT_EQ(prompter.asked.size(), 2);
}

// The start shows the running icon at once and leaves the bars to the status
// tick: they show what they showed until then, also when the start comes
// right after a measurement completed, before it was handed on for its chart.
TEST_F(MainWindowTest, DriftStartShowsTheRunningIconAndLeavesTheBarsToTheStatusTick)
{
    open();
    // The timer is stopped so the bars change only at the test's own ticks.
    window->findChild<QTimer*>(QStringLiteral("tmrRxStatus"))->stop();
    list("cboDisplayView")->setCurrentIndex(3);
    connectSystem();
    // The list is chosen through its popup, so the choice takes effect even if entry 0 is already
    // selected.
    choose(list("cboDriftMeasDuration"), 0);  // slots of a second
    auto* total = child<QProgressBar>(QStringLiteral("vbapgbDriftMeasTotal"));
    auto* next = child<QProgressBar>(QStringLiteral("vbapgbDriftMeasNext"));
    auto* icon = child<QLabel>(QStringLiteral("picStatusDriftMeas"));
    const auto start = [this, icon] {
        action("mnuDispDriftMeasStartStop")->trigger();
        EXPECT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked());
        EXPECT_EQ(icon->toolTip(), QStringLiteral("Drift Measurement Active"));
        EXPECT_EQ(icon->property("statusImage").toInt(), 2) << "the running icon's first picture";
    };

    start();
    // A first start shows the bars' bare captions, since no tick has run yet.
    EXPECT_EQ(total->format(), QStringLiteral("Drift Measurement Elapsed Time"));
    EXPECT_EQ(next->format(), QStringLiteral("Drift Measurement Next Refresh"));

    // A record of every Channel each half second, a status tick before each
    // batch, until the measurement is complete. Its hand-on waits for the
    // event loop.
    const DriftMeasurement& measurement = window->drift().measurement();
    // One record per Channel, fed straight into the intake. The loop's 200 steps of half a second
    // bound the run at 100 seconds.
    std::vector<MeasurementRecord> batch(kChannelCount);
    for (int c = 0; c < kChannelCount; ++c)
        batch[static_cast<std::size_t>(c)].Channel = static_cast<qint16>(c);
    for (int instant = 0; instant < 200 && measurement.isRunning(); ++instant) {
        window->statusTick();
        clock.advance(500);
        window->intake().processBatch(batch);
    }
    ASSERT_FALSE(measurement.isRunning()) << "every Channel filled its slots";
    const QString lastTotal = total->format();
    const int lastValue = total->value();
    const QString lastNext = next->format();
    // The last tick ran half a second before the completing batch, so the bar stops at 60.5 s, not
    // at 61 s.
    ASSERT_TRUE(lastTotal.startsWith(QStringLiteral("Drift Measurement Elapsed Time: 60.5 s"))) << lastTotal.toStdString();

    start();
    // The second start comes before the completed measurement has been handed on; the bars still
    // show the last tick of the old one.
    EXPECT_EQ(total->format(), lastTotal) << "the bars wait for the first tick";
    EXPECT_EQ(total->value(), lastValue);
    EXPECT_EQ(next->format(), lastNext);
    // This lets the pending hand-on of the old measurement run. It must neither stop the new
    // measurement nor show the drift chart window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked()) << "the new measurement is not handed on";
    const auto* charts = window->findChild<QWidget*>(QStringLiteral("frmDriftCharts"));
    EXPECT_TRUE(charts == nullptr || !charts->isVisible());
    window->statusTick();
    // The first tick of the new run shows 0.0 s elapsed and the full 61.0 s remaining.
    EXPECT_EQ(total->format(), QStringLiteral("Drift Measurement Elapsed Time: 0.0 s (Remaining Time: 61.0 s)"));
    EXPECT_EQ(total->value(), 0);
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(MainWindowTest, View3DTurnsTheCubesAndReportsEachMissingTextureOnce)
{
    // Two faces name the same unreadable file, and that file is reported only once.
    props.View3D.TextureFileTop = dir.filePath(QStringLiteral("missing.bmp"));
    props.View3D.TextureFileBottom = dir.filePath(QStringLiteral("missing.bmp"));
    open();
    ASSERT_EQ(prompter.asked.size(), 1) << "one message for the one unreadable file";
    EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("Missing or invalid texture file for the 3D display mode:")));
    EXPECT_TRUE(action("mnuDispView3D")->isEnabled()) << "a missing texture does not take the 3D view away";

    list("cboDisplayView")->setCurrentIndex(4);
    list("cboRefreshRate_3")->setCurrentIndex(0);
    connectSystem();
    stream(window->intake().refreshRate3D());
    auto* angle = child<QLabel>(QStringLiteral("lbl3DAngleA_2"));
    EXPECT_NE(angle->text(), QStringLiteral("?"));
    auto* view = child<View3D>(QStringLiteral("picDisplay3D"));
    const QImage cube = view->image(2);
    const QColor background = cube.pixelColor(0, 0);
    // The corner pixel is taken as the background. The cube must cover the image centre once the
    // angles of one refresh have arrived.
    EXPECT_NE(cube.pixelColor(cube.width() / 2, cube.height() / 2), background) << "the cube covers the centre";
}

TEST_F(MainWindowTest, View3DMenuOpensTheEditorAtThe3DPage)
{
    open();
    list("cboDisplayView")->setCurrentIndex(4);
    auto* editor = window->propertiesWindow();
    ASSERT_FALSE(editor->isVisible());
    auto* picture = child<QWidget>(QStringLiteral("pic3D_2"));
    // The 3D popup opens on the release of the right button over a cube picture.
    QTest::mouseRelease(picture, Qt::RightButton, {}, QPoint(5, 5));
    auto* menu = child<QMenu>(QStringLiteral("mnuPopUp3D"));
    EXPECT_TRUE(menu->isVisible());
    QAction* entry = child<QAction>(QStringLiteral("mnuPopUp3DProperties"));
    EXPECT_EQ(entry->text(), QStringLiteral("Properties of 3D View..."));
    entry->trigger();
    menu->hide();
    EXPECT_TRUE(editor->isVisible());
    // Tab 4 of the editor holds the 3D properties page.
    EXPECT_EQ(editor->findChild<QTabWidget*>(QStringLiteral("SmartTab1"))->currentIndex(), 4);
    EXPECT_TRUE(editor->grid(PageKind::View3D)->isVisible());
}

TEST_F(MainWindowTest, NewChartFromTheNoiseAnalysisAndChartFilesOpenByTheirSuffix)
{
    open();
    list("cboDisplayView")->setCurrentIndex(0);
    // File New needs a view with something to chart: it is disabled in Text and enabled in the
    // noise analysis.
    EXPECT_FALSE(action("mnuFileNew")->isEnabled()) << "no chart from the Text view";
    list("cboDisplayView")->setCurrentIndex(2);
    EXPECT_TRUE(action("mnuFileNew")->isEnabled());
    connectSystem();
    stream(window->intake().refreshRateNoise());
    action("Charts")->trigger();
    auto* charts = child<HistogramChartsWindow>(QStringLiteral("frmHistogramCharts"));
    ASSERT_TRUE(charts->isVisible());
    EXPECT_TRUE(prompter.asked.isEmpty()) << prompter.asked.value(0).text.toStdString();

    // Saved, then opened again through the main window's File Open.
    const QString file = dir.filePath(QStringLiteral("noise.his"));
    // The prompter's file list answers the Save As dialog and, later, the Open dialog with the
    // same path.
    prompter.files = {file};
    ASSERT_TRUE(charts->fileSaveAs());
    ASSERT_TRUE(QFile::exists(file));
    charts->hide();
    prompter.files = {file};
    // File Open recognises the ".his" suffix and shows the histogram chart window again.
    action("mnuFileOpen")->trigger();
    EXPECT_TRUE(charts->isVisible());
    EXPECT_TRUE(prompter.asked.isEmpty()) << prompter.asked.value(0).text.toStdString();
}

TEST_F(MainWindowTest, FirmwareUploadOpensOnlyWithTheAdministratorPassword)
{
    AdminPassword password = AdminPassword::fromPlain(QStringLiteral("Secret42"));
    m_adminPassword = &password;
    open();
    // The empty answer cancels the lock dialog, so no uploader is created and the main window
    // stays shown.
    answerLockLater(QString()); // Cancel
    action("mnuOptionsFwUpload")->trigger();
    EXPECT_TRUE(window->isVisible()) << "cancelling the lock leaves the main window shown";
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("frmFirmwareUploader")), nullptr);

    answerLockLater(QStringLiteral("Secret42"));
    action("mnuOptionsFwUpload")->trigger();
    auto* uploader = window->findChild<QWidget*>(QStringLiteral("frmFirmwareUploader"));
    ASSERT_NE(uploader, nullptr);
    EXPECT_TRUE(uploader->isVisible());
    // While the uploader is open the main window is hidden; closing the uploader shows it again.
    EXPECT_FALSE(window->isVisible()) << "the main window steps aside while the uploader is open";
    uploader->close();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, SettingsWindowsFollowTheConnection)
{
    open();
    connectSystem();
    QTRY_VERIFY_WITH_TIMEOUT(action("Settings")->isEnabled(), 1000);
    action("Settings")->trigger();
    auto* settings = child<QWidget>(QStringLiteral("frmSettings"));
    EXPECT_TRUE(settings->isVisible());
    QWidget* status = window->deviceSettings().statusWindow();
    // The signal stands in for the settings window's request for status information on Channel 0.
    emit qobject_cast<SettingsWindow*>(settings)->statusInformationRequested(0);
    EXPECT_TRUE(status->isVisible());

    // A tuning failure reported by the System ends the tuning display.
    emit system.CommunicationError(200, 3);
    QWidget* tuning = window->deviceSettings().tuningWindow();
    EXPECT_EQ(tuning->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Idle"));

    // The disconnect needs no answers here, since nothing is running; the settings windows are
    // hidden with it.
    action("USB_Connect")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!action("mnuDeviceConnect")->isChecked(), 1000);
    EXPECT_FALSE(settings->isVisible()) << "a disconnect hides the settings windows";
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(action("Settings")->isEnabled());
}

TEST_F(MainWindowTest, FirmwareUploadIsAvailableAgainOnceTheLinkEnds)
{
    AdminPassword password = AdminPassword::fromPlain(QStringLiteral("Secret42"));
    m_adminPassword = &password;
    open();
    struct Case {
        const char* how;
        std::function<void()> endLink;
    };
    // The lost link comes last: the simulated System stays lost afterwards.
    const Case cases[] = {
        {"Connect command", [this] { action("USB_Connect")->trigger(); }},
        {"lost link", [this] { system.injectLinkLoss(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        connectSystem();
        // The upload command stays disabled for as long as a System is connected.
        EXPECT_FALSE(action("mnuOptionsFwUpload")->isEnabled()) << "no upload while connected";
        QSignalSpy ended(&system, &KvxZL604Comm::ConnectionChanged);
        c.endLink();
        ASSERT_TRUE(ended.wait(1000));
        ASSERT_FALSE(action("mnuDeviceConnect")->isChecked());
        EXPECT_TRUE(action("mnuOptionsFwUpload")->isEnabled());

        answerLockLater(QStringLiteral("Secret42"));
        action("mnuOptionsFwUpload")->trigger();
        auto* uploader = window->findChild<QWidget*>(QStringLiteral("frmFirmwareUploader"));
        ASSERT_NE(uploader, nullptr);
        EXPECT_TRUE(uploader->isVisible());
        uploader->close();
        // Posted deletions run at once so the closed uploader is gone and the next pass finds a
        // new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(window->isVisible());
    }
}

TEST_F(MainWindowTest, NoiseChannelMenuShowsTheStoredChannelFromTheStart)
{
    for (const int stored : {0, 5}) {
        SCOPED_TRACE(stored);
        // The channel is written to the store before each open, so the menu must show it from the
        // start and not only after a change.
        store->write(QStringLiteral("Main Window"), QStringLiteral("NoiseAnalysisCh"), QString::number(stored));
        open();
        for (int c = 0; c < kChannelCount; ++c)
            EXPECT_EQ(action(qPrintable(QStringLiteral("mnuDispNoiseAnalizedCh_%1").arg(c)))->isChecked(), c == stored)
                << c;
        window->close();
        window.reset();
    }
}

// Every choice of a refresh rate resets the view, also the choice of the entry
// that is already selected, whether from the list or from the Display menu.
TEST_F(MainWindowTest, ChoosingTheSelectedRefreshRateAgainResetsTheView)
{
    open();
    connectSystem();
    struct Case {
        int view;
        const char* list;
        // The noise sample set is counted less its sentinel, so that a fresh set counts as zero
        // like the other views.
        std::function<qsizetype()> collected; // what the view has gathered since its last reset
    };
    const Case cases[] = {
        {0, "cboRefreshRate_0", [this] { return qsizetype{window->intake().textCount(0)}; }},
        {1, "cboRefreshRate_1", [this] { return qsizetype{window->intake().ytIndex(0, 0)}; }},
        // A fresh sample set holds only its sentinel.
        {2, "cboRefreshRate_2", [this] { return window->intake().noiseSamples(0).size() - 1; }},
        {4, "cboRefreshRate_3", [this] { return qsizetype{window->intake().view3DCount(0)}; }},
    };
    for (const Case& c : cases) {
        list("cboDisplayView")->setCurrentIndex(c.view);
        QComboBox* rates = list(c.list);
        for (const bool fromMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.list) + (fromMenu ? " from the menu" : " from the list"));
            // Two instants are streamed before each pass, so a reset shows as a count dropping
            // from above zero to zero.
            stream(2);
            ASSERT_GT(c.collected(), 0);
            const int selected = rates->currentIndex();
            if (fromMenu)
                action(qPrintable(QStringLiteral("mnuDispRefreshRates_%1").arg(selected)))->trigger();
            else
                choose(rates, selected);
            EXPECT_EQ(c.collected(), 0);
            EXPECT_EQ(rates->currentIndex(), selected);
            EXPECT_TRUE(action(qPrintable(QStringLiteral("mnuDispRefreshRates_%1").arg(selected)))->isChecked());
        }
    }
    EXPECT_TRUE(prompter.asked.isEmpty());
}

// A refresh rate taken from the closed list with the keys or the mouse wheel
// is in effect at once and resets the view, as a choice from the open list.
TEST_F(MainWindowTest, ARefreshRateTakenWithTheKeysOrTheWheelResetsTheView)
{
    open();
    connectSystem();
    QComboBox* rates = list("cboRefreshRate_0");
    // The list needs focus so that the key clicks reach it while it is closed.
    rates->setFocus();
    const auto wheel = [rates](int delta) {
        const QPointF at(rates->width() / 2.0, rates->height() / 2.0);
        QWheelEvent event(at, rates->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(rates, &event);
    };
    const struct {
        const char* way;
        std::function<void()> take;
        int index;  // the entry taken
    } cases[] = {
        {"Down key", [rates] { QTest::keyClick(rates, Qt::Key_Down); }, 1},
        {"End key", [rates] { QTest::keyClick(rates, Qt::Key_End); }, kRefreshEntryCount - 1},
        {"wheel up", [&wheel] { wheel(120); }, kRefreshEntryCount - 2},
        {"Home key", [rates] { QTest::keyClick(rates, Qt::Key_Home); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        stream(2);
        ASSERT_GT(window->intake().textCount(0), 0);
        c.take();
        EXPECT_EQ(rates->currentIndex(), c.index);
        // The choice is in effect at once: the intake's text rate matches the entry taken.
        EXPECT_EQ(window->intake().refreshRateText(), refreshRateFor(RefreshList::Text, c.index));
        EXPECT_EQ(window->intake().textCount(0), 0) << "the view was reset";
        EXPECT_TRUE(action(qPrintable(QStringLiteral("mnuDispRefreshRates_%1").arg(c.index)))->isChecked());
    }
}

// The slot length chosen again while a drift measurement runs asks nothing and
// only restarts the slots, as every choice of the slot length does.
TEST_F(MainWindowTest, ChoosingTheCurrentSlotLengthAgainRestartsTheSlotsWithoutAsking)
{
    open();
    list("cboDisplayView")->setCurrentIndex(3);
    connectSystem();
    action("StartStop")->trigger();
    auto* total = child<QProgressBar>(QStringLiteral("vbapgbDriftMeasTotal"));
    QComboBox* durations = list("cboDriftMeasDuration");
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "from the menu" : "from the list");
        // Each pass lets 1.5 s pass, so the restart shows as the elapsed time dropping back to 0.0
        // s.
        clock.advance(1500);
        window->statusTick();
        ASSERT_TRUE(total->format().startsWith(QStringLiteral("Drift Measurement Elapsed Time: 1.5 s")))
            << total->format().toStdString();
        if (fromMenu)
            action("mnuDispRefreshRates_0")->trigger();
        else
            choose(durations, 0);
        window->statusTick();
        EXPECT_EQ(total->format(), QStringLiteral("Drift Measurement Elapsed Time: 0.0 s (Remaining Time: 61.0 s)"));
        EXPECT_TRUE(action("mnuDispDriftMeasStartStop")->isChecked());
        EXPECT_TRUE(action("mnuDispRefreshRates_0")->isChecked());
    }
    EXPECT_TRUE(prompter.asked.isEmpty());
}

// "WindowLeft", "WindowTop", "WindowWidth" and "WindowHeigth" hold the outer
// (frame) geometry of the normal window in twips; the next start puts the frame
// back there, also after a close while maximised.
TEST_F(MainWindowTest, OuterGeometryRoundTripsThroughTheStore)
{
    const QString section = QStringLiteral("Main Window");
    // A window manager tells the frame some time after the window is shown.
    auto settled = [this](const QRect& frame) {
        return QTest::qWaitFor([&] { return window->frameGeometry() == frame; }, 2000);
    };
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "closed maximised" : "closed normal");
        // Each pass removes the file first, so the geometry read back is only what this pass
        // wrote.
        QFile::remove(dir.filePath(QStringLiteral("user.ini")));
        store = std::make_unique<IniSettingsStore>(dir.filePath(QStringLiteral("user.ini")));
        open();
        if (!QTest::qWaitFor([this] { return window->frameGeometry() != window->geometry(); }, 1000))
            GTEST_SKIP() << "no window frame on this platform: outer and inner geometry are one";
        // A size the window's minimum allows, so nothing clamps it.
        const QSize inner = window->minimumSize().expandedTo(QSize(700, 400)) + QSize(10, 10);
        window->move(60, 50);
        window->resize(inner);
        // The frame margins come from the difference between the inner and outer geometry, and are
        // added to the chosen inner size to give the expected frame.
        const QMargins margins(window->geometry().left() - window->frameGeometry().left(),
                               window->geometry().top() - window->frameGeometry().top(),
                               window->frameGeometry().right() - window->geometry().right(),
                               window->frameGeometry().bottom() - window->geometry().bottom());
        const QRect frame = QRect(QPoint(60, 50), inner.grownBy(margins));
        ASSERT_TRUE(settled(frame)) << ::testing::PrintToString(window->frameGeometry());
        if (maximised) {
            // Maximising after the frame has settled checks that the store keeps the normal
            // geometry, not the maximised one.
            window->showMaximized();
            ASSERT_TRUE(QTest::qWaitFor([this] { return window->isMaximized(); }, 1000));
        }
        // Pixels are turned into twips at 1440 per logical inch. At 96 dots per inch this is 15
        // twips per pixel, so a frame x of 60 is stored as 900.
        const double twips = 1440.0 / window->screen()->logicalDotsPerInchX();
        reopen();
        EXPECT_FLOAT_EQ(readSingle(*store, section, QStringLiteral("WindowLeft"), -1), frame.x() * twips);
        EXPECT_FLOAT_EQ(readSingle(*store, section, QStringLiteral("WindowTop"), -1), frame.y() * twips);
        EXPECT_FLOAT_EQ(readSingle(*store, section, QStringLiteral("WindowWidth"), -1), frame.width() * twips);
        EXPECT_FLOAT_EQ(readSingle(*store, section, QStringLiteral("WindowHeigth"), -1), frame.height() * twips);
        EXPECT_TRUE(settled(frame)) << ::testing::PrintToString(window->frameGeometry());
        window->close();
        window.reset();
    }
}

// The completion of a drift measurement stops it and builds the new chart after
// the batch that completed it: a save question of the open chart window lets
// later batches in, and they must not overtake the rest of that batch.
TEST_F(MainWindowTest, DriftCompletionKeepsCaptureLinesInArrivalOrder)
{
    props.Capture.Filename = dir.filePath(QStringLiteral("drift.dat"));
    props.Capture.Duration = 0; // until stopped by hand
    open();
    list("cboDisplayView")->setCurrentIndex(3);
    connectSystem();
    // An open drift chart window makes the completion ask whether to save, which opens the way for
    // more batches to arrive.
    window->charts().driftChartsWindow()->show();
    action("CaptureData")->trigger();
    action("StartStop")->trigger();
    ASSERT_TRUE(prompter.asked.isEmpty()) << prompter.asked.value(0).text.toStdString();

    // While the save question is open, the System goes on sending.
    bool questionSeen = false;
    int instants = 0;
    const auto forget = qScopeGuard([this] { prompter.whileAsking = nullptr; });
    // While the save question is open, three more instants arrive. Every instant, in the loop or
    // during the question, is counted for the final check.
    prompter.whileAsking = [&](const PromptRequest& request) {
        if (request.text != QStringLiteral("Do you want to save the File?"))
            return;
        questionSeen = true;
        stream(3);
        instants += 3;
    };
    prompter.answers = {PromptAnswer::No};
    // Each slot gets three instants, so the record that completes the measurement is followed by
    // more records from the same batch.
    for (int slot = 0; slot <= 61 && action("mnuDispDriftMeasStartStop")->isChecked(); ++slot) {
        clock.advance(1000);
        stream(3); // the completing record is followed by more of its batch
        instants += 3;
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(questionSeen);
    EXPECT_FALSE(action("mnuDispDriftMeasStartStop")->isChecked());
    EXPECT_TRUE(child<QWidget>(QStringLiteral("frmDriftCharts"))->isVisible());
    action("CaptureData")->trigger();
    ASSERT_FALSE(action("mnuDeviceCaptureData")->isChecked());

    // Data lines: CH, eight values, SE, PN, TS separated by tabs.
    QFile file(props.Capture.Filename);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\r');
    ASSERT_GT(lines.size(), 8);
    qint64 previous = -1;
    int dataLines = 0;
    // Data lines follow the seven header lines. Short pieces, such as the last empty one, are
    // skipped.
    for (qsizetype i = 7; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].trimmed().split('\t');
        if (fields.size() < 3)
            continue;
        // The field before the last holds the packet number. It may not fall from one line to the
        // next, so no later batch overtook an earlier one.
        const qint64 packet = fields[fields.size() - 2].toLongLong();
        ASSERT_GE(packet, previous) << "line " << i + 1;
        previous = packet;
        ++dataLines;
    }
    EXPECT_EQ(dataLines, instants * kChannelCount) << "every record captured once";
}

// The captions as the window system shows them: exactly the windows' own, with
// nothing appended. Needs the X11 platform, whose window titles can be read back.
TEST_F(MainWindowTest, CaptionsReachTheWindowSystemUnchanged)
{
    // Only under X11 can the title be read back from the server with xprop; elsewhere the test is
    // skipped.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "reads the titles from an X server (QT_QPA_PLATFORM=xcb under xvfb-run)";
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty())
        GTEST_SKIP() << "xprop is not installed";
    // The application names are set first, as they are at start-up.
    setApplicationNames();
    open();
    connectSystem(); // the settings window's caption names the System
    SettingsController& settings = window->deviceSettings();
    const std::pair<const char*, QWidget*> windows[] = {
        {"frmMain", window.get()},
        {"frmProperties", window->propertiesWindow()},
        {"frmSettings", settings.settingsWindow()},
        {"frmSettingsAutoTune", settings.tuningWindow()},
        {"frmSettingsStatusInfo", settings.statusWindow()},
        {"frmDriftCharts", window->charts().driftChartsWindow()},
        {"frmHistogramCharts", window->charts().histogramChartsWindow()},
    };
    for (const auto& [name, w] : windows) {
        SCOPED_TRACE(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(name));
        // Asking for the window id makes the window native. processEvents lets its title reach the
        // X server before xprop reads it.
        const WId id = w->winId();
        QCoreApplication::processEvents();
        QProcess read;
        read.start(xprop, {QStringLiteral("-id"), QString::number(id), QStringLiteral("-notype"),
                           QStringLiteral("_NET_WM_NAME")});
        ASSERT_TRUE(read.waitForFinished(5000));
        // _NET_WM_NAME = "caption"
        const QString out = QString::fromUtf8(read.readAllStandardOutput()).trimmed();
        const qsizetype quote = out.indexOf(QLatin1Char('"'));
        ASSERT_GE(quote, 0) << out.toStdString();
        // Everything after the first quote, less the closing quote, must equal the window's own
        // title exactly.
        EXPECT_EQ(out.mid(quote + 1).chopped(1), w->windowTitle());
    }
}

// The program's folder is not writable once installed: the dialogs of the
// main window and of the settings window's setup files start in the user's
// documents while no file was used yet.
struct FirstDialogCase {
    const char* name;
    const char* window;   // objectName of the window holding the command
    const char* command;
};

// Runs the same check over each case given by INSTANTIATE_TEST_SUITE_P below, on the usual
// fixture.
class MainWindowFirstDialog : public MainWindowTest, public ::testing::WithParamInterface<FirstDialogCase> {};

TEST_P(MainWindowFirstDialog, StartsInTheUsersDocuments)
{
    const FirstDialogCase& tc = GetParam();
    open();
    const QString name = QString::fromLatin1(tc.window);
    // The owner is chosen by the case's window name; anything other than the settings window or
    // the editor means the main window.
    QWidget* owner = name == QLatin1String("frmSettings")     ? window->deviceSettings().settingsWindow()
                     : name == QLatin1String("frmProperties") ? static_cast<QWidget*>(window->propertiesWindow())
                                                              : window.get();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->objectName(), name);
    auto* command = owner->findChild<QAction*>(QString::fromLatin1(tc.command));
    ASSERT_NE(command, nullptr);
    command->trigger();   // the scripted dialog is cancelled
    // The prompter records the dialog's start folder and cancels it. No file has been used yet, so
    // that folder must be the user's documents.
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_EQ(prompter.fileDialogs[0].start, userDocumentsFolder());
}

// Each case's name becomes its test name, so a failure points at the command that failed.
INSTANTIATE_TEST_SUITE_P(Cases, MainWindowFirstDialog,
                         ::testing::Values(FirstDialogCase{"chartFileOpen", "frmMain", "mnuFileOpen"},
                                           FirstDialogCase{"setupOpen", "frmSettings", "mnuFileOpen"},
                                           FirstDialogCase{"setupSaveAs", "frmSettings", "mnuFileSaveAs"},
                                           FirstDialogCase{"propertiesOpen", "frmProperties", "mnuFileOpen"},
                                           FirstDialogCase{"propertiesSaveAs", "frmProperties", "mnuFileSaveAs"}),
                         [](const auto& info) { return std::string(info.param.name); });
