// frmFirmwareUploader: its controls, device list and file choice, the refusals
// before an upload, a check that fails, and whole uploads to the simulated
// System that succeed or fail, each ending disconnected and idle.

#include "core/tickclock.h"
#include "core/userfolders.h"
#include "core/versioninfo.h"
#include "firmware/gui/firmwareuploader.h"
#include "firmware/uploadprotocol.h"
#include "firmware/uploadtexts.h"
#include "link/simulatedsystem.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "firmwarefixtures.h"
#include "qtprinters.h"
#include "scriptedprompter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zl604;
using namespace zl604::testing;

namespace {

// Each test builds its own window on a simulated system with auto streaming off. The window's
// prompts go to the scripted prompter, and its timed steps follow the manual clock.
class FirmwareUploaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        system.setAutoStream(false);
        window = std::make_unique<FirmwareUploader>(system, prompter, clock);
        // Showing the window runs the device search, which must stay silent (checked in
        // ControlsAndSilentSearchOnShow).
        window->show();
    }
    void TearDown() override
    {
        // The window goes first while the system still exists. Then any link a test left open is
        // closed, and the result of Disconnect is discarded.
        window.reset();
        if (system.Connected())
            (void)system.Disconnect();
    }

    // Writes the content into the temporary folder and returns its path. An open failure is
    // recorded but does not stop the test.
    QString write(const char* name, const QByteArray& content)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // The path is queued as the file dialog's answer before openFile asks for it.
    void choose(const QString& path)
    {
        prompter.files = {path};
        window->openFile();
    }
    // Starts the upload command and lets it run to its end.
    void upload()
    {
        window->startUpload();
        // The steps run on timers: let real time pass too, not only the tick clock.
        for (int guard = 0; guard < 2000 && window->busy(); ++guard) {
            clock.advance(50);
            QTest::qWait(5);
        }
        ASSERT_FALSE(window->busy());
    }
    QString label(const char* name) const
    {
        // A missing label is recorded as a failure and read as an empty string, so the caller's
        // comparison fails without a crash.
        auto* l = window->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QString caption() const { return versionInfo().productName + QStringLiteral(" Firmware Uploader"); }

    QTemporaryDir dir;
    SimulatedSystem system;
    ManualClock clock;
    ScriptedPrompter prompter;
    std::unique_ptr<FirmwareUploader> window;
};

// Two data records, 32 bytes at 0x0 and 16 bytes at 0x20, then the end record: 48 bytes of data
// ending at 0x30.
const QByteArray kDspFile = hexFile({dataRecord(0, bytesFrom(0, 32)), dataRecord(0x20, bytesFrom(32, 16)), eofRecord()});

} // namespace

TEST_F(FirmwareUploaderTest, ControlsAndSilentSearchOnShow)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("frmFirmwareUploader"));
    EXPECT_EQ(window->windowTitle(), caption());
    for (const char* name : {"mnuFileOpen", "mnuConnectionSearch", "mnuUploadStart", "FileOpen", "USB_GetDevices",
                             "UploadStart"}) {
        ASSERT_NE(action(name), nullptr) << name;
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    for (const char* name : {"lblFilename", "lblProgress", "lblActualAddress", "picTicker"})
        EXPECT_NE(window->findChild<QLabel*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_NE(window->findChild<QProgressBar*>(QStringLiteral("vbapgbProgress")), nullptr);
    EXPECT_EQ(label("lblUploadState"), QStringLiteral("Upload Idle"));
    auto* list = window->findChild<QComboBox*>(QStringLiteral("cboDeviceList"));
    ASSERT_NE(list, nullptr);
    // The simulated system offers one device by default, and the search on showing has already
    // filled the list with it.
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentText(), QString::fromLatin1(SimulatedSystem::kDefaultDeviceName));
    EXPECT_TRUE(prompter.asked.isEmpty()) << "the search on opening is silent";
}

TEST_F(FirmwareUploaderTest, SearchWithMessages)
{
    // Two device names must give a success message that counts 2 Systems. Removing all devices
    // turns the next search into a warning with the Exclamation icon.
    system.setDeviceNames({QStringLiteral("A"), QStringLiteral("B")});
    action("USB_GetDevices")->trigger();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("Search for Systems successful:\n 2 Systems found."));
    system.setNoDevices();
    action("mnuConnectionSearch")->trigger();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].icon, PromptIcon::Exclamation);
    EXPECT_TRUE(prompter.asked[1].text.startsWith(QStringLiteral("Search for Systems NOT successful: No System found.")));
}

