// The main window after the link to the System was lost in the middle of a
// capture or of an automatic tuning: each ends with the connection label's
// message, the capture file holds every record received before and reads, and
// the next connection captures and tunes again without a restart.
#include "core/configstore.h"
#include "app/mainwindow.h"
#include "core/tickclock.h"
#include "link/simulatedsystem.h"
#include "properties/displayproperties.h"
#include "settings/gui/autotunewindow.h"
#include "settings/gui/settingscontroller.h"
#include "scriptedprompter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

class MainWindowFaultTest : public ::testing::Test {
protected:
    MainWindowFaultTest() : store(dir.filePath(QStringLiteral("user.ini")))
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        system.setAutoStream(false);
        props = defaultDisplayProperties(dir.path());
        props.Capture.Filename = dir.filePath(QStringLiteral("run.dat"));
        props.Capture.Duration = 0;
        // The shipped face textures, so that loading the 3D view has nothing to report.
        const QString textures = QStringLiteral(ZL604_SOURCE_DIR "/resources/Texture/");
        for (auto [field, face] : {std::pair{&props.View3D.TextureFileFront, "front"},
                                   {&props.View3D.TextureFileBack, "back"}, {&props.View3D.TextureFileTop, "top"},
                                   {&props.View3D.TextureFileBottom, "bottom"},
                                   {&props.View3D.TextureFileRight, "right"}, {&props.View3D.TextureFileLeft, "left"}})
            *field = textures + QLatin1String(face) + QStringLiteral(".bmp");

        MainWindowDeps deps;
        deps.comm = &system;
        deps.store = &store;
        deps.properties = &props;
        deps.prompter = &prompter;
        deps.clock = &clock;
        window = std::make_unique<MainWindow>(deps);
        window->load();
        window->show();
    }
    ~MainWindowFaultTest() override
    {
        window->close();
        QLocale::setDefault(QLocale::c());
    }

    QAction* action(const char* name) const
    {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QString connectionLabel() const
    {
        return window->findChild<QLabel*>(QStringLiteral("lblStatusConnection"))->text();
    }
    void connectSystem()
    {
        QSignalSpy spy(&system, &KvxZL604Comm::ConnectionChanged);
        action("USB_Connect")->trigger();
        ASSERT_TRUE(spy.wait(1000));
        ASSERT_TRUE(action("mnuDeviceConnect")->isChecked());
    }
    void loseLink()
    {
        QSignalSpy spy(&system, &KvxZL604Comm::ConnectionChanged);
        system.injectLinkLoss();
        ASSERT_TRUE(spy.wait(1000));
        EXPECT_FALSE(action("mnuDeviceConnect")->isChecked());
        EXPECT_EQ(connectionLabel(), QStringLiteral("No System connected"));
    }
    // `instants` sampling instants of every Channel, delivered and taken in.
    void stream(int instants)
    {
        QSignalSpy spy(&system, &KvxZL604Comm::PacketsReceived);
        ASSERT_TRUE(system.pump(instants));
        ASSERT_TRUE(spy.wait(1000));
        QCoreApplication::processEvents();
    }
    // The data lines of the capture file, after its seven header lines.
    QList<QByteArray> capturedLines() const
    {
        QFile file(props.Capture.Filename);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        EXPECT_TRUE(lines.value(0).endsWith(" Capture Data File, created at:\r"));
        EXPECT_EQ(lines.takeLast(), QByteArray()) << "the last line is ended";
        return lines.mid(7);
    }

    QTemporaryDir dir;
    IniSettingsStore store;
    DisplayProperties props;
    SimulatedSystem system;
    ScriptedPrompter prompter;
    ManualClock clock;
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_F(MainWindowFaultTest, ALinkLostDuringACaptureKeepsItsRecordsAndTheNextConnectionCapturesAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    action("CaptureData")->trigger();
    ASSERT_TRUE(action("mnuDeviceCaptureData")->isChecked());
    ASSERT_NO_FATAL_FAILURE(stream(10));  // 8 Channels

    ASSERT_NO_FATAL_FAILURE(loseLink());
    EXPECT_FALSE(action("mnuDeviceCaptureData")->isChecked());
    EXPECT_TRUE(prompter.asked.isEmpty()) << "the lost link says so in the status bar only";
    const QList<QByteArray> first = capturedLines();
    ASSERT_EQ(first.size(), 80);
    EXPECT_TRUE(first.front().startsWith("0\t")) << first.front().toStdString();

    ASSERT_NO_FATAL_FAILURE(connectSystem());
    prompter.answers = {PromptAnswer::Yes};  // overwrite the file of the first capture
    action("CaptureData")->trigger();
    ASSERT_TRUE(action("mnuDeviceCaptureData")->isChecked());
    ASSERT_NO_FATAL_FAILURE(stream(5));
    action("CaptureData")->trigger();
    EXPECT_FALSE(action("mnuDeviceCaptureData")->isChecked());
    EXPECT_EQ(capturedLines().size(), 40);
}

TEST_F(MainWindowFaultTest, ALinkLostDuringATuningEndsItSoTheNextConnectionCanTuneAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    AutoTuning& tuning = window->deviceSettings().tuning();
    AutoTuneWindow* tuningWindow = window->deviceSettings().tuningWindow();
    ASSERT_NE(tuningWindow, nullptr);
    tuning.autoTuneStatus(8, 2);  // the System reports a tuning of every Channel
    ASSERT_TRUE(tuning.tuningRuns());

    ASSERT_NO_FATAL_FAILURE(loseLink());
    EXPECT_FALSE(tuning.tuningRuns());
    EXPECT_EQ(tuning.statusText(), QString::fromLatin1(kAutoTuneIdleText));
    EXPECT_TRUE(tuningWindow->findChild<QAction*>(QStringLiteral("Start"))->isEnabled());
    EXPECT_TRUE(tuningWindow->findChild<QWidget*>(QStringLiteral("cboMode"))->isEnabled());

    ASSERT_NO_FATAL_FAILURE(connectSystem());
    tuning.autoTuneStatus(8, 1);
    EXPECT_TRUE(tuning.tuningRuns());
    tuning.autoTuneStatus(8, 7);
    EXPECT_EQ(tuning.statusText(), QString::fromLatin1(kAutoTuneIdleText));
}
