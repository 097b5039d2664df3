#pragma once
// Where the administrator password comes from at start: the user's own stored
// digest, or the default shipped in the defaults file beside the program.

#include "core/adminpassword.h"

namespace zl604 {

class SettingsStore;

// Reads "OptionsAccess" from the user's store and the default digest from the
// defaults store. A legacy digit form found in the user's store is replaced by
// its digest at once, so the reversible form does not stay on disk.
[[nodiscard]] AdminPassword loadAdministratorPassword(SettingsStore& userStore, const SettingsStore& defaults);

// Stores a changed password (its digest only) in the user's store; false when
// the store could not be written.
[[nodiscard]] bool storeAdministratorPassword(SettingsStore& userStore, const AdminPassword& password);

} // namespace zl604