TEST_F(FirmwareUploaderTest, FileDialogAndItsCancel)
{
    const QString path = write("main.dsp", kDspFile);
    choose(path);
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_EQ(prompter.fileDialogs[0].title, versionInfo().productName + QStringLiteral(" Firmware Uploader - Open File"));
    EXPECT_EQ(prompter.fileDialogs[0].filter, openFileFilter(versionInfo().modelName));
    EXPECT_TRUE(prompter.fileDialogs[0].mustExist);
    // The first dialog opens in the user documents folder; after a choice, the next one starts at
    // the chosen file.
    EXPECT_EQ(prompter.fileDialogs[0].start, userDocumentsFolder());
    EXPECT_EQ(label("lblFilename"), path);
    // The prompter has no file left to give, so this dialog is cancelled and the earlier choice
    // must stay in place.
    window->openFile();   // cancelled
    EXPECT_EQ(prompter.fileDialogs[1].start, path);
    EXPECT_EQ(window->fileName(), path);
    EXPECT_EQ(label("lblFilename"), path);
}

TEST_F(FirmwareUploaderTest, RefusedBeforeAnyCheck)
{
    // Without a file, the refusal comes before any suffix check.
    window->startUpload();
    // The content is a valid DSP file, but the .hex suffix alone makes it refused, so only the
    // suffix decides here.
    choose(write("main.hex", kDspFile));
    window->startUpload();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("Firmware upload not possible: No file selected.\n"
                                                     "Please open a file prior to start the firmware upload."));
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.asked[1].text, QStringLiteral("Firmware upload not possible: Invalid file selected.\n"
                                                     "Valid files must have the suffix '.dsp', '.fpg', '.dis' or "
                                                     "'.pre'."));
    EXPECT_FALSE(window->busy());
}

TEST_F(FirmwareUploaderTest, FailedCheckEndsWithoutConnecting)
{
    choose(write("noeof.dsp", hexFile({dataRecord(0, bytesFrom(0, 8))})));
    QSignalSpy connections(&system, &SimulatedSystem::ConnectionChanged);
    upload();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("Invalid DSP Code File:\nThere is no EOF record type in the file."));
    EXPECT_EQ(prompter.asked[0].title, caption());
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
    // Nothing tells the user any more that a check is going on.
    EXPECT_EQ(label("lblStatus"), QStringLiteral("File Check: Failed"));
    EXPECT_EQ(label("lblNote"), QString());
    EXPECT_EQ(label("lblAction"), QString());
    // Queued signals are delivered first, so a connection made late would still be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(connections.count(), 0);
    EXPECT_EQ(label("lblUploadState"), QStringLiteral("Upload Idle"));
}

// A check that passes leaves the whole progress and the last data record's
// address in view, for every kind, and no text that says it is still going on.
struct PassedCheckCase {
    const char* file;
    QList<QByteArray> lines;
    const char* lastAddress;
};

class FirmwareUploaderPassedCheck : public FirmwareUploaderTest,
                                    public ::testing::WithParamInterface<PassedCheckCase> {};

TEST_P(FirmwareUploaderPassedCheck, EndsAtTheWholeProgressAndTheLastRecord)
{
    const PassedCheckCase& tc = GetParam();
    choose(write(tc.file, hexFile(tc.lines)));
    // Answering No stops after the check, so the only prompt is the Yes/No question and the labels
    // show the check's final state.
    prompter.answers = {PromptAnswer::No};
    upload();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNo) << "the check passed and the upload was asked for";
    EXPECT_EQ(label("lblStatus"), QStringLiteral("File Check: Passed"));
    EXPECT_EQ(label("lblProgress"), QStringLiteral("100%"));
    EXPECT_EQ(window->findChild<QProgressBar*>(QStringLiteral("vbapgbProgress"))->value(), 100);
    EXPECT_EQ(label("lblActualAddress"), QString::fromLatin1(tc.lastAddress));
    EXPECT_EQ(label("lblNote"), QString());
    EXPECT_EQ(label("lblAction"), QString());
}

