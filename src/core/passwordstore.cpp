#include "core/passwordstore.h"

#include "core/configstore.h"
#include "core/mainwindowconfig.h"

namespace zl604 {

AdminPassword loadAdministratorPassword(SettingsStore& userStore, const SettingsStore& defaults)
{
    const QString defaultText =
        readText(defaults, QStringLiteral("Main Window"), QStringLiteral("OptionsAccessDefault"), QString());
    AdminPassword password = AdminPassword::fromStored(readOptionsAccess(userStore), defaultText);
    // Not written now (a store that cannot be written): the next start tries again.
    if (password.needsRewrite())
        (void)storeAdministratorPassword(userStore, password);
    return password;
}

bool storeAdministratorPassword(SettingsStore& userStore, const AdminPassword& password)
{
    writeOptionsAccess(userStore, password.storedForm());
    return userStore.flush();
}

} // namespace zl604
