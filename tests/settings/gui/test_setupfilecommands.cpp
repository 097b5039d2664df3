// The setup-file commands on the settings window against the simulated System:
// a saved file sent back page by page, the Save As checks and question, and the
// rejected files that are reported and followed by a fresh read.
#include "settings/gui/setupfilecommands.h"

#include "core/gui/prompter.h"
#include "link/simulatedsystem.h"
#include "properties/gui/propertygrid.h"
#include "scriptedprompter.h"
#include "settings/devicesettings.h"
#include "settings/gui/settingswindow.h"
#include "settings/setupfile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

// Fixture adding a temporary folder, which the setup-file commands get as the start folder of
// their dialogs; dir is declared first because commands reads its path.
class SetupFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder must exist, or the saved files would have nowhere to go.
        ASSERT_TRUE(dir.isValid());
        sim.setAutoStream(false);
        ASSERT_EQ(sim.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
        settle();
    }

    void settle()
    {
        // Thirty event passes per settle(), so that a chain of requests such as a full setup
        // transfer finishes within one call.
        for (int i = 0; i < 30; ++i)
            QApplication::processEvents();
    }

    void readSystem()
    {
        settings.requestReadAll();
        settle();
        ASSERT_EQ(settings.PendingRequest(), 0);
    }

    // A path inside the temporary folder.
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    SimulatedSystem sim;
    ScriptedPrompter prompter;
    DeviceSettings settings{sim};
    SettingsWindow window{settings, prompter};
    SetupFileCommands commands{window, prompter, dir.path()};
};

TEST_F(SetupFileCommandsTest, CommandsSitInTheFileMenu)
{
    auto* open = window.findChild<QAction*>(QStringLiteral("mnuFileOpen"));
    auto* saveAs = window.findChild<QAction*>(QStringLiteral("mnuFileSaveAs"));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("&Open..."));
    EXPECT_EQ(saveAs->text(), QStringLiteral("Save &As..."));
    // Open is placed in the window's File menu.
    EXPECT_TRUE(window.fileMenu()->actions().contains(open));
}

TEST_F(SetupFileCommandsTest, ASavedFileIsSentBackPageByPage)
{
    // Channel 3 is written at store index 2 with fractional gain corrections and mixed offsets;
    // the generic record gets contrast 2 and field signal value 4000 at index 4.
    ChannelSettingsRecord ch3 = SimulatedSettings::factoryChannel();
    ch3.PreamplifierGain = 44;
    ch3.GainCorrectionValue = {1.125F, 2.5F, 0.0F};
    ch3.OffsetCorrectionValue = {-1000, 0, 250000};
    ch3.LowPassFilter = 6;
    sim.settingsStore().writeChannel(2, ch3);
    GenericSettingsRecord generic = SimulatedSettings::factoryGeneric();
    generic.Contrast = 2;
    generic.FieldSignalValue[4] = 4000;
    sim.settingsStore().writeGeneric(generic);
    ASSERT_NO_FATAL_FAILURE(readSystem());

    const QString name = file("system.set");
    // prompter.files queues the name the next file dialog returns.
    prompter.files << name;
    commands.saveAs();
    ASSERT_TRUE(QFile::exists(name));
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(commands.lastFile(), name);
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    // The save dialog's title ends with the command name, its filter is written as
    // "description|pattern", and it starts in the temporary folder.
    EXPECT_TRUE(prompter.fileDialogs[0].title.endsWith(QStringLiteral(" - Settings - Save Setup File As")));
    EXPECT_EQ(prompter.fileDialogs[0].filter, QStringLiteral("ZL604 Setup File (*.set)|*.set"));
    EXPECT_EQ(prompter.fileDialogs[0].start, dir.path());

    // The System changes; opening the file puts the saved settings back.
    sim.settingsStore().writeChannel(2, SimulatedSettings::factoryChannel());
    sim.settingsStore().writeGeneric(SimulatedSettings::factoryGeneric());
    QSignalSpy channelEchoes(&sim, &KvxZL604Comm::ChannelSettingsReceived);
    QSignalSpy genericEchoes(&sim, &KvxZL604Comm::GenericSettingsReceived);
    prompter.files << name;
    commands.open();
    // Opening starts the setup transfer at once, before any event is processed.
    EXPECT_EQ(settings.SetupTransferActive(), 1);
    settle();
    EXPECT_TRUE(prompter.asked.isEmpty());
    // The open dialog, the second one recorded, requires an existing file.
    EXPECT_TRUE(prompter.fileDialogs[1].mustExist);
    EXPECT_EQ(prompter.fileDialogs[1].start, dir.path());
    ASSERT_EQ(channelEchoes.size(), 8);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(channelEchoes.at(c).at(0).value<long>(), c);
    EXPECT_EQ(genericEchoes.size(), 1);
    EXPECT_EQ(settings.SetupTransferActive(), 0);
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_EQ(sim.settingsStore().channel(2), ch3);
    GenericSettingsRecord stored = sim.settingsStore().generic();
    // The Information member is copied over, so the comparison covers only the other generic
    // settings.
    stored.Information = generic.Information;
    EXPECT_EQ(stored, generic);
}

