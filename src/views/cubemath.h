#pragma once
// The little linear algebra the 3D cube needs. The conventions are those of the
// fixed-function pipeline the scene was designed for: a left-handed world
// (x right, y up, z into the screen) and row vectors, so a point is transformed
// as v' = v · M and M1 · M2 applies M1 first.

#include <array>

namespace zl604::cube {

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

[[nodiscard]] double dot(Vec3 a, Vec3 b);
[[nodiscard]] Vec3 cross(Vec3 a, Vec3 b);
[[nodiscard]] double length(Vec3 v);
// The zero vector stays zero (nothing sensible to point at).
[[nodiscard]] Vec3 normalized(Vec3 v);

// A point after the projection, before the division by w.
struct Vec4 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};

struct Mat4 {
    std::array<std::array<double, 4>, 4> m{};   // m[row][column]

    [[nodiscard]] static Mat4 identity();

    // v · M with w = 1 (a position).
    [[nodiscard]] Vec4 transformPoint(Vec3 v) const;
    // v · M without the translation row (a direction or a normal; the cube's
    // world transforms are pure rotations, so normals need no inverse-transpose).
    [[nodiscard]] Vec3 transformDirection(Vec3 v) const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

// Rotations by an angle in radians, positive turning clockwise when looking
// along the axis towards the origin (left-handed).
[[nodiscard]] Mat4 rotationX(double radians);
[[nodiscard]] Mat4 rotationY(double radians);
[[nodiscard]] Mat4 rotationZ(double radians);

// View transform looking from eye at target; the camera looks along +z of view
// space, x to its right and y up.
[[nodiscard]] Mat4 lookAtLH(Vec3 eye, Vec3 target, Vec3 up);

// Perspective projection with the vertical field of view fovY (radians); the
// horizontal extent follows the aspect width / height so the cube keeps its
// proportions in any picture. Depth maps near..far to 0..1, w is the view z.
[[nodiscard]] Mat4 perspectiveFovLH(double fovY, double aspectWidthByHeight, double nearPlane, double farPlane);

} // namespace zl604::cube
