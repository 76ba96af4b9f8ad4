/*
 * Builds, multiplies and inverts the 4 x 4 matrices that place, view and project points. Points
 * are column vectors with the translation in column 3, so in a product the right-hand matrix acts
 * first. The builders that set only some cells rely on a default Mat4 being the identity. Project
 * gives the raw four coordinates, and MultiplyPoint builds on it by dividing by w.
 */
#include "engine/render/Mat4.h"

#include <cmath>

namespace gw {

Mat4 Mat4::Translation(Vector3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Rotation(Quaternion q) {
    // The columns are the rotated unit axes, which keeps this in step with Quaternion * Vector3.
    const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    Mat4 r;
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    return r;
}

// Scaling the rotation's columns equals rotation times scale, so a point is scaled, then turned,
// then moved. With s = (2, 1, 1), the point (1, 0, 0) lands at twice the rotated right axis, plus
// t.
Mat4 Mat4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Mat4 r = Rotation(q);
    const float scale[3] = {s.x, s.y, s.z};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.at(row, c) *= scale[c];
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// The view looks along +z, and depth runs from -1 at nearZ to 1 at farZ. With planes at 1 and 3
// the depth row is 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. nearZ and farZ must
// differ, and aspect must not be 0.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Mat4 r;
    // The identity's 1 in the last cell would otherwise be added to w.
    r.m.fill(0.0f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    // This copies view-space z into w, so the later divide shrinks things with distance.
    r.at(3, 2) = 1.0f;
    return r;
}

// Maps the box to -1..1 on each axis, with nearZ at -1 and farZ at 1; with halfX 50, x = 25
// becomes 0.5. The last row stays the identity's, so w is 1 and size does not change with
// distance.
Mat4 Mat4::Orthographic(float halfX, float halfY, float nearZ, float farZ) {
    Mat4 r;
    r.at(0, 0) = 1.0f / halfX;
    r.at(1, 1) = 1.0f / halfY;
    r.at(2, 2) = 2.0f / (farZ - nearZ);
    r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

// Undoes the camera's placement: the eye moves to the origin first, then the turn is reversed. An
// unturned eye at (0, 0, -10) sees the world origin at z = 10.
Mat4 Mat4::View(Vector3 eye, Quaternion q) {
    return Rotation(Quaternion::Inverse(q)) * Translation(-eye);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            // Summing into a separate result leaves both operands intact, so a matrix may be
            // multiplied by itself.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += at(row, k) * o.at(k, c);
            r.at(row, c) = sum;
        }
    return r;
}

Vector3 Mat4::MultiplyPoint(Vector3 p) const {
    const auto v = Project(p);
    // A w of 0 has no finite point, so the coordinates are returned undivided.
    const float w = v[3] != 0.0f ? v[3] : 1.0f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

std::array<float, 4> Mat4::Project(Vector3 p) const {
    std::array<float, 4> v{};
    for (int row = 0; row < 4; ++row)
        v[static_cast<size_t>(row)] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    return v;
}

// Works on the upper-left 3 x 3 and returns it row by row, the order GpuMesh::Instance::Of reads.
// A scale of (2, 1, 1) has determinant 2 and gives a diagonal of 0.5, 1, 1.
std::array<float, 9> Mat4::NormalMatrix() const {
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A flattened matrix, such as one with a zero scale, gives all zeros instead of a division by
    // almost nothing.
    if (std::fabs(det) < 1e-12f) return {};
    const float s = 1.0f / det;
    // The inverse transpose is the cofactor matrix over the determinant.
    return {A * s,
            B * s,
            C * s,
            -(b * i - c * h) * s,
            (a * i - c * g) * s,
            -(a * h - b * g) * s,
            (b * f - c * e) * s,
            -(a * f - c * d) * s,
            (a * e - b * d) * s};
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion; the matrices here are views and projections, never singular.
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along a[0] to a[3], reusing four cofactors already in `inv`; the rest of the work is
    // one common scale.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A determinant of exactly 0 yields the zero matrix, not infinities.
    const float s = det != 0.0f ? 1.0f / det : 0.0f;
    for (size_t k = 0; k < 16; ++k)
        r.m[k] = inv[k] * s;
    return r;
}

} // namespace gw
