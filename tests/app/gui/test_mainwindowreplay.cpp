// The main window with a replayed capture file: File -> "Replay Capture File..."
// puts it into the device list, connect works as with a System (a file has
// no settings, so none are asked for), the Text view shows "?"
// for the kinds the file lacks, a capture of the replay stops with its end,
// and damaged files or a running connection are refused with a message.

#include "link/devicerouter.h"
#include "link/replaysystem.h"
#include "mainwindowfixture.h"
#include "processing/capturefile.h"
#include "processing/capturefilereader.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>

#include "qtprinters.h"

#include <gtest/gtest.h>


using namespace zl604;

namespace {

class MainWindowReplayTest : public zl604::testing::MainWindowFixture {
protected:
    MainWindowReplayTest() : replay(clock), devices(system, replay)
    {
        clock.set(1000);
        replay.setAutoStream(false);
        openWindow([this](MainWindowDeps& deps) {
            deps.comm = &devices;
            deps.devices = &devices;
            deps.available3D = false;
        });
    }
    ~MainWindowReplayTest() override { closeWindow(); }

    QString cell(int channel, int row, int column) const
    {
        return window->findChild<QTableWidget*>(QStringLiteral("MSFlexGridText_") + QString::number(channel))
            ->item(row, column)
            ->text();
    }
    // Angular Data and time stamps only, Channels 1 and 2 every 10 ms.
    QString writeCapture(int instants)
    {
        CaptureProperties p;
        p.CaptureVL = p.CaptureVA = p.CaptureSE = p.CapturePN = 1;
        const QString name = dir.filePath(QStringLiteral("run.dat"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        CaptureWriter writer(file, captureSettingsFrom(p));
        writer.writeHeader(QStringLiteral("ZL604Tools"), QDateTime(QDate(2024, 3, 5), QTime(14, 3, 4)));
        for (int i = 0; i < instants; ++i) {
            for (int c = 0; c < 2; ++c) {
                MeasurementRecord r;
                r.Channel = static_cast<qint16>(c);
                r.AngularDataA = 12.5f + static_cast<float>(c);
                r.AngularDataB = 90.25f;
                r.TimeStamp = 10000 * i;
                writer.captureRecord(r);
            }
        }
        EXPECT_TRUE(writer.flush());
        return name;
    }

    ReplaySystem replay;
    DeviceRouter devices;
};

} // namespace

TEST_F(MainWindowReplayTest, AReplayedFileIsConnectedViewedAndCapturedLikeASystem)
{
    const QString file = writeCapture(300);
    prompter.files = {file};
    child<QAction>("mnuFileReplay")->trigger();
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_EQ(prompter.fileDialogs[0].title, QStringLiteral("ZL604Tools Replay Capture File"));
    EXPECT_EQ(prompter.fileDialogs[0].filter, QStringLiteral("ZL604Tools Capture File (*.dat)|*.dat"));
    auto* devicesList = child<QComboBox>("cboDeviceList");
    ASSERT_EQ(devicesList->count(), 2);
    EXPECT_EQ(devicesList->itemText(0), QString::fromLatin1(SimulatedSystem::kDefaultDeviceName));
    EXPECT_EQ(devicesList->currentText(), QStringLiteral("Replay: run.dat"));
    EXPECT_TRUE(prompter.asked.isEmpty());

    QSignalSpy connection(&devices, &KvxZL604Comm::ConnectionChanged);
    QSignalSpy errors(&devices, &KvxZL604Comm::CommunicationError);
    child<QAction>("USB_Connect")->trigger();
    ASSERT_TRUE(connection.wait(1000));
    EXPECT_TRUE(replay.Connected());
    // A file has no settings: none are asked for, so no error follows the connect.
    EXPECT_FALSE(errors.wait(200));
    EXPECT_EQ(child<QLabel>("lblStatusConnection")->text(), QStringLiteral("System connected: Replay: run.dat"));
    EXPECT_FALSE(child<QAction>("mnuDeviceSettings")->isEnabled());
    EXPECT_TRUE(child<QAction>("mnuDeviceCaptureData")->isEnabled());

    // Another file cannot be chosen while one is connected.
    child<QAction>("mnuFileReplay")->trigger();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("There is currently a connection to the System Replay: run.dat.\n"
                                                     "To replay a Capture File, you must close the existing "
                                                     "connection."));
    EXPECT_EQ(prompter.fileDialogs.size(), 1);

    // Angular Data, the kind the file holds: numbers after 50 readings per Channel.
    clock.advance(600);   // 61 instants are due
    replay.step();
    EXPECT_EQ(cell(0, 1, 1), QStringLiteral("12.500"));
    EXPECT_EQ(cell(1, 1, 1), QStringLiteral("13.500"));
    EXPECT_EQ(cell(1, 1, 2), QStringLiteral("90.250"));

    // Vector Length is not in the file: "?" rather than its zeros.
    child<QComboBox>("cboDisplayData")->setCurrentIndex(1);
    clock.advance(1000);
    replay.step();
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(cell(0, row, 1), QStringLiteral("?")) << row;

    // A capture of the replay, a subset of its columns; the end of the file ends
    // the connection and with it the capture.
    props.Capture.Filename = dir.filePath(QStringLiteral("again.dat"));
    props.Capture.Duration = 0;
    props.Capture.CaptureChannel.fill(1);
    props.Capture.CaptureChannel[1] = 0;
    props.Capture.CaptureAD = props.Capture.CaptureVL = props.Capture.CaptureVA = 1;
    props.Capture.CaptureSE = props.Capture.CapturePN = 1;
    props.Capture.DelimitingChar = 0;
    child<QAction>("mnuDeviceCaptureData")->trigger();
    ASSERT_TRUE(child<QAction>("mnuDeviceCaptureData")->isChecked());
    connection.clear();
    clock.advance(10000);
    replay.step();
    ASSERT_TRUE(connection.wait(1000));
    EXPECT_EQ(connection.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(child<QAction>("mnuDeviceCaptureData")->isChecked());
    const CaptureFileRead again = loadCaptureFile(props.Capture.Filename);
    ASSERT_TRUE(again.ok()) << again.problem->message().toStdString();
    EXPECT_EQ(captureColumnHeader(again.contents.header.layout), QStringLiteral("CH\tTS"));
    ASSERT_EQ(again.contents.records.size(), 300u - 161u);   // the instants after the capture started
    EXPECT_EQ(again.contents.records.back().TimeStamp, 10000 * 299);
    EXPECT_EQ(again.contents.records.back().Channel, 1);
}

TEST_F(MainWindowReplayTest, ADamagedFileIsRefusedWithTheReadersMessage)
{
    const QString file = writeCapture(3);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("1\t2");   // a last line without its line end
    f.close();
    prompter.files = {file};
    child<QAction>("mnuFileReplay")->trigger();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompter.asked[0].title, window->windowTitle());
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("The selected Capture File is not valid:\n") + file +
                                          QStringLiteral("\n\nLine 14: The last line has no line end: the file is "
                                                         "incomplete."));
    EXPECT_EQ(child<QComboBox>("cboDeviceList")->count(), 1);

    // The switches reach the replay.
    child<QAction>("mnuFileReplayPause")->trigger();
    child<QAction>("mnuFileReplayLoop")->trigger();
    child<QAction>("mnuFileReplayFast")->trigger();
    EXPECT_TRUE(replay.paused());
    EXPECT_TRUE(replay.loop());
    EXPECT_EQ(replay.pacing(), ReplaySystem::Pacing::AsFastAsPossible);
}
