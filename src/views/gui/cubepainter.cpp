#include "views/gui/cubepainter.h"

#include "core/gui/colors.h"
#include "views/gui/cubetextures.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

namespace zl604 {

namespace {

QPolygonF outline(const std::array<QPointF, 4>& points) { return QPolygonF({points[0], points[1], points[2], points[3]}); }

// Draws the texture so that each corner's (tu, tv) lands on the corner. The
// mapping is projective, so the texture is foreshortened like the face.
bool paintTexture(QPainter& painter, const cube::FaceDraw& face, const QImage& texture)
{
    std::array<QPointF, 4> source;
    for (int i = 0; i < 4; ++i)
        source[i] = QPointF(face.texCoords[i].x() * texture.width(), face.texCoords[i].y() * texture.height());
    QTransform mapping;
    if (!QTransform::quadToQuad(outline(source), outline(face.corners), mapping))
        return false;
    painter.save();
    painter.setTransform(mapping);
    painter.drawImage(QPointF(0, 0), texture);
    painter.restore();
    return true;
}

} // namespace

void paintCube(QImage& image, const std::vector<cube::FaceDraw>& faces, const CubePaintOptions& options)
{
    if (!options.overlay)
        image.fill(options.background);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (const cube::FaceDraw& face : faces) {
        const QColor lit = toQColor(cube::toColour(face.colour));
        const QImage* texture = options.textures ? options.textures->texture(face.face) : nullptr;
        if (texture && paintTexture(painter, face, *texture)) {
            if (lit != QColor(Qt::white)) {
                // The texture's texels times the light, as a lit textured surface.
                painter.setCompositionMode(QPainter::CompositionMode_Multiply);
                painter.setBrush(lit);
                painter.drawPolygon(outline(face.corners));
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
        } else {
            painter.setBrush(lit);
            painter.drawPolygon(outline(face.corners));
        }
    }
}

} // namespace zl604
