/*
 * Builds the face-ordered list of texture file names from the 3D properties and keeps one RGB32
 * picture per face. setFiles compares each name with the list it last stored, copies a picture
 * another face already loaded in the same call, and reads only the rest. texture() then gives a
 * pointer into m_images, whose picture is replaced by later setFiles calls.
 */
#include "views/gui/cubetextures.h"

#include "properties/displayproperties.h"

#include <QImageReader>

namespace zl604 {

TextureFiles textureFiles(const View3DProperties& p)
{
    return {p.TextureFileFront, p.TextureFileBack, p.TextureFileTop,
            p.TextureFileBottom, p.TextureFileRight, p.TextureFileLeft};
}

QStringList CubeTextures::setFiles(const TextureFiles& files)
{
    QStringList failed;
    for (int f = 0; f < cube::kFaceCount; ++f) {
        // On the first call m_files is empty, so every face is read.
        if (m_files && (*m_files)[f] == files[f])
            continue;
        // Another face may have named the same file in this round already.
        int same = -1;
        for (int g = 0; g < f && same < 0; ++g)
            if (files[g] == files[f] && (!m_files || (*m_files)[g] != files[g]))
                same = g;
        if (same >= 0) {
            m_images[f] = m_images[same];
            continue;
        }
        QImage image;
        if (!files[f].isEmpty()) {
            QImageReader reader(files[f]);
            image = reader.read();
        }
        // The faces are opaque: whatever alpha a picture carries is not drawn.
        m_images[f] = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
        // An empty name also lands here, so it is reported as failed like an unreadable file.
        if (m_images[f].isNull() && !failed.contains(files[f]))
            failed.append(files[f]);
    }
    m_files = files;
    return failed;
}

const QImage* CubeTextures::texture(cube::CubeFace face) const
{
    const QImage& image = m_images[static_cast<int>(face)];
    return image.isNull() ? nullptr : &image;
}

} // namespace zl604
