// The Capture Data command: start and stop through toggle(), the messages and
// the overwrite question as the user sees them (titles, icons, buttons), the
// requests to show the capture page, the automatic stop and a failing file.

#include "processing/gui/capturecontroller.h"

#include "core/tickclock.h"
#include "gatedevice.h"
#include "limiteddevice.h"
#include "properties/displayproperties.h"
#include "scriptedprompter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace zl604;
using zl604::testing::GateDevice;
using zl604::testing::LimitedDevice;
using zl604::testing::ScriptedPrompter;

namespace {

// A fixed English locale is passed to every controller, so the expected status texts do not depend
// on the regional settings of the machine that runs the tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The main window's title becomes the prefix of every prompt title, giving "... - Capture Data".
// The file run.dat lives in a temporary directory that is removed together with the fixture.
class CaptureControllerTest : public ::testing::Test {
protected:
    // props is built from dir.path() in the initializer list. This only works because dir is
    // declared before props and is therefore constructed first.
    CaptureControllerTest() : props(defaultDisplayProperties(dir.path()))
    {
        mainWindow.setWindowTitle(QStringLiteral("ZL604Tools"));
        props.Capture.Filename = file();
        props.Capture.EolChar = 1;
        props.Capture.DelimitingChar = 1;
        // All four flags at 1 leave those columns out of the file, so each line holds only
        // CH;PN;TS, as ToggleStartsAndStops expects. DelimitingChar 1 gives the ';' seen in those
        // lines.
        props.Capture.CaptureAD = props.Capture.CaptureVL = props.Capture.CaptureVA = props.Capture.CaptureSE = 1;
    }

    QString file() const { return dir.filePath(QStringLiteral("run.dat")); }

    // The spies are attached right after construction, so they see every runningChanged and
    // showCaptureItemRequested from the first toggle on. They are replaced on each call, so a test
    // that calls make twice only observes the last controller.
    std::unique_ptr<CaptureController> make(CaptureDeviceOpener opener = openCaptureFile)
    {
        // The lambda reads the packets field on every call, so a test can change the packet count
        // after construction, for example from 40 to 41.
        auto c = std::make_unique<CaptureController>(prompter, clock, props, [this] { return packets; }, &mainWindow,
                                                     kEnglish, std::move(opener));
        running = std::make_unique<QSignalSpy>(c.get(), &CaptureController::runningChanged);
        shown = std::make_unique<QSignalSpy>(c.get(), &CaptureController::showCaptureItemRequested);
        return c;
    }

    // Returns an empty array when the file does not exist, which lets tests compare the contents
    // without checking for the file first.
    QByteArray contents() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeOldFile() const
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }

    // The time stamp is ten times the packet number, so record(1, 5) is written as the line
    // "1;5;50".
    static MeasurementRecord record(int channel, qint32 packet)
    {
        MeasurementRecord r;
        r.Channel = static_cast<qint16>(channel);
        r.PacketNumber = packet;
        r.TimeStamp = packet * 10;
        return r;
    }

    const QString title = QStringLiteral("ZL604Tools - Capture Data");
    QTemporaryDir dir;
    QWidget mainWindow;
    DisplayProperties props;
    // The clock only moves when a test calls advance, so each statusTick sees exactly the elapsed
    // time that the test set.
    ManualClock clock{1000};
    ScriptedPrompter prompter;
    double packets = 0.0;
    std::unique_ptr<QSignalSpy> running;
    std::unique_ptr<QSignalSpy> shown;
};

} // namespace