TEST_F(SetupFileCommandsTest, AFileSavedBeforeTheReadIsRefusedAndTheSystemReadAgain)
{
    // The file is saved before any read, so it holds unread values.
    const QString name = file("empty.set");
    prompter.files << name;
    commands.saveAs();
    ASSERT_TRUE(QFile::exists(name));

    ASSERT_NO_FATAL_FAILURE(readSystem());
    const ChannelSettingsRecord before = sim.settingsStore().channel(0);
    prompter.files << name;
    commands.open();
    // The refused file is reported with the first invalid item, CH 1's filter, and no settings are
    // sent.
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompter.asked[0].title, window.windowTitle());
    EXPECT_TRUE(prompter.asked[0].text.endsWith(QStringLiteral("The following parameter is not valid:\n"
                                                               "CH 1, Low Pass Filter \n\nNo settings have been updated.")));
    // The fallback shows until the read answer arrives.
    EXPECT_EQ(window.grid(0)->value(QStringLiteral("Low Pass Filter ")), QStringLiteral("Disabled"));
    // The refusal starts a full read (request 100) rather than a transfer.
    EXPECT_EQ(settings.PendingRequest(), 100);
    EXPECT_EQ(settings.SetupTransferActive(), 0);
    settle();
    EXPECT_EQ(settings.PendingRequest(), 0);
    EXPECT_EQ(sim.settingsStore().channel(0), before);   // nothing was sent
    EXPECT_EQ(window.grid(0)->value(QStringLiteral("Preamplifier Gain")), QStringLiteral("31"));
    // The last file name is still the one from Save As, not from the refused Open.
    EXPECT_TRUE(commands.lastFile() == name);   // from the Save As, not from the refused Open
}

TEST_F(SetupFileCommandsTest, ABadHeaderIsReportedWithoutARead)
{
    const QString name = file("bad.set");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A one-line file whose header the loader rejects.
    f.write("ZL604 Settings file, created at:x\r\n");
    f.close();
    prompter.files << name;
    commands.open();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("The selected Setup File is not valid:\n") + name
                                          + QStringLiteral("\n\nInvalid header."));
    // An invalid header starts no read.
    EXPECT_EQ(settings.PendingRequest(), 0);

    // No file name is queued, so the dialog counts as cancelled and nothing is reported.
    commands.open();   // cancelled
    EXPECT_EQ(prompter.asked.size(), 1);
}

TEST_F(SetupFileCommandsTest, SaveAsChecksTheNameAndAsksBeforeOverwriting)
{
    // A name without the ".set" extension is refused with invalidSetupFileNameText, and no file is
    // written.
    prompter.files << file("a.pro");
    commands.saveAs();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, invalidSetupFileNameText(file("a.pro")));
    EXPECT_FALSE(QFile::exists(file("a.pro")));

    const QString name = file("keep.set");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    prompter.files << name;
    // prompter.answers queues the reply to the overwrite question; "No" keeps the old contents.
    prompter.answers.push_back(PromptAnswer::No);
    commands.saveAs();
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text, setupOverwriteQuestion(name));
    // The question offers Yes and No, with No as the default.
    EXPECT_EQ(prompter.asked[1].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter.asked[1].defaultButton, PromptAnswer::No);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
    f.close();

    prompter.files << name;
    // "Yes" overwrites the file, which then starts with the settings-file header.
    prompter.answers.push_back(PromptAnswer::Yes);
    commands.saveAs();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("ZL604 Settings file, created at:"));
}

} // namespace
