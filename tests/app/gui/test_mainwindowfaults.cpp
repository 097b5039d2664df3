// The main window after faults in the middle of its work: the link to the
// System lost during a capture, a settings transfer or an automatic tuning, a
// System that stops answering, a disk that fills up during a capture. Each
// ends with its message, the capture file holds every record received before
// and reads back, and the program goes on without a restart: the next
// connection reads the settings, captures, transfers and tunes again.
#include "mainwindowfixture.h"
#include "processing/capturefilereader.h"
#include "processing/capturesession.h"
#include "settings/gui/autotunewindow.h"
#include "settings/gui/settingscontroller.h"
#include "settings/gui/settingswindow.h"
#include "settings/settingsvalues.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <utility>

using namespace zl604;

namespace {

class MainWindowFaultTest : public zl604::testing::MainWindowFixture {
protected:
    MainWindowFaultTest()
    {
        props.Capture.Filename = dir.filePath(QStringLiteral("run.dat"));
        props.Capture.Duration = 0;
        openWindow();
    }

    QString connectionLabel() const
    {
        return window->findChild<QLabel*>(QStringLiteral("lblStatusConnection"))->text();
    }
    void loseLink()
    {
        QSignalSpy spy(&system, &KvxZL604Comm::ConnectionChanged);
        system.injectLinkLoss();
        ASSERT_TRUE(spy.wait(1000));
        EXPECT_FALSE(action("mnuDeviceConnect")->isChecked());
        EXPECT_EQ(connectionLabel(), QStringLiteral("No System connected"));
    }
    // The settings window, opened with the Settings command once the read after
    // the connect has completed.
    SettingsWindow* openSettings()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return action("Settings")->isEnabled(); }, 2000))
            << "the read after the connect completes";
        action("Settings")->trigger();
        auto* settings = window->findChild<SettingsWindow*>(QStringLiteral("frmSettings"));
        EXPECT_TRUE(settings != nullptr && settings->isVisible());
        return settings;
    }
    // The capture file read back by the program's own reader; every record
    // must read.
    std::vector<MeasurementRecord> capturedRecords() const
    {
        const CaptureFileRead read = loadCaptureFile(props.Capture.Filename);
        EXPECT_TRUE(read.ok()) << (read.problem ? read.problem->message().toStdString() : std::string());
        return read.contents.records;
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
};

} // namespace

TEST_F(MainWindowFaultTest, ALinkLostDuringACaptureKeepsItsRecordsAndTheNextConnectionCapturesAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    action("CaptureData")->trigger();
    ASSERT_TRUE(action("mnuDeviceCaptureData")->isChecked());
    ASSERT_NO_FATAL_FAILURE(stream(10));  // 8 Channels
    // The last records arrive just before the link breaks: they are still
    // waiting to be taken in when the loss is reported.
    ASSERT_TRUE(system.pump(5));

    ASSERT_NO_FATAL_FAILURE(loseLink());
    EXPECT_FALSE(action("mnuDeviceCaptureData")->isChecked());
    EXPECT_TRUE(prompter.asked.isEmpty()) << "the lost link says so in the status bar only";
    const QList<QByteArray> first = capturedLines();
    ASSERT_EQ(first.size(), 120);
    EXPECT_TRUE(first.front().startsWith("0\t")) << first.front().toStdString();
    const std::vector<MeasurementRecord> records = capturedRecords();
    ASSERT_EQ(static_cast<qint64>(records.size()), system.sentRecords()) << "every record the System sent";
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Channel, static_cast<qint16>(i % 8)) << i;
        EXPECT_EQ(records[i].PacketNumber, records[0].PacketNumber + static_cast<qint32>(i / 8)) << i;
    }

    ASSERT_NO_FATAL_FAILURE(connectSystem());
    prompter.answers = {PromptAnswer::Yes};  // overwrite the file of the first capture
    action("CaptureData")->trigger();
    ASSERT_TRUE(action("mnuDeviceCaptureData")->isChecked());
    ASSERT_NO_FATAL_FAILURE(stream(5));
    action("CaptureData")->trigger();
    EXPECT_FALSE(action("mnuDeviceCaptureData")->isChecked());
    EXPECT_EQ(capturedLines().size(), 40);
    EXPECT_EQ(capturedRecords().size(), 40U);
}