TEST_F(CaptureControllerTest, ToggleStartsAndStops)
{
    // Duration 0 means the capture has no time limit, which the status text shows as ManualStop.
    props.Capture.Duration = 0;
    auto capture = make();
    EXPECT_EQ(capture->statusText(), QStringLiteral("0, 0 kB, ManualStop"));
    EXPECT_FALSE(capture->statusEnabled());
    EXPECT_EQ(capture->tickerToolTip(), QStringLiteral("Data Capture Idle"));

    packets = 40.0;
    // The capture starts without any prompt because run.dat does not exist yet and every setting
    // is valid.
    EXPECT_TRUE(capture->toggle());
    EXPECT_TRUE(prompter.asked.isEmpty());
    ASSERT_EQ(running->size(), 1);
    EXPECT_TRUE(running->at(0).at(0).toBool());
    EXPECT_TRUE(capture->statusEnabled());
    EXPECT_EQ(capture->tickerToolTip(), QStringLiteral("Data Capture Active"));
    EXPECT_EQ(capture->statusText(), QStringLiteral("0, 0 kB, ManualStop"));

    capture->sink().captureRecord(record(1, 5));
    capture->sink().captureRecord(record(6, 6));
    packets = 41.0;
    // After 100 ms and packets going from 40 to 41, the first field of the status text reads 1 and
    // the ticker moves to frame 1.
    clock.advance(100);
    capture->statusTick();
    EXPECT_EQ(capture->tickerFrame(), 1);
    EXPECT_EQ(capture->statusText(), QStringLiteral("1, 0 kB, ManualStop"));

    // toggle() returns false when it stops a running capture, emits runningChanged(false) and
    // resets the ticker to frame 0.
    EXPECT_FALSE(capture->toggle());
    ASSERT_EQ(running->size(), 2);
    EXPECT_FALSE(running->at(1).at(0).toBool());
    EXPECT_FALSE(capture->statusEnabled());
    EXPECT_EQ(capture->tickerFrame(), 0);
    EXPECT_EQ(capture->tickerToolTip(), QStringLiteral("Data Capture Idle"));
    // The file starts with a header and ends with the column line followed by the two records in
    // the order they were captured, including channel 6.
    EXPECT_TRUE(contents().startsWith("ZL604"));
    EXPECT_TRUE(contents().endsWith("\nCH;PN;TS\n1;5;50\n6;6;60\n"));

    // The sink stays reachable after stop, but it no longer writes to the file.
    capture->sink().captureRecord(record(2, 7));  // idle: nothing is written
    EXPECT_TRUE(contents().endsWith("\n6;6;60\n"));
    EXPECT_TRUE(prompter.asked.isEmpty());
}

