#include "core/passwordstore.h"

#include "core/configstore.h"
#include "core/mainwindowconfig.h"

namespace zl604 {

AdminPassword loadAdministratorPassword(SettingsStore& userStore, const SettingsStore& defaults)
{
    const QString defaultText =
        readText(defaults, QStringLiteral("Main Window"), QStringLiteral("OptionsAccessDefault"), QString());
    AdminPassword password = AdminPassword::fromStored(readOptionsAccess(userStore), defaultText);
    if (password.needsRewrite())
        storeAdministratorPassword(userStore, password);
    return password;
}

void storeAdministratorPassword(SettingsStore& userStore, const AdminPassword& password)
{
    writeOptionsAccess(userStore, password.storedForm());
    userStore.flush();
}

} // namespace zl604
