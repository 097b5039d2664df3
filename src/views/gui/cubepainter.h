#pragma once
// Paints the faces the scene found visible onto a Channel's picture: plain in
// the lit cube colour, or with the face's texture mapped onto its outline and
// modulated by that colour.

#include "views/cubescene.h"

#include <QColor>

#include <vector>

class QImage;

namespace zl604 {

class CubeTextures;

struct CubePaintOptions {
    QColor background;
    bool overlay = false;                    // draw over the previous picture
    const CubeTextures* textures = nullptr;  // nullptr or TextureVisible 0: plain faces
};

// Faces are painted in the given order (farthest first). Without overlay the
// picture is cleared to the background first.
void paintCube(QImage& image, const std::vector<cube::FaceDraw>& faces, const CubePaintOptions& options);

} // namespace zl604
