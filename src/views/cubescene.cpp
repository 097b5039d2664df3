/*
 * Builds what the 3D view paints of the cube: six face strips, a camera and a spot light placed on
 * spheres from angles, and a material taken from the cube colour. CubeScene fixes the eye, view,
 * light and material when it is constructed. visibleFaces then takes a world rotation and a
 * picture size. It returns the faces turned towards the eye, each with screen corners, texture
 * coordinates and one colour averaged from the lighting at its corners, sorted far to near for
 * painting.
 */
#include "views/cubescene.h"

#include "core/numberforms.h"

#include <algorithm>
#include <cmath>

namespace zl604::cube {

namespace {

constexpr double kSubstitute = 0.00001;

// Linear attenuation per light-intensity step: the larger the factor, the
// darker the cube (step 9 = 100 % is the brightest).
constexpr std::array<double, kLightIntensitySteps> kAttenuation{1.1, 0.9, 0.7, 0.5, 0.3, 0.2, 0.1, 0.04, 0.02, 0.01};

CubeVertex vertex(double x, double y, double z, double tu, double tv, Vec3 normal)
{
    return {{x, y, z}, normal, tu, tv};
}

// Each strip lists four corners in triangle-strip order with the face's outward normal and texture
// coordinates. A strip's index here is what visibleFaces casts to CubeFace.
std::array<FaceStrip, kFaceCount> buildFaces()
{
    const Vec3 front{0, 0, -1}, back{0, 0, 1}, top{0, 1, 0}, bottom{0, -1, 0}, right{1, 0, 0}, left{-1, 0, 0};
    return {{
        {vertex(-1, 1, -1, 0, 0, front), vertex(1, 1, -1, 1, 0, front), vertex(-1, -1, -1, 0, 1, front),
         vertex(1, -1, -1, 1, 1, front)},
        {vertex(-1, 1, 1, 1, 0, back), vertex(-1, -1, 1, 1, 1, back), vertex(1, 1, 1, 0, 0, back),
         vertex(1, -1, 1, 0, 1, back)},
        {vertex(-1, 1, 1, 0, 0, top), vertex(1, 1, 1, 1, 0, top), vertex(-1, 1, -1, 0, 1, top),
         vertex(1, 1, -1, 1, 1, top)},
        {vertex(-1, -1, 1, 0, 1, bottom), vertex(-1, -1, -1, 0, 0, bottom), vertex(1, -1, 1, 1, 1, bottom),
         vertex(1, -1, -1, 1, 0, bottom)},
        {vertex(1, 1, -1, 0, 0, right), vertex(1, 1, 1, 1, 0, right), vertex(1, -1, -1, 0, 1, right),
         vertex(1, -1, 1, 1, 1, right)},
        {vertex(-1, 1, -1, 1, 0, left), vertex(-1, -1, -1, 1, 1, left), vertex(-1, 1, 1, 0, 0, left),
         vertex(-1, -1, 1, 0, 1, left)},
    }};
}

// Around the face: the strip's 0 1 2 / 1 3 2 triangles share the edge 1-2, so
// the outline runs 0, 1, 3, 2.
constexpr std::array<int, 4> kOutline{0, 1, 3, 2};

double clampUnit(double v) { return std::clamp(v, 0.0, 1.0); }

quint32 colourByte(double v) { return static_cast<quint32>(std::clamp<qint64>(forms::roundHalfEven(v * 255.0), 0, 255)); }

// How much of the light the cone lets through towards a point: all inside the
// inner cone, nothing outside the outer one, and in between the fall-off curve.
double spotFactor(const SpotLight& light, Vec3 fromLight)
{
    const double rho = dot(normalized(fromLight), normalized(light.direction));
    const double cosInner = std::cos(light.theta / 2.0);
    const double cosOuter = std::cos(light.phi / 2.0);
    if (rho > cosInner)
        return 1.0;
    if (rho <= cosOuter)
        return 0.0;
    return std::pow((rho - cosOuter) / (cosInner - cosOuter), light.falloff);
}

} // namespace

const std::array<FaceStrip, kFaceCount>& cubeFaces()
{
    static const std::array<FaceStrip, kFaceCount> faces = buildFaces();
    return faces;
}

// Converts angles to a unit vector: vertical 0 with horizontal 0 gives about (0, 0, 1), and
// vertical 90 points up the y axis. A zero sine straight above, or a zero z, is replaced by
// kSubstitute. The point then never lies exactly on the y axis, where lookAtLH's cross product
// with up (0, 1, 0) would vanish.
Vec3 sphericalDirection(double horizontalDegrees, double verticalDegrees)
{
    const double theta = (90.0 - verticalDegrees) * kPi / 180.0;
    const double phi = (horizontalDegrees + 90.0) * kPi / 180.0;
    const double y = std::cos(theta);
    double s = std::sin(theta);
    if (s == 0.0)
        s = kSubstitute;
    const double x = std::cos(phi) * s;
    double z = std::sin(phi) * s;
    if (z == 0.0)
        z = kSubstitute;
    return {x, y, z};
}

Vec3 cameraPosition(float horizontalDegrees, float verticalDegrees)
{
    return sphericalDirection(horizontalDegrees, verticalDegrees) * kCameraDistance;
}

// Red goes in the low byte, green in the next byte and blue in the third.
Colour toColour(Rgb rgb)
{
    return colourByte(rgb.r) | (colourByte(rgb.g) << 8) | (colourByte(rgb.b) << 16);
}

// Steps outside the table use the nearest end of it.
double lightAttenuation(int intensityStep)
{
    return kAttenuation[static_cast<std::size_t>(std::clamp(intensityStep, 0, kLightIntensitySteps - 1))];
}

SpotLight spotLight(float horizontalDegrees, float verticalDegrees, int intensityStep)
{
    SpotLight light;
    light.position = sphericalDirection(horizontalDegrees, verticalDegrees) * kLightRadius;
    light.direction = -light.position;
    light.attenuation1 = lightAttenuation(intensityStep);
    return light;
}

Material cubeMaterial(Colour colour)
{
    const Rgb rgb{static_cast<double>(colour & 0xFFU) / 255.0, static_cast<double>(colour & 0xFF00U) / 65280.0,
                  static_cast<double>(colour & 0xFF0000U) / 16711680.0};
    return {rgb, rgb, 1.0};
}

// Ambient and diffuse light are both scaled by the distance attenuation and the spot cone. Diffuse
// light is also scaled by the cosine between the normal and the way to the light, which is zero
// for faces turned away. A point beyond the range gets black.
Rgb lightPoint(const SpotLight& light, const Material& material, Vec3 position, Vec3 normal)
{
    const Vec3 toLight = light.position - position;
    const double distance = length(toLight);
    if (distance > light.range)
        return {};
    const double attenuation =
        1.0 / (light.attenuation0 + light.attenuation1 * distance + light.attenuation2 * distance * distance);
    const double weight = attenuation * spotFactor(light, -toLight);
    const double diffuse = std::max(0.0, dot(normalized(normal), normalized(toLight))) * weight;
    return {clampUnit(material.ambient.r * light.ambient.r * weight + material.diffuse.r * light.diffuse.r * diffuse),
            clampUnit(material.ambient.g * light.ambient.g * weight + material.diffuse.g * light.diffuse.g * diffuse),
            clampUnit(material.ambient.b * light.ambient.b * weight + material.diffuse.b * light.diffuse.b * diffuse)};
}

// The rotations apply in this order: Z by C, then X by minus B, then Y by A, since row vectors
// apply the left factor first.
Mat4 cubeWorld(double radiansA, double radiansB, double radiansC)
{
    return rotationZ(radiansC) * rotationX(-radiansB) * rotationY(radiansA);
}

CubeScene::CubeScene() : CubeScene(defaultDisplayProperties(QString()).View3D) {}

// m_view reads m_eye, and members are initialised in declaration order, so m_eye must be declared
// before m_view.
CubeScene::CubeScene(const View3DProperties& properties)
    : m_eye(cameraPosition(properties.CameraPosHor, properties.CameraPosVer)),
      m_view(lookAtLH(m_eye, Vec3{}, Vec3{0.0, 1.0, 0.0})),
      m_light(spotLight(properties.LightPosHor, properties.LightPosVer, properties.LightIntensity)),
      m_material(cubeMaterial(properties.ColCube))
{
}

std::vector<FaceDraw> CubeScene::visibleFaces(const Mat4& world, int width, int height) const
{
    std::vector<FaceDraw> faces;
    if (width <= 0 || height <= 0)
        return faces;
    const Mat4 projection = perspectiveFovLH(kFieldOfView, static_cast<double>(width) / height, kNearPlane, kFarPlane);
    const Mat4 worldView = world * m_view;
    const Mat4 worldViewProjection = worldView * projection;

    const auto& strips = cubeFaces();
    for (int f = 0; f < kFaceCount; ++f) {
        const FaceStrip& strip = strips[f];
        // The face's centre is its normal on a cube of half-size 1.
        const Vec3 centre = world.transformDirection(strip[0].normal);
        const Vec3 normal = centre;
        // This is a back-face test in world space: the face counts only if the eye lies on the
        // side its normal points to.
        if (dot(normal, m_eye - centre) <= 0.0)
            continue;  // turned away (or edge-on)

        FaceDraw draw;
        draw.face = static_cast<CubeFace>(f);
        // This is the view-space z of the face centre; a larger value is farther from the eye.
        draw.depth = worldView.transformPoint(strip[0].normal).z;
        Rgb sum;
        bool inFront = true;
        for (int i = 0; i < 4; ++i) {
            const CubeVertex& v = strip[kOutline[i]];
            const Vec4 clip = worldViewProjection.transformPoint(v.position);
            // A corner behind the near plane would project wrongly, so the whole face is dropped
            // rather than clipped.
            if (clip.w < kNearPlane) {
                inFront = false;
                break;
            }
            // Maps -1..1 to 0..width and flips y so that +1 is the top. For example, x/w of 0
            // lands at width / 2.
            draw.corners[i] = QPointF((clip.x / clip.w + 1.0) * width / 2.0, (1.0 - clip.y / clip.w) * height / 2.0);
            draw.texCoords[i] = QPointF(v.tu, v.tv);
            const Vec4 p = world.transformPoint(v.position);
            const Rgb lit = lightPoint(m_light, m_material, {p.x, p.y, p.z}, normal);
            sum = {sum.r + lit.r, sum.g + lit.g, sum.b + lit.b};
        }
        if (!inFront)
            continue;
        draw.colour = {sum.r / 4.0, sum.g / 4.0, sum.b / 4.0};
        faces.push_back(draw);
    }
    // Sorts farthest first for painter's order. The stable sort keeps the face order for equal
    // depths.
    std::stable_sort(faces.begin(), faces.end(), [](const FaceDraw& a, const FaceDraw& b) { return a.depth > b.depth; });
    return faces;
}

} // namespace zl604::cube