// The .pre case starts with upperRecord(1), so its records at 0x30 and 0x88 become 0x10030 and
// 0x10088, and the label shows the last one. The name generator turns '.' into '_' because test
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FirmwareUploaderPassedCheck,
    ::testing::Values(
        PassedCheckCase{"main.dsp",
                        {dataRecord(0, bytesFrom(0, 32)), dataRecord(0x20, bytesFrom(32, 16)), eofRecord()},
                        "0x20"},
        PassedCheckCase{"board.dis",
                        {dataRecord(0, bytesFrom(0, 32)), dataRecord(0x20, bytesFrom(32, 16)), eofRecord()},
                        "0x20"},
        PassedCheckCase{"amp.pre",
                        {upperRecord(1), dataRecord(0x30, bytesFrom(0, 16)), dataRecord(0x88, bytesFrom(16, 4)),
                         eofRecord()},
                        "0x10088"}),
    [](const auto& info) { return QString::fromLatin1(info.param.file).replace(u'.', u'_').toStdString(); });

TEST_F(FirmwareUploaderTest, AnsweringNoUploadsNothing)
{
    choose(write("main.dsp", kDspFile));
    prompter.answers = {PromptAnswer::No};
    upload();
    ASSERT_EQ(prompter.asked.size(), 1);
    const PromptRequest& question = prompter.asked[0];
    EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    // No is the default button, so just confirming the question uploads nothing.
    EXPECT_EQ(question.defaultButton, PromptAnswer::No);
    EXPECT_EQ(question.icon, PromptIcon::Exclamation);
    EXPECT_TRUE(question.text.contains(QStringLiteral("Firmware: DSP Code of the ") + versionInfo().modelName));
    EXPECT_EQ(label("lblStatus"), QStringLiteral("File Check: Passed"));
    EXPECT_FALSE(system.Connected());
    // No header reached the receiver, so no part of the upload was started.
    EXPECT_FALSE(system.firmwareReceiver().header().has_value());
}

TEST_F(FirmwareUploaderTest, SuccessfulUploadEndsDisconnected)
{
    choose(write("main.dsp", kDspFile));
    prompter.answers = {PromptAnswer::Yes};
    upload();
    // Two prompts are expected: the Yes/No question, then the result message.
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text, uploadSucceededText(FirmwareKind::Dsp));
    EXPECT_EQ(prompter.asked[1].icon, PromptIcon::Information);
    EXPECT_EQ(label("lblStatus"), QStringLiteral("Upload: Successful"));
    EXPECT_EQ(label("lblAction"), QStringLiteral("Uploading the DSP Code to the selected System."));
    EXPECT_EQ(label("lblActualAddress"), QStringLiteral("0x20"));
    EXPECT_EQ(label("lblUploadState"), QStringLiteral("Upload Idle"));
    EXPECT_FALSE(system.Connected());
    // The 48 data bytes arrive followed by 16 bytes of 0xFF, 64 bytes in all.
    EXPECT_EQ(system.firmwareReceiver().dataReceived(),
              bytesFrom(0, 32) + bytesFrom(32, 16) + QByteArray(16, static_cast<char>(0xFF)));
}

// Three failing uploads run in turn on the same window. Before each, the asked list is cleared, so
// index 1 is always the result message after the question.
TEST_F(FirmwareUploaderTest, FailuresShowTheirMessageAndEndDisconnected)
{
    choose(write("board.dis", hexFile({dataRecord(0, bytesFrom(0, 64)), eofRecord()})));

    // A refusal injected with 0 must surface as the header failure with code -3.
    system.firmwareReceiver().injectFault(FirmwareReceiver::Fault::Refused, 0);
    prompter.answers = {PromptAnswer::Yes};
    upload();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text, headerFailedText(FirmwareKind::DisplayBoard, -3));
    EXPECT_EQ(prompter.asked[1].icon, PromptIcon::Exclamation);
    EXPECT_EQ(label("lblStatus"), QStringLiteral("Upload: Failed"));
    EXPECT_FALSE(system.Connected());

    // A missing answer injected with 1 must surface as the data failure with code 6.
    system.firmwareReceiver().injectFault(FirmwareReceiver::Fault::NoAnswer, 1);
    prompter.asked.clear();
    prompter.answers = {PromptAnswer::Yes};
    upload();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text, dataFailedText(FirmwareKind::DisplayBoard, 6));
    EXPECT_FALSE(system.Connected());

    // The receiver fault is cleared so that the third run gets as far as starting the downloader
    // and fails there with code 4.
    system.firmwareReceiver().injectFault(FirmwareReceiver::Fault::None, -1);
    system.setUploadStartFailure(4);
    prompter.asked.clear();
    prompter.answers = {PromptAnswer::Yes};
    upload();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text, downloaderStartFailedText(4));
    EXPECT_FALSE(system.Connected());
}

