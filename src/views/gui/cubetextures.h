#pragma once
// The six face pictures of the 3D cube. They are read once and shared by all
// eight Channels; a file is read again only when its name changes.

#include "views/cubescene.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace zl604 {

struct View3DProperties;

using TextureFiles = std::array<QString, cube::kFaceCount>;  // front, back, top, bottom, right, left

// The texture file names of the 3D group, in face order.
[[nodiscard]] TextureFiles textureFiles(const View3DProperties& properties);

class CubeTextures {
public:
    // Reads the files whose names differ from the ones read before (all of them
    // the first time). Returns the files that could not be read as a picture, in
    // face order and each name once, also when several faces name it. A face
    // whose file failed has no texture and is drawn plain.
    [[nodiscard]] QStringList setFiles(const TextureFiles& files);

    // The face's picture, or nullptr when its file could not be read.
    [[nodiscard]] const QImage* texture(cube::CubeFace face) const;

private:
    std::optional<TextureFiles> m_files;  // none until the first read
    std::array<QImage, cube::kFaceCount> m_images;
};

} // namespace zl604