TEST_F(MainWindowFaultTest, ADiskFullDuringACaptureStopsItWithItsMessageAndKeepsTheRecordsBefore)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    action("CaptureData")->trigger();
    ASSERT_TRUE(action("mnuDeviceCaptureData")->isChecked());
    ASSERT_NO_FATAL_FAILURE(stream(10));
    // The status timer hands the lines to the writer thread, which writes them.
    ASSERT_TRUE(QTest::qWaitFor([this] { return capturedLines().size() == 80; }, 3000));

    // From now on the disk is full: the open capture file meets /dev/full.
    const QString path = QFileInfo(props.Capture.Filename).canonicalFilePath();
    int captureFd = -1;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (fd.symLinkTarget() == path)
            captureFd = fd.fileName().toInt();
    ASSERT_GE(captureFd, 0) << "the capture file is open";
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ASSERT_GE(::dup2(full, captureFd), 0);
    ::close(full);

    ASSERT_NO_FATAL_FAILURE(stream(5));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompter.asked.isEmpty(); }, 3000)) << "the failure is reported";
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text,
              captureWriteFailedText(props.Capture.Filename, QStringLiteral("No space left on device")));
    EXPECT_EQ(prompter.asked[0].title, captureMessageTitle(window->windowTitle()));
    EXPECT_FALSE(action("mnuDeviceCaptureData")->isChecked());
    EXPECT_TRUE(action("mnuDeviceConnect")->isChecked()) << "the System stays connected";
    EXPECT_EQ(capturedRecords().size(), 80U) << "the records written before the disk was full";

    // Space again: the next capture goes through.
    prompter.asked.clear();
    props.Capture.Filename = dir.filePath(QStringLiteral("next.dat"));
    action("CaptureData")->trigger();
    ASSERT_TRUE(action("mnuDeviceCaptureData")->isChecked());
    ASSERT_NO_FATAL_FAILURE(stream(5));
    action("CaptureData")->trigger();
    EXPECT_FALSE(action("mnuDeviceCaptureData")->isChecked());
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(capturedRecords().size(), 40U);
}

TEST_F(MainWindowFaultTest, ALinkLostDuringASettingsTransferEndsItAndTheNextConnectionTransfersAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    SettingsWindow* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    DeviceSettings& device = window->deviceSettings().settings();
    const auto gains = [&device](int first) {
        for (int page = 0; page < 8; ++page)
            device.setPageValues(page, {{QStringLiteral("Preamplifier Gain"), QString::number(first + page)}});
    };
    // The link breaks once the System has echoed the third Channel's page.
    const QMetaObject::Connection breakIn = QObject::connect(
        &system, &KvxZL604Comm::ChannelSettingsReceived, &system, [this](long channel, const ChannelSettingsRecord&) {
            if (channel == 2)
                system.injectLinkLoss();
        });
    gains(10);
    QSignalSpy lost(&system, &KvxZL604Comm::ConnectionChanged);
    device.sendAllPages();
    ASSERT_TRUE(lost.wait(1000));
    QObject::disconnect(breakIn);
    EXPECT_FALSE(action("mnuDeviceConnect")->isChecked());
    EXPECT_EQ(connectionLabel(), QStringLiteral("No System connected"));
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(device.PendingRequest(), 0);
    EXPECT_EQ(device.SetupTransferActive(), 0) << "the transfer does not resume on a late echo";
    EXPECT_FALSE(action("Settings")->isEnabled());
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_NE(system.settingsStore().channel(7).PreamplifierGain, 17);

    ASSERT_NO_FATAL_FAILURE(connectSystem());
    ASSERT_EQ(openSettings(), settings);
    EXPECT_EQ(device.pageValues(0), channelSettingTexts(system.settingsStore().channel(0)))
        << "the pages show what the System holds";
    gains(20);
    device.sendAllPages();
    EXPECT_TRUE(QTest::qWaitFor([&device] { return device.SetupTransferActive() == 0; }, 2000));
    EXPECT_EQ(device.PendingRequest(), 0);
    EXPECT_FALSE(device.busy());
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(system.settingsStore().channel(c).PreamplifierGain, 20 + c) << c;
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(MainWindowFaultTest, ASystemThatStopsAnsweringIsReportedAndTheNextConnectionReadsAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    SettingsWindow* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    DeviceSettings& device = window->deviceSettings().settings();
    system.injectSettingsFault(SimulatedSystem::SettingsFault::NoAnswer);
    settings->findChild<QAction*>(QStringLiteral("mnuDeviceSettingsRd"))->trigger();
    ASSERT_EQ(device.PendingRequest(), 100);
    for (int tick = 0; tick < 50; ++tick)  // 5 seconds of tmrTimeout
        settings->TimeoutTick();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("Communication Error.\nError: The System is not responding.\n\n"
                                                     "Please check the USB connection to the System\n"
                                                     "and ensure that the System is operating."));
    EXPECT_EQ(connectionLabel(), QStringLiteral("Communication Error (ErrSr: 300, ErrNr: 1000)"));
    EXPECT_EQ(device.PendingRequest(), 0);

    // The user connects again: the read after the connect brings everything back.
    prompter.asked.clear();
    QSignalSpy changed(&system, &KvxZL604Comm::ConnectionChanged);
    action("USB_Connect")->trigger();
    ASSERT_TRUE(changed.wait(1000));
    EXPECT_FALSE(action("mnuDeviceConnect")->isChecked());
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    EXPECT_TRUE(connectionLabel().startsWith(QStringLiteral("System connected: ")));
    ASSERT_EQ(openSettings(), settings);
    EXPECT_EQ(device.PendingRequest(), 0);
    EXPECT_TRUE(settings->findChild<QAction*>(QStringLiteral("mnuDeviceAutoTuning"))->isEnabled())
        << "the window is usable again";
    EXPECT_TRUE(prompter.asked.isEmpty());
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

namespace {

// The tuning window is modal: what the test does while it is open runs from
// the window's own event loop. `inside` runs there; should the window stay
// open longer than `seconds`, it is closed by force and the test fails
// rather than hangs.
void runModal(AutoTuneWindow* tuning, const std::function<void()>& open, const std::function<void()>& inside,
              int seconds = 10)
{
    bool forced = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, tuning, [tuning, &forced] {
        forced = true;
        tuning->done(QDialog::Rejected);
    });
    guard.start(seconds * 1000);
    QTimer::singleShot(0, tuning, inside);
    open();
    EXPECT_FALSE(forced) << "the tuning window could not be closed";
}

} // namespace

