/*
 * Decides whether an administrator password change may go ahead, gives the texts shown around it,
 * and performs the change in the settings store. changeAdministratorPassword does not repeat the
 * checks, so callers run checkPasswordChange first and go on only on Accepted. A failed store
 * write is undone in the store before it returns.
 */
#include "core/passwordchange.h"

#include "core/configstore.h"
#include "core/mainwindowconfig.h"
#include "core/passwordstore.h"

namespace zl604 {

PasswordChangeCheck checkPasswordChange(const AdminPassword& current, const QString& oldPassword,
                                        const QString& newPassword, const QString& confirmation)
{
    // Checked first, so a wrong old password wins over every other fault: a wrong old password
    // with a 2-character new one gives OldPasswordWrong.
    if (!current.matches(oldPassword))
        return PasswordChangeCheck::OldPasswordWrong;
    // QString size counts UTF-16 code units; 4 and 16 pass, 3 and 17 fail.
    if (newPassword.size() < kMinAdminPasswordLength || newPassword.size() > kMaxAdminPasswordLength)
        return PasswordChangeCheck::NewPasswordInvalid;
    // Exact, case-sensitive comparison, made only after the length passed, so an empty
    // confirmation always ends here.
    if (confirmation != newPassword)
        return PasswordChangeCheck::NotConfirmed;
    return PasswordChangeCheck::Accepted;
}

QString passwordChangeRefusalText(PasswordChangeCheck check)
{
    const QString head = QStringLiteral("Password NOT changed!\n");
    switch (check) {
    case PasswordChangeCheck::Accepted:
        return QString();
    case PasswordChangeCheck::OldPasswordWrong:
        return head + QStringLiteral("The old password is not correct.\nPlease enter the old password and try again.");
    case PasswordChangeCheck::NewPasswordInvalid:
        return head + QStringLiteral("The new password is not valid (min 4, max 16 characters required).\n"
                                     "Please enter the the new password again.");
    case PasswordChangeCheck::NotConfirmed:
        return head + QStringLiteral("The new password was not confirmed correctly.\n"
                                     "Please enter the the new password again.");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; gives
    // the same empty text as Accepted.
    return QString();
}

QString passwordChangeQuestion()
{
    return QStringLiteral("Do you realy want to change the password?");
}

QString passwordChangedText()
{
    return QStringLiteral("Password changed.");
}

std::optional<AdminPassword> changeAdministratorPassword(SettingsStore& store, const QString& newPassword,
                                                         int iterations)
{
    // Saved because storeAdministratorPassword writes the value before flushing, so after a failed
    // flush the new digest would still sit in the store.
    const QString before = readOptionsAccess(store);
    AdminPassword changed = AdminPassword::fromPlain(newPassword, iterations);
    if (storeAdministratorPassword(store, changed))
        return changed;
    // Puts the old stored form back, so the store holds again what it held before this call.
    writeOptionsAccess(store, before);
    return std::nullopt;
}

QString passwordNotStoredText(const QString& fileName)
{
    return QStringLiteral("Password NOT changed!\nThe new password could not be stored in:\n") + fileName
           + QStringLiteral("\nPlease check that the folder can be written and the disk is not full.");
}

} // namespace zl604
