// frmProperties, "Password" tab: the change refused with its message and the
// right boxes emptied, or confirmed, stored as a digest and taking effect at once.

#include "core/adminpassword.h"
#include "core/configstore.h"
#include "core/mainwindowconfig.h"
#include "core/versioninfo.h"
#include "properties/gui/propertieswindow.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "scriptedprompter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zl604;

namespace {

// SetUp gives the window the password and an ini store in the temporary folder, which enables the
// change command. window is declared last, so it is destroyed before the prompter, model and
// password it was given.
class PropertiesPasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<IniSettingsStore>(dir.filePath(QStringLiteral("user.ini")));
        window = std::make_unique<PropertiesWindow>(model, prompter, QStringLiteral("/opt/zl604"));
        window->setAdministratorPassword(&password, store.get());
    }

    QLineEdit* box(const char* name) const { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // Filling the three boxes and clicking the button goes through the same path a user's click
    // does.
    void enter(const char* oldPw, const char* newPw, const char* confirmation)
    {
        box("txtPasswordOld")->setText(QString::fromLatin1(oldPw));
        box("txtPasswordNew")->setText(QString::fromLatin1(newPw));
        box("txtPasswordConfirmation")->setText(QString::fromLatin1(confirmation));
        window->findChild<QPushButton*>(QStringLiteral("cmdPasswordChange"))->click();
    }
    // The order old, new, confirmation matches the boxesAfter lists in the cases.
    QStringList boxTexts() const
    {
        return {box("txtPasswordOld")->text(), box("txtPasswordNew")->text(),
                box("txtPasswordConfirmation")->text()};
    }

    QTemporaryDir dir;
    std::unique_ptr<IniSettingsStore> store;
    DisplayProperties model = defaultDisplayProperties(QStringLiteral("/opt/zl604"));
    AdminPassword password = AdminPassword::fromPlain(QStringLiteral("Mopal27Xrk"), 1000);
    zl604::testing::ScriptedPrompter prompter;
    std::unique_ptr<PropertiesWindow> window;
};

} // namespace

TEST_F(PropertiesPasswordTest, ControlsExist)
{
    for (const char* name : {"txtPasswordOld", "txtPasswordNew", "txtPasswordConfirmation"}) {
        ASSERT_NE(box(name), nullptr) << name;
        // With the Password echo mode, typed text is not shown.
        EXPECT_EQ(box(name)->echoMode(), QLineEdit::Password) << name;
    }
    EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("lblPasswordHint")), nullptr);
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("cmdPasswordChange"))->isEnabled());
}

TEST_F(PropertiesPasswordTest, WithoutPasswordAndStoreTheCommandIsDisabled)
{
    // This window never receives a password or a store, so it cannot change either.
    PropertiesWindow bare(model, prompter, QStringLiteral("/opt/zl604"));
    EXPECT_FALSE(bare.findChild<QPushButton*>(QStringLiteral("cmdPasswordChange"))->isEnabled());
}

TEST_F(PropertiesPasswordTest, RefusalsEmptyTheirBoxesAndChangeNothing)
{
    struct Case {
        const char* oldPw;
        const char* newPw;
        const char* confirmation;
        const char* line;
        QStringList boxesAfter;
    };
    // A wrong old password empties all three boxes, while a new password that is too short ("abc"
    // is under 4 characters) or a confirmation that differs empties only the new and confirmation
    // boxes.
    const Case cases[] = {
        {"wrong", "abcd", "abcd", "The old password is not correct.", {"", "", ""}},
        {"Mopal27Xrk", "abc", "abc", "The new password is not valid (min 4, max 16 characters required).",
         {"Mopal27Xrk", "", ""}},
        {"Mopal27Xrk", "abcde", "abcdx", "The new password was not confirmed correctly.", {"Mopal27Xrk", "", ""}},
    };
    for (const Case& c : cases) {
        // Clearing before each case means each refusal must show exactly one message.
        prompter.asked.clear();
        enter(c.oldPw, c.newPw, c.confirmation);
        ASSERT_EQ(prompter.asked.size(), 1) << c.line;
        EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
        EXPECT_EQ(prompter.asked[0].title, window->windowTitle());
        EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("Password NOT changed!\n")));
        EXPECT_TRUE(prompter.asked[0].text.contains(QString::fromLatin1(c.line))) << prompter.asked[0].text.toStdString();
        EXPECT_EQ(boxTexts(), c.boxesAfter) << c.line;
    }
    // After all three refusals the old password still matches and nothing has been stored.
    EXPECT_TRUE(password.matches(QStringLiteral("Mopal27Xrk")));
    EXPECT_EQ(readOptionsAccess(*store), QString());
}

TEST_F(PropertiesPasswordTest, AnsweringNoKeepsThePassword)
{
    // The confirmation question comes only after every check has passed, and No stops the change
    // there.
    prompter.answers = {PromptAnswer::No};
    enter("Mopal27Xrk", "abcd", "abcd");
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("Do you realy want to change the password?"));
    EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNo);
    EXPECT_TRUE(password.matches(QStringLiteral("Mopal27Xrk")));
    EXPECT_EQ(readOptionsAccess(*store), QString());
}

TEST_F(PropertiesPasswordTest, ConfirmedChangeIsStoredAsDigestAndUsedAtOnce)
{
    prompter.answers = {PromptAnswer::Yes};
    // A 16-character password, the largest the refusal message allows, is accepted.
    enter("Mopal27Xrk", "abcdefghijklmnop", "abcdefghijklmnop");
    // Two messages appear: the confirmation question, then the success notice.
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].text, QStringLiteral("Password changed."));
    EXPECT_EQ(prompter.asked[1].icon, PromptIcon::Information);
    EXPECT_EQ(boxTexts(), (QStringList{"", "", ""}));

    EXPECT_TRUE(password.matches(QStringLiteral("abcdefghijklmnop")));
    EXPECT_FALSE(password.matches(QStringLiteral("Mopal27Xrk")));
    const QString stored = readOptionsAccess(*store);
    // The stored value begins with the digest scheme's prefix and does not contain the plain
    // password.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("abcdefghijklmnop")));
}

// A store that cannot be written (its folder is a file here): the change is
// refused with the file named, the old password stays in force and the boxes
// keep what was typed, for another try once the folder can be written.
TEST_F(PropertiesPasswordTest, AStoreThatCannotBeWrittenRefusesTheChange)
{
    // An empty plain file takes the name the store's folder would need, so user.ini beneath it
    // cannot be created.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    store = std::make_unique<IniSettingsStore>(dir.filePath(QStringLiteral("blocker/user.ini")));
    // The window is pointed at the new store before the change is tried.
    window->setAdministratorPassword(&password, store.get());
    prompter.answers = {PromptAnswer::Yes};
    enter("Mopal27Xrk", "abcdefgh", "abcdefgh");
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.asked[1].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompter.asked[1].title, window->windowTitle());
    // The message names the store's file, taken from store->fileName().
    EXPECT_EQ(prompter.asked[1].text, QStringLiteral("Password NOT changed!\nThe new password could not be stored in:\n")
                                          + store->fileName()
                                          + QStringLiteral("\nPlease check that the folder can be written and the "
                                                           "disk is not full."));
    EXPECT_TRUE(password.matches(QStringLiteral("Mopal27Xrk")));
    EXPECT_FALSE(password.matches(QStringLiteral("abcdefgh")));
    EXPECT_EQ(readOptionsAccess(*store), QString());
    // The typed text stays in all three boxes.
    EXPECT_EQ(boxTexts(), (QStringList{"Mopal27Xrk", "abcdefgh", "abcdefgh"}));
}
