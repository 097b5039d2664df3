// The 3D cube scene: face table, camera and light directions with their
// substitutes, light table and cone, material, world turn, projection of the
// corners, which faces are seen and in what order, and their lighting.
#include "views/cubescene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <vector>

using namespace zl604;
using namespace zl604::cube;

namespace zl604::cube {
std::ostream& operator<<(std::ostream& os, Vec3 v) { return os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
std::ostream& operator<<(std::ostream& os, CubeFace f) { return os << static_cast<int>(f); }
} // namespace zl604::cube

namespace {

constexpr double kDegree = kPi / 180.0;

void expectNear(Vec3 actual, Vec3 expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

View3DProperties sceneProperties(float cameraHor, float cameraVer)
{
    View3DProperties p = defaultDisplayProperties(QString()).View3D;
    p.CameraPosHor = cameraHor;
    p.CameraPosVer = cameraVer;
    return p;
}

std::vector<CubeFace> facesOf(const std::vector<FaceDraw>& draws)
{
    std::vector<CubeFace> faces;
    for (const FaceDraw& d : draws)
        faces.push_back(d.face);
    return faces;
}

Vec3 positionOf(const FaceStrip& strip, double tu, double tv)
{
    for (const CubeVertex& v : strip)
        if (v.tu == tu && v.tv == tv)
            return v.position;
    ADD_FAILURE() << "no vertex with texture coordinates " << tu << ", " << tv;
    return {};
}

} // namespace

// ---- face table --------------------------------------------------------------

TEST(CubeFaces, FrontFaceIsTheTableRow)
{
    const FaceStrip& front = cubeFaces()[static_cast<int>(CubeFace::Front)];
    const Vec3 positions[4] = {{-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
    const double tex[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(front[i].position, positions[i]) << i;
        EXPECT_EQ(front[i].normal, (Vec3{0, 0, -1})) << i;
        EXPECT_EQ(front[i].tu, tex[i][0]) << i;
        EXPECT_EQ(front[i].tv, tex[i][1]) << i;
    }
}

// Every face: its corners lie on its plane, its strip triangles face outwards
// (clockwise seen from outside, the visible side in a left-handed world), the
// outline 0-1-3-2 runs along edges, and its texture reads the right way round
// from outside: u grows to the viewer's right and v downwards.
TEST(CubeFaces, EveryFaceIsAnOutwardSquareWithAnUnmirroredTexture)
{
    const Vec3 normals[kFaceCount] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (int f = 0; f < kFaceCount; ++f) {
        SCOPED_TRACE(f);
        const FaceStrip& s = cubeFaces()[f];
        const Vec3 n = normals[f];
        std::set<std::pair<double, double>> texCorners;
        for (const CubeVertex& v : s) {
            EXPECT_EQ(v.normal, n);
            EXPECT_EQ(dot(v.position, n), 1.0);
            texCorners.insert({v.tu, v.tv});
        }
        EXPECT_EQ(texCorners, (std::set<std::pair<double, double>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));

        EXPECT_GT(dot(cross(s[1].position - s[0].position, s[2].position - s[0].position), n), 0.0);
        EXPECT_GT(dot(cross(s[3].position - s[1].position, s[2].position - s[1].position), n), 0.0);

        const int outline[5] = {0, 1, 3, 2, 0};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(length(s[outline[i + 1]].position - s[outline[i]].position), 2.0) << "edge " << i;

        const Vec3 uDir = positionOf(s, 1, 0) - positionOf(s, 0, 0);
        const Vec3 vDir = positionOf(s, 0, 1) - positionOf(s, 0, 0);
        // Looking along -n with "up" against v, the viewer's right is v x n.
        expectNear(normalized(uDir), normalized(cross(vDir, n)), 1e-12);
    }
}

// ---- camera and light directions -------------------------------------------

TEST(SphericalDirection, AnglesGiveTheDirectionWithItsSubstitutes)
{
    struct Case {
        double hor, ver;
        Vec3 expected;
        double tolerance;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 1}, 1e-8},          // default camera: in front of the back face
        {90, 0, {-1, 0, 0}, 1e-8},
        {-90, 0, {1, 0, 0.00001}, 1e-8},   // z exactly 0 -> substitute
        {0, -90, {0, -1, 0}, 1e-8},       // sine of 180 degrees is not exactly 0 with this pi
        {45, 45, {-0.5, std::sqrt(0.5), 0.5}, 1e-8},
        {-90, 90, {0.00001, 1, 0.00001}, 0.0},  // straight above: both substitutes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hor << ", " << c.ver);
        const Vec3 d = sphericalDirection(c.hor, c.ver);
        if (c.tolerance == 0.0)
            EXPECT_EQ(d, c.expected);
        else
            expectNear(d, c.expected, c.tolerance);
    }
}

TEST(SphericalDirection, CameraStraightAboveKeepsADefinedView)
{
    const Vec3 d = sphericalDirection(0, 90);
    EXPECT_EQ(d.y, 1.0);
    EXPECT_DOUBLE_EQ(d.z, std::sin(90 * kDegree) * 0.00001);
    EXPECT_NE(d.z, 0.0);

    const CubeScene scene(sceneProperties(0, 90));
    for (const auto& row : scene.view().m)
        for (double v : row)
            EXPECT_TRUE(std::isfinite(v));
    const auto faces = scene.visibleFaces(Mat4::identity(), 100, 100);
    ASSERT_EQ(facesOf(faces), std::vector<CubeFace>{CubeFace::Top});
    for (const QPointF& p : faces[0].corners) {
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
        EXPECT_NEAR(std::abs(p.x() - 50.0), std::abs(p.y() - 50.0), 1e-3);  // a square around the centre
    }
}

TEST(SpotLightSettings, PositionDirectionAndConstants)
{
    const SpotLight light = spotLight(45.0F, 45.0F, 7);
    expectNear(light.position, {-10.0, 20.0 * std::sqrt(0.5), 10.0}, 1e-6);
    EXPECT_EQ(light.direction, -light.position);
    EXPECT_EQ(light.attenuation0, 0.8);
    EXPECT_EQ(light.attenuation1, 0.04);
    EXPECT_EQ(light.attenuation2, 0.0);
    EXPECT_EQ(light.range, 35.0);
    EXPECT_EQ(light.falloff, 0.1);
    EXPECT_EQ(light.theta, 0.4);
    EXPECT_EQ(light.phi, 0.4);
    EXPECT_EQ(light.diffuse, (Rgb{1, 1, 1}));
    EXPECT_EQ(light.ambient, (Rgb{1, 1, 1}));
}

TEST(SpotLightSettings, IntensityTableWithOutOfRangeSteps)
{
    const double table[] = {1.1, 0.9, 0.7, 0.5, 0.3, 0.2, 0.1, 0.04, 0.02, 0.01};
    for (int step = 0; step < 10; ++step)
        EXPECT_EQ(lightAttenuation(step), table[step]) << step;
    EXPECT_EQ(lightAttenuation(9), 0.01);   // 100 %: brightest
    EXPECT_EQ(lightAttenuation(0), 1.1);    // 10 %
    EXPECT_EQ(lightAttenuation(-3), 1.1);
    EXPECT_EQ(lightAttenuation(12), 0.01);
}

// ---- material and lighting -----------------------------------------------------

TEST(CubeMaterial, ColourSplitsIntoRedGreenBlue)
{
    struct Case {
        Colour colour;
        Rgb expected;
    };
    const Case cases[] = {
        {0xFFFFFF, {1, 1, 1}},
        {0x0000FF, {1, 0, 0}},
        {0x00FF00, {0, 1, 0}},
        {0xFF0000, {0, 0, 1}},
        {0x804020, {0x20 / 255.0, 0x40 / 255.0, 0x80 / 255.0}},
    };
    for (const Case& c : cases) {
        const Material m = cubeMaterial(c.colour);
        EXPECT_DOUBLE_EQ(m.diffuse.r, c.expected.r) << std::hex << c.colour;
        EXPECT_DOUBLE_EQ(m.diffuse.g, c.expected.g) << std::hex << c.colour;
        EXPECT_DOUBLE_EQ(m.diffuse.b, c.expected.b) << std::hex << c.colour;
        EXPECT_EQ(m.ambient, m.diffuse);
        EXPECT_EQ(m.alpha, 1.0);
    }
}

TEST(CubeLighting, AttenuationConeAndFacing)
{
    // The light 20 above the origin, pointing down; a grey surface at the origin.
    const Material grey = cubeMaterial(0x404040);
    const double g = 0x40 / 255.0;
    struct Case {
        const char* what;
        int step;
        Vec3 position;
        Vec3 normal;
        double expected;
    };
    const Case cases[] = {
        {"step 9, facing the light: ambient + diffuse at attenuation 1", 9, {0, 0, 0}, {0, 1, 0}, 2 * g},
        {"step 0, facing the light", 0, {0, 0, 0}, {0, 1, 0}, 2 * g / (0.8 + 1.1 * 20)},
        {"step 9, turned away: ambient only", 9, {0, 0, 0}, {0, -1, 0}, g},
        {"step 9, 60 degrees to the light: half the diffuse", 9, {0, 0, 0}, {std::sqrt(0.75), 0.5, 0}, 1.5 * g},
        {"outside the cone (0.2 rad half angle)", 9, {5, 0, 0}, {0, 1, 0}, 0.0},
        {"beyond the range", 9, {0, -16, 0}, {0, 1, 0}, 0.0},
    };
    for (const Case& c : cases) {
        const SpotLight light = spotLight(0.0F, 90.0F, c.step);
        const Rgb lit = lightPoint(light, grey, c.position, c.normal);
        EXPECT_NEAR(lit.r, c.expected, 1e-6) << c.what;
        EXPECT_EQ(lit.g, lit.r) << c.what;
        EXPECT_EQ(lit.b, lit.r) << c.what;
    }
    // A white surface saturates instead of going beyond 1.
    const Rgb white = lightPoint(spotLight(0.0F, 90.0F, 9), cubeMaterial(0xFFFFFF), {}, {0, 1, 0});
    EXPECT_EQ(white, (Rgb{1, 1, 1}));
}

TEST(CubeLighting, ColourBytesRoundHalfToEvenAndClamp)
{
    EXPECT_EQ(toColour({1, 0, 0}), 0x0000FFU);
    EXPECT_EQ(toColour({0, 0, 1}), 0xFF0000U);
    EXPECT_EQ(toColour({0.5, 0.5, 0.5}), 0x808080U);       // 127.5 -> 128
    EXPECT_EQ(toColour({-0.1, 1.2, 0.2}), 0x33FF00U);
}

// ---- world turn ------------------------------------------------------------------

TEST(CubeWorld, HorizontalAngleTurnsAboutTheVerticalAxisVerticalAngleTilts)
{
    struct Case {
        const char* what;
        double a, b, c;
        Vec3 normal;
        Vec3 expected;
    };
    const double q = kPi / 2;
    const Case cases[] = {
        {"no turn", 0, 0, 0, {0, 0, -1}, {0, 0, -1}},
        {"A turns the front to the left", q, 0, 0, {0, 0, -1}, {-1, 0, 0}},
        {"A keeps the top up", q, 0, 0, {0, 1, 0}, {0, 1, 0}},
        {"B tilts the top towards the front", 0, q, 0, {0, 1, 0}, {0, 0, -1}},
        {"B keeps the right side", 0, q, 0, {1, 0, 0}, {1, 0, 0}},
        {"the tilt comes first, then the turn", q, q, 0, {0, 1, 0}, {-1, 0, 0}},
        {"the third angle rolls about z first", 0, 0, q, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases)
        expectNear(cubeWorld(c.a, c.b, c.c).transformDirection(c.normal), c.expected, 1e-8);
}

// ---- projection and visibility -------------------------------------------------------

TEST(CubeProjection, CornersOfTheBackFaceSeenFromTheDefaultCamera)
{
    const CubeScene scene(sceneProperties(0, 0));
    expectNear(scene.eye(), {0, 0, kCameraDistance}, 1e-7);

    // Corner at 1 from the axis, 3 in front of the camera: 1 * cot(30 deg) / 3 of the half size.
    const double n = std::sqrt(3.0) / (kCameraDistance - 1.0);
    struct Case {
        int width, height;
        QPointF topLeft, bottomRight;   // as the picture shows them
    };
    const Case cases[] = {
        {200, 200, {100 * (1 - n), 100 * (1 - n)}, {100 * (1 + n), 100 * (1 + n)}},
        // A wide picture keeps the square square: the vertical field of view rules.
        {200, 100, {100 - 50 * n, 50 * (1 - n)}, {100 + 50 * n, 50 * (1 + n)}},
    };
    for (const Case& c : cases) {
        const auto faces = scene.visibleFaces(Mat4::identity(), c.width, c.height);
        ASSERT_EQ(facesOf(faces), std::vector<CubeFace>{CubeFace::Back});
        const FaceDraw& back = faces[0];
        // Outline 0, 1, 3, 2 of the back strip: (-1,1,1) (-1,-1,1) (1,-1,1) (1,1,1);
        // the camera looks along -z, so world +x is the picture's left.
        const QPointF expected[4] = {{c.bottomRight.x(), c.topLeft.y()},
                                     c.bottomRight,
                                     {c.topLeft.x(), c.bottomRight.y()},
                                     c.topLeft};
        const QPointF tex[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(back.corners[i].x(), expected[i].x(), 1e-4) << c.width << " corner " << i;
            EXPECT_NEAR(back.corners[i].y(), expected[i].y(), 1e-4) << c.width << " corner " << i;
            EXPECT_EQ(back.texCoords[i], tex[i]) << i;
        }
        EXPECT_NEAR(back.depth, kCameraDistance - 1.0, 1e-7);
    }
}

TEST(CubeProjection, FarCornerLandsCloserToTheCentre)
{
    const CubeScene scene(sceneProperties(0, 30));
    const auto faces = scene.visibleFaces(Mat4::identity(), 200, 200);
    ASSERT_EQ(facesOf(faces), (std::vector<CubeFace>{CubeFace::Top, CubeFace::Back}));
    // The top face's far edge (z = -1) is narrower on screen than its near edge (z = +1).
    const FaceDraw& top = faces[0];
    const double farWidth = std::abs(top.corners[3].x() - top.corners[2].x());    // strip 2, 3: z = -1
    const double nearWidth = std::abs(top.corners[1].x() - top.corners[0].x());   // strip 0, 1: z = +1
    EXPECT_LT(farWidth, nearWidth);
}

TEST(CubeVisibility, FacesTurnedTowardsTheCameraFarthestFirst)
{
    const double d = kDegree;
    struct Case {
        const char* what;
        float cameraHor, cameraVer;
        double a, b;
        std::vector<CubeFace> expected;
    };
    const Case cases[] = {
        {"default camera, no turn", 0, 0, 0, 0, {CubeFace::Back}},
        {"turned by A 90", 0, 0, 90 * d, 0, {CubeFace::Left}},
        {"turned by A 30: two faces", 0, 0, 30 * d, 0, {CubeFace::Left, CubeFace::Back}},
        {"tilted by B 90", 0, 0, 0, 90 * d, {CubeFace::Bottom}},
        {"camera from the side", 90, 0, 0, 0, {CubeFace::Left}},
        {"camera straight above", 0, 90, 0, 0, {CubeFace::Top}},
        {"camera raised by 30: the top is farther", 0, 30, 0, 0, {CubeFace::Top, CubeFace::Back}},
        {"three faces", 0, 40, 30 * d, 0, {CubeFace::Left, CubeFace::Top, CubeFace::Back}},
    };
    for (const Case& c : cases) {
        const CubeScene scene(sceneProperties(c.cameraHor, c.cameraVer));
        const auto faces = scene.visibleFaces(cubeWorld(c.a, c.b), 120, 90);
        EXPECT_EQ(facesOf(faces), c.expected) << c.what;
        for (std::size_t i = 1; i < faces.size(); ++i)
            EXPECT_GE(faces[i - 1].depth, faces[i].depth) << c.what;
    }
}

TEST(CubeVisibility, EmptyPictureHasNoFaces)
{
    const CubeScene scene;
    EXPECT_TRUE(scene.visibleFaces(Mat4::identity(), 0, 50).empty());
    EXPECT_TRUE(scene.visibleFaces(Mat4::identity(), 50, 0).empty());
}

TEST(CubeSceneLighting, FaceTowardsTheLightIsBrighterAndIntensityRules)
{
    // The light beside the camera: the face seen head-on is lit straight on.
    View3DProperties p = sceneProperties(0, 0);
    p.LightPosHor = 0.0F;
    p.LightPosVer = 0.0F;
    p.ColCube = 0xFFFFFF;
    p.LightIntensity = 9;
    const auto bright = CubeScene(p).visibleFaces(Mat4::identity(), 100, 100);
    ASSERT_EQ(bright.size(), 1U);
    EXPECT_EQ(toColour(bright[0].colour), 0xFFFFFFU);

    p.LightIntensity = 0;
    const auto dark = CubeScene(p).visibleFaces(Mat4::identity(), 100, 100);
    ASSERT_EQ(dark.size(), 1U);
    // About 2 / (0.8 + 1.1 * 19): less than a tenth of full brightness.
    EXPECT_GT(dark[0].colour.r, 0.05);
    EXPECT_LT(dark[0].colour.r, 0.1);

    // Default light (above, on the camera's side, to its right): of the faces
    // seen with A 45, the top faces the light, the back is turned from it.
    const auto two = CubeScene(sceneProperties(0, 30)).visibleFaces(cubeWorld(45 * kDegree, 0), 100, 100);
    ASSERT_EQ(two.size(), 3U);
    double top = 0, back = 0;
    for (const FaceDraw& f : two) {
        if (f.face == CubeFace::Top)
            top = f.colour.r;
        if (f.face == CubeFace::Back)
            back = f.colour.r;
    }
    EXPECT_GT(top, back);
}
