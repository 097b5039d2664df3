/*
 * Vector and 4x4 matrix helpers in the row-vector convention: a vector is multiplied from the
 * left. The rotation, view and projection builders lay out their matrices so that products chain
 * from left to right in the order they are applied.
 */
#include "views/cubemath.h"

#include <cmath>

namespace zl604::cube {

double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(Vec3 v) { return std::sqrt(dot(v, v)); }

Vec3 normalized(Vec3 v)
{
    const double len = length(v);
    return len > 0.0 ? v * (1.0 / len) : Vec3{};
}

Mat4 Mat4::identity()
{
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0;
    return r;
}

Vec4 Mat4::transformPoint(Vec3 v) const
{
    // Setting w to 1 lets row 3 of the matrix add its translation.
    const double in[4] = {v.x, v.y, v.z, 1.0};
    double out[4] = {};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            out[col] += in[row] * m[row][col];
    return {out[0], out[1], out[2], out[3]};
}

Vec3 Mat4::transformDirection(Vec3 v) const
{
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

// This is a plain row-by-column product. With row vectors, (v · a) · b equals v · (a · b), so a is
// applied first.
Mat4 operator*(const Mat4& a, const Mat4& b)
{
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            for (int k = 0; k < 4; ++k)
                r.m[row][col] += a.m[row][k] * b.m[k][col];
    return r;
}

Mat4 rotationX(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Mat4 r = Mat4::identity();
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Mat4 rotationY(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Mat4 r = Mat4::identity();
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Mat4 rotationZ(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Mat4 r = Mat4::identity();
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

// The camera's axes go into the columns, so v · M gives a point's coordinates along each axis, and
// row 3 moves the eye to the origin. If up is parallel to the view direction, the x axis
// normalises to zero and the matrix degenerates.
Mat4 lookAtLH(Vec3 eye, Vec3 target, Vec3 up)
{
    const Vec3 zAxis = normalized(target - eye);
    const Vec3 xAxis = normalized(cross(up, zAxis));
    const Vec3 yAxis = cross(zAxis, xAxis);
    Mat4 r = Mat4::identity();
    const Vec3 axes[3] = {xAxis, yAxis, zAxis};
    for (int col = 0; col < 3; ++col) {
        r.m[0][col] = axes[col].x;
        r.m[1][col] = axes[col].y;
        r.m[2][col] = axes[col].z;
        r.m[3][col] = -dot(axes[col], eye);
    }
    return r;
}

// yScale is the cotangent of half the angle. With near 1 and far 10, q is 10/9. View z 1 gives z'
// = q - q = 0 at w 1, and view z 10 gives 9q = 10 at w 10, so depths 0 and 1.
Mat4 perspectiveFovLH(double fovY, double aspectWidthByHeight, double nearPlane, double farPlane)
{
    const double yScale = std::cos(fovY / 2.0) / std::sin(fovY / 2.0);
    const double q = farPlane / (farPlane - nearPlane);
    Mat4 r;
    r.m[0][0] = yScale / aspectWidthByHeight;
    r.m[1][1] = yScale;
    r.m[2][2] = q;
    r.m[2][3] = 1.0;
    r.m[3][2] = -q * nearPlane;
    return r;
}

} // namespace zl604::cube
