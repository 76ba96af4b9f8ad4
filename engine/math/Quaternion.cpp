#include "engine/math/Quaternion.h"

#include <cmath>

namespace gw {
namespace {

// Beyond this cosine the two rotations are treated as the same (see Angle).
constexpr float kSameRotationDot = 1.0f - 1e-6f;
// Beyond this cosine slerp's sine weights lose precision, and a normalised lerp is as good.
constexpr float kSlerpLinearDot = 0.9995f;
// Cosine of the pitch below which yaw and roll can no longer be told apart. Float rotations
// built with a pitch of exactly +-90 land below about 5e-7; snapping costs at most about this
// much in the rebuilt rotation.
constexpr float kGimbalCosine = 2e-6f;

float wrapDegrees(float degrees) {
    const float wrapped = Mathf::Repeat(degrees, 360.0f);
    // Repeat can land on 360 itself for inputs a rounding error below 0; and -0 becomes 0.
    return (wrapped >= 360.0f || wrapped == 0.0f) ? 0.0f : wrapped;
}

Quaternion scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion added(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Rotation whose matrix has the given columns (the images of right, up and forward).
Quaternion fromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        return {(up.z - forward.y) * s, (forward.x - right.z) * s, (right.y - up.x) * s, 0.25f / s};
    }
    if (right.x > up.y && right.x > forward.z) {
        const float s = 2.0f * std::sqrt(1.0f + right.x - up.y - forward.z);
        return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    }
    if (up.y > forward.z) {
        const float s = 2.0f * std::sqrt(1.0f + up.y - right.x - forward.z);
        return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    }
    const float s = 2.0f * std::sqrt(1.0f + forward.z - right.x - up.y);
    return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

// With R = Ry * Rx * Rz the matrix gives m12 = -sin x and (m02, m22) = cos x (sin y, cos y).
// Roll is then read from Ry^-1 * R = Rx * Rz, whose first row is (cos z, -sin z, 0): that row is
// well conditioned even near straight up or down, and it absorbs any error in the yaw, so the
// angles always rebuild the rotation they came from.
Vector3 Quaternion::eulerAngles() const {
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    const float m01 = 2.0f * (x * y - w * z);
    const float m02 = 2.0f * (x * z + w * y);
    const float m12 = 2.0f * (y * z - w * x);
    const float m20 = 2.0f * (x * z - w * y);
    const float m21 = 2.0f * (y * z + w * x);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);

    const float cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    const float pitch = std::atan2(-m12, cosPitch);
    if (cosPitch < kGimbalCosine) {
        // Straight up or down: yaw and roll turn about the same axis, so all of it goes to yaw.
        return {wrapDegrees(pitch * Mathf::Rad2Deg), wrapDegrees(std::atan2(-m20, m00) * Mathf::Rad2Deg),
                0.0f};
    }
    const float yaw = std::atan2(m02, m22);
    const float sinYaw = std::sin(yaw);
    const float cosYaw = std::cos(yaw);
    const float roll = std::atan2(sinYaw * m21 - cosYaw * m01, cosYaw * m00 - sinYaw * m20);
    return {wrapDegrees(pitch * Mathf::Rad2Deg), wrapDegrees(yaw * Mathf::Rad2Deg),
            wrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
    return fromBasis(r, Vector3::Cross(f, r), f).normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -kSameRotationDot) {
        // Opposite directions: any axis at right angles to them will do.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + cosine}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return cosine > kSameRotationDot ? 0.0f : std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrLength = Dot(q, q);
    const Quaternion conjugate{-q.x, -q.y, -q.z, q.w};
    return sqrLength > 0.0f ? scaled(conjugate, 1.0f / sqrLength) : conjugate;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = scaled(b, -1.0f);
        cosine = -cosine;
    }
    if (cosine > kSlerpLinearDot) return added(scaled(a, 1.0f - t), scaled(b, t)).normalized();
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return added(scaled(a, wa), scaled(b, wb)).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = scaled(b, -1.0f);
    return added(scaled(a, 1.0f - t), scaled(b, t)).normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-20f) return identity();
    return scaled(*this, 1.0f / length);
}

} // namespace gw
