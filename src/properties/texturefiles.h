#pragma once
// The 3D view's six face textures by their file names in one folder: the
// shipped defaults below the program's folder, and any folder of such files.

#include <QString>

namespace zl604 {

struct View3DProperties;

// Sets the six texture files to front.bmp, back.bmp, top.bmp, bottom.bmp,
// right.bmp and left.bmp in `folder` (given with its trailing '/').
void setTextureFiles(View3DProperties& view3d, const QString& folder);

} // namespace zl604
