#pragma once
// The scene of the 3D view: the cube's faces, the camera, the spot light and the
// material taken from the 3D group of the display properties, the world turn of
// one Channel, and for a picture of a given size the faces that are seen, where
// their corners land and how brightly they are lit. The widget only paints what
// visibleFaces() returns.

#include "properties/displayproperties.h"
#include "views/cubemath.h"

#include <QPointF>
#include <QtGlobal>

#include <array>
#include <vector>

namespace zl604::cube {

// The faces in the order of the texture files.
enum class CubeFace : int { Front = 0, Back, Top, Bottom, Right, Left };
inline constexpr int kFaceCount = 6;

struct CubeVertex {
    Vec3 position;
    Vec3 normal;
    double tu = 0.0;
    double tv = 0.0;
};
// The four vertices of a face in triangle-strip order: 0 1 2 and 1 3 2.
using FaceStrip = std::array<CubeVertex, 4>;

// The cube from -1 to +1 on every axis; each face's texture coordinates are laid
// so that the texture reads the right way round from outside the cube.
[[nodiscard]] const std::array<FaceStrip, kFaceCount>& cubeFaces();

// The angle constant the scene's settings were made with.
inline constexpr double kPi = 3.14159265;
inline constexpr double kFieldOfView = kPi / 3.0;
inline constexpr double kNearPlane = 1.0;
inline constexpr double kFarPlane = 1000.0;
// The camera angles only give a direction. At distance 1 the camera would sit on
// a face of the cube (whose corners lie sqrt(3) from the centre), so it looks from
// further out: at 4 a face seen head-on takes more than half the picture height,
// the turning cube never leaves the picture (its bounding sphere fills 83 % of
// the height) and its nearest corner stays beyond the near plane.
inline constexpr double kCameraDistance = 4.0;
inline constexpr double kLightRadius = 20.0;

// Unit direction from the origin to a position given by a horizontal and a
// vertical angle in degrees (vertical 90 = straight above). The vertical sine,
// and the z component, are replaced by 0.00001 where they come out exactly 0, so
// a camera straight above still has a defined view with the up vector (0, 1, 0).
[[nodiscard]] Vec3 sphericalDirection(double horizontalDegrees, double verticalDegrees);
[[nodiscard]] Vec3 cameraPosition(float horizontalDegrees, float verticalDegrees);

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Colour bytes of a 0..1 colour (0x00BBGGRR), each rounded half to even and
// limited to 0..255.
[[nodiscard]] Colour toColour(Rgb rgb);

struct SpotLight {
    Vec3 position;
    Vec3 direction;     // towards the cube's centre
    Rgb diffuse{1.0, 1.0, 1.0};
    Rgb specular{1.0, 1.0, 1.0};
    Rgb ambient{1.0, 1.0, 1.0};
    double range = 35.0;
    double falloff = 0.1;
    double attenuation0 = 0.8;   // constant
    double attenuation1 = 0.0;   // linear: from the intensity table
    double attenuation2 = 0.0;   // quadratic
    double theta = 0.4;          // inner cone angle, radians
    double phi = 0.4;            // outer cone angle, radians
};

// The linear attenuation of a light-intensity step 0..9 (10 % .. 100 %); a step
// outside that range (a hand-edited store) is taken as the nearest step.
[[nodiscard]] double lightAttenuation(int intensityStep);
[[nodiscard]] SpotLight spotLight(float horizontalDegrees, float verticalDegrees, int intensityStep);

// The cube colour serves as diffuse and ambient colour of the material.
struct Material {
    Rgb diffuse;
    Rgb ambient;
    double alpha = 1.0;
};
[[nodiscard]] Material cubeMaterial(Colour colour);

// Colour of a surface point lit by the spot light: the light's ambient and
// diffuse parts, both weighted by its distance attenuation and its cone, each
// channel limited to 1. There is no global ambient light and no specular
// highlight.
[[nodiscard]] Rgb lightPoint(const SpotLight& light, const Material& material, Vec3 position, Vec3 normal);

// World turn of a Channel's cube: first radiansC about the cube's z axis (the
// intake passes 0), then angle B, with its sign reversed, about the x axis (the
// vertical angle tilts the cube), then angle A about the vertical y axis (the
// horizontal angle turns it).
[[nodiscard]] Mat4 cubeWorld(double radiansA, double radiansB, double radiansC = 0.0);

// A face as it lands in the picture.
struct FaceDraw {
    CubeFace face = CubeFace::Front;
    std::array<QPointF, 4> corners;    // picture pixels, around the face: strip vertices 0, 1, 3, 2
    std::array<QPointF, 4> texCoords;  // (tu, tv) of the same corners
    Rgb colour;                        // mean of the lit colours of its corners
    double depth = 0.0;                // view-space distance of its centre
};

class CubeScene {
public:
    CubeScene();  // the scene of the default properties
    explicit CubeScene(const View3DProperties& properties);

    [[nodiscard]] Vec3 eye() const { return m_eye; }
    [[nodiscard]] const Mat4& view() const { return m_view; }
    [[nodiscard]] const SpotLight& light() const { return m_light; }
    [[nodiscard]] const Material& material() const { return m_material; }

    // The faces turned towards the camera in a picture of width × height pixels,
    // farthest first. Faces that reach closer than the near plane are left out.
    [[nodiscard]] std::vector<FaceDraw> visibleFaces(const Mat4& world, int width, int height) const;

private:
    Vec3 m_eye;
    Mat4 m_view;
    SpotLight m_light;
    Material m_material;
};

} // namespace zl604::cube
