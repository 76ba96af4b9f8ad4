#pragma once
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

// A 4 x 4 matrix in column-major order, as OpenGL takes it: m[c * 4 + r] is row r of column c.
// Points are columns, so A * B applies B first. The world is left-handed with +z forward, and so
// is view space: the camera looks along +z.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vector3 t);
    static Mat4 Rotation(Quaternion q);
    static Mat4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // Vertical field of view in degrees; maps view z in [nearZ, farZ] onto clip depth -1..1.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    // Maps the box [-halfX, halfX] x [-halfY, halfY] x [nearZ, farZ] of view space onto clip space.
    static Mat4 Orthographic(float halfX, float halfY, float nearZ, float farZ);
    // The view of a camera at `eye` with rotation `q`: world to view space.
    static Mat4 View(Vector3 eye, Quaternion q);

    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    // x, y, z and w of the product with (p, 1).
    std::array<float, 4> Project(Vector3 p) const;
    // The inverse transpose of the upper 3 x 3, row by row, for turning normals; a singular
    // matrix (a zero scale) gives zeros, which the shader's normalisation keeps harmless.
    std::array<float, 9> NormalMatrix() const;
    Mat4 Inverse() const;
};

} // namespace gw
