#pragma once
// Where the user's own files go while nothing else was chosen: the program's
// folder is not writable once the program is installed, so the default capture
// file and the first file dialogs use the user's documents folder. Files the
// program ships (textures, defaults) are read from its data folder (datafolder.h).

#include <QString>

namespace zl604 {

// The user's documents folder; the home folder where the platform names none
// or the named one does not exist (a capture file there could not be created).
[[nodiscard]] QString userDocumentsFolder();

} // namespace zl604
