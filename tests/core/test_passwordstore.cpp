/*
 * Tests how the administrator password is loaded and saved. A user settings file in a temporary
 * folder is read together with the shipped defaults file. Each test checks which plain texts the
 * resulting AdminPassword accepts and what ends up in the user file's options-access entry.
 */
#include "core/configstore.h"
#include "core/mainwindowconfig.h"
#include "core/passwordstore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace zl604;

namespace {
// ZL604_SOURCE_DIR is joined to the literal at compile time, so every test reads the real defaults
// file from the source tree.
const QString kShippedDefaults = QStringLiteral(ZL604_SOURCE_DIR "/resources/zl604tools-defaults.ini");
}

TEST(PasswordStore, FirstStartUsesTheShippedDefaultAndWritesNothing)
{
    QTemporaryDir dir;
    IniSettingsStore user(dir.filePath(QStringLiteral("user.ini")));
    const IniSettingsStore defaults(kShippedDefaults);
    const AdminPassword password = loadAdministratorPassword(user, defaults);
    EXPECT_TRUE(password.matches(QStringLiteral("Mopal27Xrk")));
    EXPECT_EQ(readOptionsAccess(user), QString());
}

TEST(PasswordStore, LegacyDigitFormIsReplacedByItsDigest)
{
    QTemporaryDir dir;
    IniSettingsStore user(dir.filePath(QStringLiteral("user.ini")));
    // The entry is seeded with the text EncodePassword gives, so the load below has to migrate it.
    writeOptionsAccess(user, EncodePassword(QStringLiteral("Secret42")));
    const IniSettingsStore defaults(kShippedDefaults);

    const AdminPassword password = loadAdministratorPassword(user, defaults);
    EXPECT_TRUE(password.matches(QStringLiteral("Secret42")));
    EXPECT_FALSE(password.matches(QStringLiteral("Mopal27Xrk")));
    const QString stored = readOptionsAccess(user);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$"))) << stored.toStdString();
    // The digest replaces the encoded text outright, and no copy of it remains in the entry.
    EXPECT_FALSE(stored.contains(EncodePassword(QStringLiteral("Secret42"))));

    // A second store opened on the same file shows that the digest reached the file and was not
    // only held by the first store.
    IniSettingsStore reopened(dir.filePath(QStringLiteral("user.ini")));
    EXPECT_TRUE(loadAdministratorPassword(reopened, defaults).matches(QStringLiteral("Secret42")))
        << "the next start accepts the same password";
}

TEST(PasswordStore, ChangedPasswordReplacesTheDefaultAtNextStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.ini"));
    const IniSettingsStore defaults(kShippedDefaults);
    {
        // The inner scope ends this store before another one opens the same path, so the load
        // below sees only what was saved to the file.
        IniSettingsStore user(path);
        ASSERT_TRUE(storeAdministratorPassword(user, AdminPassword::fromPlain(QStringLiteral("abcd"), 1000)));
    }
    IniSettingsStore user(path);
    const AdminPassword password = loadAdministratorPassword(user, defaults);
    EXPECT_TRUE(password.matches(QStringLiteral("abcd")));
    EXPECT_FALSE(password.matches(QStringLiteral("Mopal27Xrk")));
}

TEST(PasswordStore, MissingDefaultsFileLocksEverything)
{
    QTemporaryDir dir;
    IniSettingsStore user(dir.filePath(QStringLiteral("user.ini")));
    const IniSettingsStore noDefaults(dir.filePath(QStringLiteral("absent.ini")));
    // With no readable defaults there is no fallback: the password stays unset, and even the
    // shipped default text is refused.
    const AdminPassword password = loadAdministratorPassword(user, noDefaults);
    EXPECT_FALSE(password.isSet());
    EXPECT_FALSE(password.matches(QStringLiteral("Mopal27Xrk")));
}
