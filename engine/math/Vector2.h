/*
 * A pair of floats with value semantics for 2D arithmetic, all defined in the header. Lengths
 * share one path: Distance and normalized() go through magnitude(), which takes the root of
 * sqrMagnitude(). The compound operators are likewise written in terms of the plain ones, so a
 * change to + or - carries over to them.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace gw {

// Screen and texture space: x right, y up.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }

    // Exact, like Vector3's: callers that want a tolerance use Distance.
    constexpr bool operator==(const Vector2&) const = default;

    // Avoids the square root, which is enough for comparing lengths or testing against a squared
    // limit.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    Vector2 normalized() const {
        const float length = magnitude();
        // The threshold also keeps a zero length out of the division: (3, 4) has length 5 and
        // gives (0.6, 0.8), while (0, 0) stays zero.
        return length > kNormalizeMin ? *this / length : zero();
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // A t outside 0..1 extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }

  private:
    static constexpr float kNormalizeMin = 1e-5f;
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

} // namespace gw