TEST_F(MainWindowFaultTest, ATuningWindowLeftRunningByALostLinkDoesNotComeBackAndClosesAfterTheNextConnect)
{
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    SettingsWindow* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    AutoTuneWindow* tuning = window->deviceSettings().tuningWindow();
    ASSERT_NE(tuning, nullptr);
    const AutoTuning& model = tuning->tuning();
    QAction* tuningCommand = settings->findChild<QAction*>(QStringLiteral("mnuDeviceAutoTuning"));
    system.tuning().setConfirmDelay(-1);
    system.tuning().setRunDuration(300);

    // Started from the window, confirmed on the System, running when the link breaks.
    bool ran = false;
    bool closeRefused = false;
    runModal(tuning, [tuningCommand] { tuningCommand->trigger(); }, [&] {
        tuning->findChild<QAction*>(QStringLiteral("Start"))->trigger();
        EXPECT_TRUE(system.tuning().confirm());
        ran = QTest::qWaitFor([&model] { return model.tuningRuns(); }, 2000);
        closeRefused = !tuning->close();
        system.injectLinkLoss();
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(closeRefused) << "a running tuning keeps its window";
    EXPECT_FALSE(tuning->isVisible()) << "the lost link closed it";
    EXPECT_EQ(connectionLabel(), QStringLiteral("No System connected"));
    EXPECT_EQ(model.statusText(), QString::fromLatin1(kAutoTuneIdleText));
    // The System, unlinked, ends its tuning without a word.
    ASSERT_TRUE(QTest::qWaitFor([this] { return system.tuning().phase() == SimulatedTuning::Phase::Idle; }, 2000));

    // After the next connect the settings window comes up without the tuning window ...
    ASSERT_NO_FATAL_FAILURE(connectSystem());
    ASSERT_EQ(openSettings(), settings);
    runModal(tuning, [settings] { emit settings->activated(); }, [] {}, 2);
    EXPECT_FALSE(tuning->isVisible());

    // ... which opens "Idle", tunes again and closes.
    system.tuning().setRunDuration(50);
    bool idleAtOpen = false;
    bool tunedAgain = false;
    runModal(tuning, [tuningCommand] { tuningCommand->trigger(); }, [&] {
        idleAtOpen = model.statusText() == QLatin1String(kAutoTuneIdleText)
                     && tuning->findChild<QAction*>(QStringLiteral("Start"))->isEnabled();
        tuning->findChild<QAction*>(QStringLiteral("Start"))->trigger();
        EXPECT_TRUE(system.tuning().confirm());
        tunedAgain = QTest::qWaitFor([&model] { return model.tuningRuns(); }, 2000)
                     && QTest::qWaitFor([&model] { return !model.tuningRuns(); }, 2000);
        EXPECT_TRUE(tuning->close());
    });
    EXPECT_TRUE(idleAtOpen);
    EXPECT_TRUE(tunedAgain);
    EXPECT_EQ(model.statusText(), QString::fromLatin1(kAutoTuneIdleText));
    EXPECT_FALSE(tuning->isVisible());
}
