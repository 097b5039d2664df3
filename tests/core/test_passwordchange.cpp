/*
 * These tests check how an administrator password change is judged and stored: checkPasswordChange
 * applies its rules in a fixed order and maps to fixed refusal texts, and
 * changeAdministratorPassword writes a pbkdf2 digest into an INI settings store. One test starts
 * from the shipped defaults file, changes the password, and opens a fresh store on the same file
 * to show that only the new password matches. Another makes the store's folder a file, so the
 * write fails and the old stored form must remain.
 */
#include "core/configstore.h"
#include "core/mainwindowconfig.h"
#include "core/passwordchange.h"
#include "core/passwordstore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace zl604;

namespace {

// A low digest iteration count keeps the tests quick; the stored form still carries the pbkdf2
// prefix.
constexpr int kFastIterations = 1000;
// ZL604_SOURCE_DIR comes from the build, so the test reads the defaults file kept in the source
// tree.
const QString kShippedDefaults = QStringLiteral(ZL604_SOURCE_DIR "/resources/zl604tools-defaults.ini");

struct ChangeCase {
    const char* name;
    const char* oldPassword;
    const char* newPassword;
    const char* confirmation;
    PasswordChangeCheck expected;
};

// Lengths 4 and 16 are accepted, 3 and 17 are refused, and the old password is compared
// case-sensitively.
const ChangeCase kCases[] = {
    {"four characters", "Current1", "abcd", "abcd", PasswordChangeCheck::Accepted},
    {"sixteen characters", "Current1", "abcdefghijklmnop", "abcdefghijklmnop", PasswordChangeCheck::Accepted},
    {"three characters", "Current1", "abc", "abc", PasswordChangeCheck::NewPasswordInvalid},
    {"seventeen characters", "Current1", "abcdefghijklmnopq", "abcdefghijklmnopq",
     PasswordChangeCheck::NewPasswordInvalid},
    {"empty new password", "Current1", "", "", PasswordChangeCheck::NewPasswordInvalid},
    {"confirmation differs", "Current1", "abcde", "abcdE", PasswordChangeCheck::NotConfirmed},
    {"old password in other case", "current1", "abcde", "abcde", PasswordChangeCheck::OldPasswordWrong},
    // The old password is checked first, whatever else is wrong.
    {"old wrong and new too short", "wrong", "ab", "xy", PasswordChangeCheck::OldPasswordWrong},
    // Length before confirmation.
    {"too long and not confirmed", "Current1", "abcdefghijklmnopq", "x", PasswordChangeCheck::NewPasswordInvalid},
};

} // namespace

TEST(PasswordChange, RulesInOrder)
{
    const AdminPassword current = AdminPassword::fromPlain(QStringLiteral("Current1"), kFastIterations);
    for (const ChangeCase& c : kCases) {
        EXPECT_EQ(checkPasswordChange(current, QString::fromLatin1(c.oldPassword), QString::fromLatin1(c.newPassword),
                                      QString::fromLatin1(c.confirmation)),
                  c.expected)
            << c.name;
    }
}

// The refusal texts must match word for word, and Accepted has no text.
TEST(PasswordChange, RefusalTexts)
{
    EXPECT_EQ(passwordChangeRefusalText(PasswordChangeCheck::OldPasswordWrong),
              QStringLiteral("Password NOT changed!\nThe old password is not correct.\n"
                             "Please enter the old password and try again."));
    EXPECT_EQ(passwordChangeRefusalText(PasswordChangeCheck::NewPasswordInvalid),
              QStringLiteral("Password NOT changed!\nThe new password is not valid (min 4, max 16 characters "
                             "required).\nPlease enter the the new password again."));
    EXPECT_EQ(passwordChangeRefusalText(PasswordChangeCheck::NotConfirmed),
              QStringLiteral("Password NOT changed!\nThe new password was not confirmed correctly.\n"
                             "Please enter the the new password again."));
    EXPECT_TRUE(passwordChangeRefusalText(PasswordChangeCheck::Accepted).isEmpty());
}

// The inner block ends the first store before a second one opens the same file, so the reopened
// store sees only what the first left behind.
TEST(PasswordChange, ChangeReplacesTheDefaultAndStoresOnlyADigest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.ini"));
    const IniSettingsStore defaults(kShippedDefaults);
    {
        IniSettingsStore user(path);
        const AdminPassword before = loadAdministratorPassword(user, defaults);
        ASSERT_TRUE(before.matches(QStringLiteral("Mopal27Xrk")));
        ASSERT_EQ(checkPasswordChange(before, QStringLiteral("Mopal27Xrk"), QStringLiteral("NewPass9"),
                                      QStringLiteral("NewPass9")),
                  PasswordChangeCheck::Accepted);
        const std::optional<AdminPassword> after =
            changeAdministratorPassword(user, QStringLiteral("NewPass9"), kFastIterations);
        ASSERT_TRUE(after.has_value());
        EXPECT_TRUE(after->matches(QStringLiteral("NewPass9")));
        EXPECT_FALSE(after->matches(QStringLiteral("Mopal27Xrk")));

        // The stored value must be a digest: not the legacy EncodePassword form, not the plain
        // text anywhere inside it, and not readable by the legacy decoder.
        const QString stored = readOptionsAccess(user);
        EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$"))) << stored.toStdString();
        EXPECT_NE(stored, EncodePassword(QStringLiteral("NewPass9")));
        EXPECT_FALSE(stored.contains(QStringLiteral("NewPass9")));
        EXPECT_FALSE(decodeLegacyPassword(stored).has_value());
    }
    // The next start: only the new password opens the lock.
    IniSettingsStore reopened(path);
    const AdminPassword next = loadAdministratorPassword(reopened, defaults);
    EXPECT_TRUE(next.matches(QStringLiteral("NewPass9")));
    EXPECT_FALSE(next.matches(QStringLiteral("Mopal27Xrk")));
}

// A store that cannot be written (here its folder is a file) refuses the
// change: the password stays as it was, and the store still holds the old
// text, so a later write of the store does not bring the new one in.
TEST(PasswordChange, AStoreThatCannotBeWrittenKeepsTheOldPassword)
{
    // A plain file named blocker makes "blocker/user.ini" impossible to create, and the failed
    // flush is checked first so the test is known to start from an unwritable store.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IniSettingsStore user(dir.filePath(QStringLiteral("blocker/user.ini")));
    const AdminPassword before = AdminPassword::fromPlain(QStringLiteral("OldPass1"), kFastIterations);
    writeOptionsAccess(user, before.storedForm());
    ASSERT_FALSE(user.flush());

    const std::optional<AdminPassword> after =
        changeAdministratorPassword(user, QStringLiteral("NewPass9"), kFastIterations);
    // The change returns no password, and the value read back from the store is still the old
    // stored form.
    EXPECT_FALSE(after.has_value());
    EXPECT_EQ(readOptionsAccess(user), before.storedForm());
    EXPECT_EQ(passwordNotStoredText(user.fileName()),
              QStringLiteral("Password NOT changed!\nThe new password could not be stored in:\n") + user.fileName()
                  + QStringLiteral("\nPlease check that the folder can be written and the disk is not full."));
}