TEST_F(FirmwareUploaderTest, ConnectFailureEndsTheCommand)
{
    choose(write("main.dsp", kDspFile));
    system.setConnectFailure(3);
    prompter.answers = {PromptAnswer::Yes};
    upload();
    ASSERT_EQ(prompter.asked.size(), 2);
    // The message names the device from the list together with the connect code 3. The receiver
    // never becomes active, so nothing was sent.
    EXPECT_EQ(prompter.asked[1].text,
              connectFailedText(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName), 3));
    EXPECT_FALSE(system.firmwareReceiver().active());
}

TEST_F(FirmwareUploaderTest, ClosingIsRefusedWhileBusyAndReportedWhenDone)
{
    QSignalSpy closed(window.get(), &FirmwareUploader::closed);
    // Calling ControlsEnaDis(false) directly puts the window into its active state without running
    // an upload, so close() can be tested against it.
    window->ControlsEnaDis(false);
    EXPECT_EQ(label("lblUploadState"), QStringLiteral("Upload Active"));
    EXPECT_FALSE(action("UploadStart")->isEnabled());
    // While active, close() returns false, the window stays visible and closed is not emitted.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(closed.count(), 0);
    window->ControlsEnaDis(true);
    // Once the controls are enabled again, closing succeeds and emits closed exactly once.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(FirmwareUploaderTest, ALinkLostDuringTheUploadEndsItWithItsMessageAndTheNextUploadSucceeds)
{
    // Enough records that the upload is still running when the link goes.
    QList<QByteArray> records;
    QByteArray data;
    // 100 records of 32 bytes at 32 × r cover 0x0 to 0xC7F, 3200 bytes in all. The same bytes are
    // gathered in data for the final comparison.
    for (int r = 0; r < 100; ++r) {
        records << dataRecord(static_cast<quint16>(32 * r), bytesFrom(r, 32));
        data += bytesFrom(r, 32);
    }
    records << eofRecord();
    choose(write("main.dsp", hexFile(records)));
    prompter.answers = {PromptAnswer::Yes};
    window->startUpload();
    // The wait ends once the receiver holds two frames, the header and one record, so the link is
    // lost in the middle of the data.
    for (int guard = 0; guard < 2000 && system.firmwareReceiver().framesReceived() < 2; ++guard) {
        clock.advance(50);
        QTest::qWait(1);
    }
    ASSERT_GE(system.firmwareReceiver().framesReceived(), 2) << "the header and a record arrived";
    ASSERT_TRUE(window->busy());
    system.injectLinkLoss();
    for (int guard = 0; guard < 2000 && window->busy(); ++guard) {
        clock.advance(50);
        QTest::qWait(5);
    }
    ASSERT_FALSE(window->busy());
    // The link loss must give exactly one message after the question, the data failure with
    // kDataWriteFailed, and not a second one about the disconnect.
    ASSERT_EQ(prompter.asked.size(), 2) << "one message, no second one about the disconnect";
    EXPECT_EQ(prompter.asked[1].text, dataFailedText(FirmwareKind::Dsp, FirmwareUpload::kDataWriteFailed));
    EXPECT_EQ(label("lblStatus"), QStringLiteral("Upload: Failed"));
    // The start action is enabled again, so the window has returned to idle and can run the next
    // upload.
    EXPECT_TRUE(action("UploadStart")->isEnabled());

    prompter.asked.clear();
    prompter.answers = {PromptAnswer::Yes};
    upload();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text, uploadSucceededText(FirmwareKind::Dsp));
    // The retry on the same window delivers exactly the 3200 bytes of the file.
    EXPECT_EQ(system.firmwareReceiver().dataReceived(), data);
}
