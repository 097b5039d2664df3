#pragma once
// The folder the program reads its shipped files from (the defaults file, the
// default face textures). In the build tree they lie beside the program; an
// installed program finds them in the data folder of its installation, found
// relative to the program so that the installation can be moved as a whole.
// Nothing is ever written there.

#include <QString>
#include <QStringList>

namespace zl604 {

// `programFolder`: the folder of the running program. `installedRelative`: the
// installed data folder as seen from the installed program's folder
// ("../share/zl604tools"). The program folder wins when it holds the defaults
// file; otherwise the installed data folder when it exists; otherwise the
// program folder (the files are missing, and their readers say so).
[[nodiscard]] QString resolveDataFolder(const QString& programFolder, const QString& installedRelative);

// The data folder of the running program (needs the application object).
[[nodiscard]] QString dataFolder();

// The window icon's files, smallest first: the shipped PNG pictures of the
// sizes a window system shows for a window (16 to 64 pixels; the larger ones
// serve the menu entry), from the icon theme folder inside the data folder
// (build tree) or beside it (installed: share/icons next to share/zl604tools).
// None when neither holds them.
[[nodiscard]] QStringList windowIconFiles(const QString& dataFolder);

} // namespace zl604
