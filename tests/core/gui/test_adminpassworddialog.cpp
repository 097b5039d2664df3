// frmAdminPassword: the right password closes it with a true result, a wrong
// one keeps it open with the message and an empty box, Cancel gives false.

#include "core/adminpassword.h"
#include "core/gui/adminpassworddialog.h"
#include "core/versioninfo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "qtprinters.h"
#include "scriptedprompter.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// Fixture with a dialog built on a known password and a prompter whose asked list collects every
// message the dialog gives.
class AdminPasswordDialogTest : public ::testing::Test {
protected:
    // Shown first so that isVisible tells whether a click closed it.
    void SetUp() override { dialog.show(); }

    QLineEdit* box() const { return dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword")); }
    QPushButton* button(const char* name) const { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }
    QString caption() const { return versionInfo().productName + QStringLiteral(" - Password Required"); }

    // The plain text given here is the entry the tests below treat as the right password.
    AdminPassword password = AdminPassword::fromPlain(QStringLiteral("Mopal27Xrk"), 1000);
    zl604::testing::ScriptedPrompter prompter;
    // Declared after password and prompter, so both are constructed before the dialog receives
    // them.
    AdminPasswordDialog dialog{password, prompter};
};

} // namespace

TEST_F(AdminPasswordDialogTest, NamesCaptionAndHiddenEcho)
{
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmAdminPassword"));
    EXPECT_EQ(dialog.windowTitle(), caption());
    ASSERT_NE(box(), nullptr);
    // Password echo hides the typed characters.
    EXPECT_EQ(box()->echoMode(), QLineEdit::Password);
    EXPECT_NE(button("cmdOK"), nullptr);
    EXPECT_NE(button("cmdCancel"), nullptr);
    // Nothing counts as accepted before OK is clicked.
    EXPECT_FALSE(dialog.passwordAccepted());
}

TEST_F(AdminPasswordDialogTest, RightPasswordClosesWithTrue)
{
    box()->setText(QStringLiteral("Mopal27Xrk"));
    button("cmdOK")->click();
    EXPECT_TRUE(dialog.passwordAccepted());
    EXPECT_FALSE(dialog.isVisible());
    // The right password raises no message.
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(AdminPasswordDialogTest, WrongPasswordStaysOpenWithEmptyBox)
{
    // A case change, one character short, empty and a trailing space are all refused, so the check
    // neither folds case nor trims.
    for (const char* wrong : {"mopal27xrk", "Mopal27Xr", "", "Mopal27Xrk "}) {
        box()->setText(QString::fromLatin1(wrong));
        button("cmdOK")->click();
        EXPECT_FALSE(dialog.passwordAccepted()) << wrong;
        EXPECT_TRUE(dialog.isVisible()) << wrong;
        // Each wrong try empties the box for the next one.
        EXPECT_TRUE(box()->text().isEmpty()) << wrong;
    }
    // One message per wrong try, four in all; the first is checked for its text, caption and icon.
    ASSERT_EQ(prompter.asked.size(), 4);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("Password not correct."));
    EXPECT_EQ(prompter.asked[0].title, caption());
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
}

TEST_F(AdminPasswordDialogTest, CancelAfterAWrongTryGivesFalse)
{
    box()->setText(QStringLiteral("nope"));
    button("cmdOK")->click();
    // Cancel closes the dialog even after a wrong try, and the result stays false.
    button("cmdCancel")->click();
    EXPECT_FALSE(dialog.passwordAccepted());
    EXPECT_FALSE(dialog.isVisible());
}

// No password of the user's and no shipped default (its defaults file is
// missing): every entry is refused, and the user is told why.
TEST(AdminPasswordDialog, UnsetVerifierRefusesEverythingAndSaysWhy)
{
    // Default-constructed, with no password set.
    const AdminPassword none;
    zl604::testing::ScriptedPrompter prompter;
    AdminPasswordDialog dialog(none, prompter);
    dialog.show();
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    box->setText(QStringLiteral("Mopal27Xrk"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    EXPECT_FALSE(dialog.passwordAccepted());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(box->text().isEmpty());
    // The single message says why the check cannot be made, instead of saying the password is
    // wrong.
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("The Password cannot be checked: the program's defaults file is missing."));
    EXPECT_EQ(prompter.asked[0].title, versionInfo().productName + QStringLiteral(" - Password Required"));
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Exclamation);
}
