// Open and Save As of the properties window through scripted dialogs: what the
// dialogs are asked, the messages and their icons, the overwrite question, and
// that only a complete file changes the model.

#include "properties/gui/propertiesfilecommands.h"

#include "core/userfolders.h"
#include "core/versioninfo.h"
#include "properties/propertiesfile.h"
#include "scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace zl604;
using zl604::testing::ScriptedPrompter;

namespace {

// Each test gets a new temporary folder, a model equal to the defaults, an empty lastFile and a
// new prompter. Members are built in declaration order, so dir exists before the initializer list
// calls dir.path() for defaults, and model is copied from defaults only after that.
class PropertiesFileCommandsTest : public ::testing::Test {
protected:
    PropertiesFileCommandsTest() : defaults(defaultDisplayProperties(dir.path())), model(defaults) {}

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // any content.
    QByteArray contents(const QString& name) const
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    const QString product = versionInfo().productName;
    // Every message box in these tests is expected to carry this title.
    const QString title = product + QStringLiteral(" - Properties");
    QTemporaryDir dir;
    DisplayProperties defaults;
    DisplayProperties model;
    QString lastFile;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(PropertiesFileCommandsTest, SaveAsThenOpenRestoresTheModel)
{
    // The changes touch a nested array, a string with a space and a zero duration, so the round
    // trip covers more than one kind of field.
    model.PlotYt.RangeMax[0][3][1] = 1234.5;  // as the Angular Data grid shows it
    model.View3D.TextureFileLeft = QStringLiteral("/tex/left side.bmp");
    model.Capture.Duration = 0;
    const DisplayProperties saved = model;

    // prompter.files queues the names the file dialogs return in turn. With nothing queued the
    // dialog counts as cancelled, as the cancel test relies on.
    prompter.files = {path("set.pro")};
    ASSERT_TRUE(savePropertiesFileAs(prompter, nullptr, model, lastFile));
    // A new file with the .pro suffix is written without any question.
    EXPECT_TRUE(prompter.asked.isEmpty());
    ASSERT_EQ(prompter.fileDialogs.size(), 1);
    EXPECT_EQ(prompter.fileDialogs[0].title, product + QStringLiteral(" Properties - Save File As"));
    EXPECT_EQ(prompter.fileDialogs[0].filter, product + QStringLiteral(" Properties File (*.pro)|*.pro"));
    EXPECT_EQ(prompter.fileDialogs[0].start, userDocumentsFolder());
    EXPECT_EQ(lastFile, path("set.pro"));
    // The file must begin with the product name followed by the header tag, in the local 8-bit
    // encoding.
    EXPECT_TRUE(contents(path("set.pro")).startsWith((product + QLatin1String(kPropertiesHeaderTag)).toLocal8Bit()));

    // Resetting to the defaults means the open has to bring back every saved value.
    model = defaults;
    prompter.files = {path("set.pro")};
    ASSERT_TRUE(openPropertiesFile(prompter, nullptr, model, lastFile));
    EXPECT_EQ(model, saved);
    ASSERT_EQ(prompter.fileDialogs.size(), 2);
    EXPECT_EQ(prompter.fileDialogs[1].title, product + QStringLiteral(" Properties - Open File"));
    EXPECT_EQ(prompter.fileDialogs[1].filter, product + QStringLiteral(" Properties File (*.pro)|*.pro"));
    // Open starts in the folder of the last file, while Save As below starts at the file name
    // itself.
    EXPECT_EQ(prompter.fileDialogs[1].start, dir.path());  // the folder of the last file
    EXPECT_TRUE(prompter.fileDialogs[1].mustExist);

    // Save As now starts at the opened file's name.
    prompter.files.clear();
    // The queue is empty, so this Save As is cancelled and only where its dialog started is
    // checked.
    EXPECT_FALSE(savePropertiesFileAs(prompter, nullptr, model, lastFile));
    EXPECT_EQ(prompter.fileDialogs.last().start, path("set.pro"));
}

TEST_F(PropertiesFileCommandsTest, CancelledDialogsDoNothing)
{
    EXPECT_FALSE(openPropertiesFile(prompter, nullptr, model, lastFile));
    EXPECT_FALSE(savePropertiesFileAs(prompter, nullptr, model, lastFile));
    ASSERT_EQ(prompter.fileDialogs.size(), 2);
    // Without a file used before, both start in the user's documents.
    for (const FileDialogRequest& request : prompter.fileDialogs)
        EXPECT_EQ(request.start, userDocumentsFolder());
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(model, defaults);
    EXPECT_TRUE(lastFile.isEmpty());
}

TEST_F(PropertiesFileCommandsTest, OpenReportsBadFilesAndKeepsTheModel)
{
    QByteArray good;
    {
        // The good file is written by the code under test, with one changed colour, so only its
        // bytes are reused. The fixture's model stays at the defaults.
        prompter.files = {path("good.pro")};
        DisplayProperties changed = defaults;
        changed.Text.ColB[2] = 255;
        ASSERT_TRUE(savePropertiesFileAs(prompter, nullptr, changed, lastFile));
        good = contents(path("good.pro"));
    }
    const auto writeFile = [&](const char* name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The first line is swapped for a different header and every line after it is kept, so only
    // the header check can fail.
    writeFile("header.pro", "ZL604 Settings file, created at:\r\n" + good.mid(good.indexOf('\n') + 1));
    // lastIndexOf finds the last line break at or before the middle, so a 1000-byte file is cut
    // just after the last newline at or before byte 500. The whole lines are kept and the later
    // items are missing.
    writeFile("short.pro", good.left(good.lastIndexOf('\n', good.size() / 2) + 1));  // ends after a whole line
    QByteArray relabelled = good;
    // One changed caption leaves the file complete but makes an item caption unexpected.
    relabelled.replace("Disabled Color", "Disabled Colour");
    writeFile("caption.pro", relabelled);

    struct Case {
        const char* file;
        PromptIcon icon;
        const char* first;  // the message starts with this line
        const char* last;   // and ends with this one
    };
    // none.pro is never written. The missing-file and bad-header messages use the exclamation
    // icon, and the errors found while reading the items use the information icon.
    const Case cases[] = {
        {"none.pro", PromptIcon::Exclamation, "The selected Properties File does not exist:",
         "Please select an existing file."},
        {"header.pro", PromptIcon::Exclamation, "The selected Properties File is not valid:", "Invalid header."},
        {"caption.pro", PromptIcon::Information, "An error occured. The Properties File is not valid:",
         "Unexpected item caption."},
        {"short.pro", PromptIcon::Information, "An error occured. The Properties File is not valid:",
         "Unexpected end of file."},
    };
    // lastFile already names good.pro from the save above, and a failed open must leave it as it
    // is.
    const QString before = lastFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Clearing before each case means each failed open must show exactly one message.
        prompter.asked.clear();
        prompter.files = {path(c.file)};
        EXPECT_FALSE(openPropertiesFile(prompter, nullptr, model, lastFile));
        ASSERT_EQ(prompter.asked.size(), 1);
        const PromptRequest& m = prompter.asked[0];
        EXPECT_EQ(m.title, title);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.buttons, PromptButtons::Ok);
        // The message has the first line, then the path, then a blank line, then the last line.
        EXPECT_EQ(m.text, QString::fromLatin1(c.first) + u'\n' + path(c.file) + QStringLiteral("\n\n")
                              + QString::fromLatin1(c.last));
        EXPECT_EQ(model, defaults);
        EXPECT_EQ(lastFile, before);
    }
}

TEST_F(PropertiesFileCommandsTest, SaveAsChecksTheNameAndAsksBeforeOverwriting)
{
    // Invalid names are refused before anything is written.
    for (const char* name : {"x.pr", ".pro", "set.dat"}) {
        prompter.asked.clear();
        prompter.files = {path(name)};
        EXPECT_FALSE(savePropertiesFileAs(prompter, nullptr, model, lastFile));
        ASSERT_EQ(prompter.asked.size(), 1);
        EXPECT_EQ(prompter.asked[0].title, title);
        EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
        EXPECT_EQ(prompter.asked[0].text, QStringLiteral("No or invalid Properties File selected:\n") + path(name)
                                              + QStringLiteral("\n\nPlease select a valid filename with the suffix '.pro'."));
        EXPECT_FALSE(QFile::exists(path(name)));
    }

    // The upper-case suffix is accepted: the expected outcome is the overwrite question, not the
    // refusal.
    QFile existing(path("old.PRO"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    // No (also the default answer) keeps the file.
    for (std::optional<PromptAnswer> answer : {std::optional(PromptAnswer::No), std::optional<PromptAnswer>()}) {
        prompter.asked.clear();
        if (answer)
            prompter.answers = {*answer};
        prompter.files = {path("old.PRO")};
        EXPECT_FALSE(savePropertiesFileAs(prompter, nullptr, model, lastFile));
        ASSERT_EQ(prompter.asked.size(), 1);
        const PromptRequest& q = prompter.asked[0];
        EXPECT_EQ(q.title, title);
        EXPECT_EQ(q.text, QStringLiteral("The selected Properties File already exists:\n") + path("old.PRO")
                              + QStringLiteral("\n\nDo you want to overwrite the file?"));
        EXPECT_EQ(q.buttons, PromptButtons::YesNo);
        EXPECT_EQ(q.defaultButton, PromptAnswer::No);
        EXPECT_EQ(contents(path("old.PRO")), QByteArray("keep me"));
        EXPECT_TRUE(lastFile.isEmpty());
    }

    prompter.answers = {PromptAnswer::Yes};
    prompter.files = {path("old.PRO")};
    EXPECT_TRUE(savePropertiesFileAs(prompter, nullptr, model, lastFile));
    // The old contents are replaced by a complete properties file.
    EXPECT_TRUE(contents(path("old.PRO")).contains("Properties File, created at:"));
    EXPECT_EQ(lastFile, path("old.PRO"));
}

TEST_F(PropertiesFileCommandsTest, SaveFailureIsReported)
{
    // The subfolder does not exist, so the name passes the suffix check and the failure comes from
    // the write itself.
    prompter.files = {path("missing/set.pro")};
    EXPECT_FALSE(savePropertiesFileAs(prompter, nullptr, model, lastFile));
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
    // Only the start of the message is checked, because the text after the blank line is not fixed
    // here.
    EXPECT_TRUE(prompter.asked[0].text.startsWith(
        QStringLiteral("An error occured. The Properties File could not be written:\n") + path("missing/set.pro")
        + QStringLiteral("\n\n")));
    EXPECT_TRUE(lastFile.isEmpty());
}
