#pragma once
// The rules of changing the administrator password: the old password must be
// right, the new one 4 to 16 characters long and typed twice alike. A change
// that passes is stored at once, as a digest only.

#include "core/adminpassword.h"

#include <QString>

#include <optional>

namespace zl604 {

class SettingsStore;

inline constexpr int kMinAdminPasswordLength = 4;
inline constexpr int kMaxAdminPasswordLength = 16;

enum class PasswordChangeCheck {
    Accepted,
    OldPasswordWrong,      // empties all three boxes, focus on the old password
    NewPasswordInvalid,    // length outside 4..16: empties new and confirmation
    NotConfirmed,          // confirmation differs: empties new and confirmation
};

// The checks in the order the user meets them; the first that fails decides.
[[nodiscard]] PasswordChangeCheck checkPasswordChange(const AdminPassword& current, const QString& oldPassword,
                                                      const QString& newPassword, const QString& confirmation);

// The message shown for a refused change (empty for Accepted).
[[nodiscard]] QString passwordChangeRefusalText(PasswordChangeCheck check);

// The question before a change, and the note after it.
[[nodiscard]] QString passwordChangeQuestion();
[[nodiscard]] QString passwordChangedText();

// Makes the new password the administrator password and writes its digest
// under "OptionsAccess" at once. Returns the new verifier, or nothing when the
// store could not be written: the password stays as it was, and the store
// keeps what it held, so that a later write does not change it behind the
// user's back.
[[nodiscard]] std::optional<AdminPassword> changeAdministratorPassword(SettingsStore& store,
                                                                       const QString& newPassword,
                                                                       int iterations = kDefaultPasswordIterations);
// The message when the new password could not be stored.
[[nodiscard]] QString passwordNotStoredText(const QString& fileName);

} // namespace zl604