// Each refused start shows one Information message with only Ok, requests the capture page item
// that needs changing, and emits no runningChanged. The file is never created in any of the cases.
TEST_F(CaptureControllerTest, RefusedStartsShowTheirMessageAndTheCapturePage)
{
    struct Case {
        const char* name;
        bool noChannel;
        const char* text;
        const char* show;
    };
    // "x.da" gets the general message about an invalid file and "c.txt" gets the suffix message
    // naming the file. The third case keeps a valid file, but filling CaptureChannel with 1 leaves
    // no Channel selected.
    const Case cases[] = {
        {"x.da", false,
         "Data capture not possible: No or invalid Capture File selected.\r\nPlease select a file prior to capture data.",
         "Filename"},
        {"c.txt", false,
         "Data capture not possible, invalid name of the Capture File:\r\nc.txt\r\n\r\n"
         "Please select a file with the suffix '.dat' prior to capture data.",
         "Filename"},
        {nullptr, true, "Data capture not possible:\r\nPlease select at least one Channel to capture data.", "Mode"},
    };
    // A single controller serves all cases, which is why asked and shown are cleared at the start
    // of each one.
    auto capture = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        props.Capture.Filename = c.name ? QString::fromLatin1(c.name) : file();
        props.Capture.CaptureChannel.fill(c.noChannel ? 1 : 0);
        prompter.asked.clear();
        shown->clear();

        EXPECT_FALSE(capture->toggle());
        ASSERT_EQ(prompter.asked.size(), 1);
        const PromptRequest& m = prompter.asked[0];
        EXPECT_EQ(m.title, title);
        EXPECT_EQ(m.text, QString::fromLatin1(c.text));
        EXPECT_EQ(m.icon, PromptIcon::Information);
        EXPECT_EQ(m.buttons, PromptButtons::Ok);
        ASSERT_EQ(shown->size(), 1);
        EXPECT_EQ(shown->at(0).at(0).toString(), QString::fromLatin1(c.show));
        EXPECT_TRUE(running->isEmpty());
    }
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(CaptureControllerTest, OverwriteQuestion)
{
    writeOldFile();
    auto capture = make();
    const QString question =
        QStringLiteral("The selected Capture File already exists:\r\n") + file()
        + QStringLiteral("\r\n\r\nDo you want to overwrite the Capture File?\r\n\r\n"
                         "Choose 'Yes' to overwrite the existing Capture File,\r\n"
                         "choose 'No' to select an other Capture File or\r\n"
                         "choose 'Cancel' to abort Data Capture.\r\n");

    // Cancel, scripted or as the default button: nothing happens.
    for (const bool scripted : {true, false}) {
        prompter.asked.clear();
        // Without a scripted answer the prompter returns the default button, Cancel, so both
        // passes must leave everything unchanged.
        if (scripted)
            prompter.answers = {PromptAnswer::Cancel};
        EXPECT_FALSE(capture->toggle());
        ASSERT_EQ(prompter.asked.size(), 1);
        const PromptRequest& q = prompter.asked[0];
        EXPECT_EQ(q.title, title);
        EXPECT_EQ(q.text, question);
        EXPECT_EQ(q.icon, PromptIcon::Question);
        EXPECT_EQ(q.buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(q.defaultButton, PromptAnswer::Cancel);
        EXPECT_TRUE(shown->isEmpty());
        EXPECT_EQ(contents(), QByteArray("old"));
    }

    // No: the file stays and the capture page shows "Filename".
    prompter.answers = {PromptAnswer::No};
    // Answering No shows the Filename item so that another file can be chosen. The old file is
    // kept and no capture starts.
    EXPECT_FALSE(capture->toggle());
    ASSERT_EQ(shown->size(), 1);
    EXPECT_EQ(shown->at(0).at(0).toString(), QStringLiteral("Filename"));
    EXPECT_EQ(contents(), QByteArray("old"));
    EXPECT_TRUE(running->isEmpty());

    // Yes: replaced.
    prompter.answers = {PromptAnswer::Yes};
    // Answering Yes starts the capture and truncates the file. After stop it begins with the
    // header and no longer holds "old".
    EXPECT_TRUE(capture->toggle());
    EXPECT_EQ(running->size(), 1);
    capture->stop();
    EXPECT_TRUE(contents().startsWith("ZL604"));
    EXPECT_FALSE(contents().contains("old"));
}

// With Duration 2 the status shows the remaining seconds. After 19 ticks, that is 1.9 s, the
// capture still runs and the text already reads "0 s". The 20th tick, at 2.0 s, stops it.
TEST_F(CaptureControllerTest, StopsWhenTheDurationHasElapsed)
{
    props.Capture.Duration = 2;
    auto capture = make();
    ASSERT_TRUE(capture->start());
    EXPECT_EQ(capture->statusText(), QStringLiteral("0, 0 kB, 2 s"));
    for (int i = 1; i < 20; ++i) {
        clock.advance(100);
        capture->statusTick();
        EXPECT_TRUE(capture->isRunning()) << i;
    }
    EXPECT_EQ(capture->statusText(), QStringLiteral("0, 0 kB, 0 s"));
    clock.advance(100);
    capture->statusTick();
    EXPECT_FALSE(capture->isRunning());
    ASSERT_EQ(running->size(), 2);
    EXPECT_FALSE(running->at(1).at(0).toBool());
    EXPECT_FALSE(capture->statusEnabled());
    // The text keeps the last remaining time after the automatic stop instead of returning to the
    // start value.
    EXPECT_EQ(capture->statusText(), QStringLiteral("0, 0 kB, 0 s"));  // the last count stays
    EXPECT_TRUE(prompter.asked.isEmpty());
    // A tick while idle emits no further runningChanged.
    capture->statusTick();  // idle ticks change nothing
    EXPECT_EQ(running->size(), 2);
}

// LimitedDevice takes 300 bytes and then fails. The failure shows up at the next statusTick, which
// stops the capture and shows an Exclamation message ending with the device's error text. The
// store holds exactly the 300 bytes the device accepted.
TEST_F(CaptureControllerTest, WriteFailureStopsWithAMessage)
{
    QByteArray store;
    // The opener returns a device that is already open. The second parameter is ignored here.
    auto capture = make([&](const QString&, QString*) {
        auto device = std::make_unique<LimitedDevice>(300, &store);
        device->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return std::unique_ptr<QIODevice>(std::move(device));
    });
    props.Capture.Duration = 0;
    ASSERT_TRUE(capture->start());
    for (int i = 0; i < 100; ++i)
        capture->sink().captureRecord(record(i % 8, i));
    clock.advance(100);
    capture->statusTick();

    EXPECT_FALSE(capture->isRunning());
    ASSERT_EQ(running->size(), 2);
    ASSERT_EQ(prompter.asked.size(), 1);
    const PromptRequest& m = prompter.asked[0];
    EXPECT_EQ(m.title, title);
    EXPECT_EQ(m.icon, PromptIcon::Exclamation);
    EXPECT_EQ(m.text, QStringLiteral("Data capture stopped: writing the Capture File failed:\r\n") + file()
                          + QStringLiteral("\r\n\r\nNo space left on device"));
    EXPECT_EQ(store.size(), 300);
    EXPECT_TRUE(shown->isEmpty());
}

// The device is owned by the controller, so the raw pointer is only used while the capture runs.
// Writing happens on a separate thread, which makes a blocked disk fill the hand-off instead of
// stalling captureRecord.
TEST_F(CaptureControllerTest, LinesTheWriterThreadCannotTakeAreReported)
{
    GateDevice* device = nullptr;  // alive while the capture runs
    QByteArray written;
    auto capture = std::make_unique<CaptureController>(
        prompter, clock, props, [this] { return packets; }, &mainWindow, kEnglish,
        [&](const QString&, QString*) {
            auto gate = std::make_unique<GateDevice>(true, &written);
            gate->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            device = gate.get();
            return std::unique_ptr<QIODevice>(std::move(gate));
        },
        CaptureWriter::Writing::OnWriterThread);
    QSignalSpy lost(capture.get(), &CaptureController::recordsLost);
    props.Capture.Duration = 0;
    // All four flags at 0 write every column, which makes each line long enough that
    // kHandOffCapacity / 80 + 100000 records exceed what the hand-off holds, provided each line
    // takes at least 80 bytes.
    props.Capture.CaptureAD = props.Capture.CaptureVL = props.Capture.CaptureVA = props.Capture.CaptureSE = 0;
    ASSERT_TRUE(capture->start());
    // A tick with nothing lost must not emit recordsLost.
    capture->statusTick();
    EXPECT_TRUE(lost.isEmpty()) << "nothing lost, nothing said";

    // The disk stops taking data; long lines, more than the hand-off holds.
    device->closeGate();
    MeasurementRecord r = record(0, 1000000);
    r.AngularDataA = 123.4567f;
    r.AngularDataB = 181.2345f;
    r.VectorLengthX = r.VectorLengthY = r.VectorLengthZ = 199999;
    r.VectorAngleX = r.VectorAngleY = r.VectorAngleZ = -1.570796f;
    const qint64 records = CaptureWriter::kHandOffCapacity / 80 + 100000;
    for (qint64 i = 0; i < records; ++i)
        capture->sink().captureRecord(r);
    clock.advance(100);
    capture->statusTick();
    // Lost records are reported once, at the tick, with their total, and the capture keeps
    // running.
    ASSERT_EQ(lost.size(), 1);
    const qint64 total = lost.at(0).at(0).toLongLong();
    EXPECT_GT(total, 0);
    EXPECT_TRUE(capture->isRunning()) << "a full hand-off does not stop the capture";

    device->openGate();
    capture->stop();
    EXPECT_EQ(lost.size(), 1) << "reported once while the count stays";
    EXPECT_TRUE(prompter.asked.isEmpty());
    // The written newlines minus the 7 lines that come before the records, plus the lost total,
    // must equal the number of records sent, so every record is either written or counted as lost.
    EXPECT_EQ(written.count('\n') - 7 + total, records);
}

TEST_F(CaptureControllerTest, FileThatCannotBeCreated)
{
    // The directory "gone" does not exist, so the file cannot be created. The start fails with an
    // Exclamation message and requests the Filename item.
    props.Capture.Filename = dir.filePath(QStringLiteral("gone/run.dat"));
    auto capture = make();
    EXPECT_FALSE(capture->toggle());
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
    EXPECT_TRUE(prompter.asked[0].text.startsWith(
        QStringLiteral("Data capture not possible, the Capture File cannot be created:\r\n")));
    ASSERT_EQ(shown->size(), 1);
    EXPECT_EQ(shown->at(0).at(0).toString(), QStringLiteral("Filename"));
    EXPECT_TRUE(running->isEmpty());
}
