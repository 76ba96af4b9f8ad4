/*
 * A small colour value usable in constant expressions, with named presets and a blend; channels
 * are stored as given, so values outside 0..1 are kept.
 */
#pragma once
#include "engine/math/Mathf.h"

namespace gw {

// Linear RGBA, each channel nominally 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f}; }
    // The engine's warm yellow rather than pure (1, 1, 0), which reads greenish on screen.
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f}; }
    // Black at zero alpha, so a blend from white darkens as it fades: halfway is (0.5, 0.5, 0.5,
    // 0.5).
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Compares channels exactly, so rounding alone can make a computed colour differ from a
    // preset.
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Lerp(Color from, Color to, float t) {
        // Keeps the blend between its ends: a t of 1.5 acts as 1.
        t = Mathf::Clamp01(t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
};

} // namespace gw
