#include "engine/math/Mathf.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace gw {
namespace {

// Float-to-int that saturates instead of invoking undefined behaviour on huge values or NaN
// (NaN maps to the lowest int, as the hardware conversion does).
int saturatingToInt(float f) {
    constexpr float kIntUpperBound = 2147483648.0f;
    if (f >= kIntUpperBound) return std::numeric_limits<int>::max();
    if (!(f >= -kIntUpperBound)) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// The noise lattice's permutation, shuffled once from a fixed seed so every run sees the same
// field. It has its own generator so noise never disturbs the game's Random sequence.
using Permutation = std::array<std::uint8_t, 512>;

Permutation makePermutation() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        std::swap(table[i], table[j]);
    }
    Permutation doubled{};
    for (int i = 0; i < 512; ++i)
        doubled[i] = table[i & 255];
    return doubled;
}

const Permutation& permutation() {
    static const Permutation p = makePermutation();
    return p;
}

int latticeIndex(float cell) {
    return static_cast<int>(std::fmod(cell, 256.0f)) & 255;
}

float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Eight gradients: the four diagonals and the four axes. With the diagonals' length of sqrt 2
// the raw noise stays within -1..1.
float gradient(int hash, float dx, float dy) {
    switch (hash & 7) {
    case 0:
        return dx + dy;
    case 1:
        return -dx + dy;
    case 2:
        return dx - dy;
    case 3:
        return -dx - dy;
    case 4:
        return dx;
    case 5:
        return -dx;
    case 6:
        return dy;
    default:
        return -dy;
    }
}

} // namespace

float Mathf::Sqrt(float f) {
    return std::sqrt(f);
}
float Mathf::Sin(float radians) {
    return std::sin(radians);
}
float Mathf::Cos(float radians) {
    return std::cos(radians);
}
float Mathf::Floor(float f) {
    return std::floor(f);
}
int Mathf::FloorToInt(float f) {
    return saturatingToInt(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return saturatingToInt(std::ceil(f));
}

float Mathf::Round(float f) {
    const float lower = std::floor(f);
    const float fraction = f - lower;
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::RoundToInt(float f) {
    return saturatingToInt(Round(f));
}

float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    const float folded = Repeat(t, length * 2.0f);
    return length - Abs(folded - length);
}

float Mathf::DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// The spring is solved with the usual polynomial approximation of exp(-omega * dt), which is
// stable for any frame time; the final check stops it from overshooting the target.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = clampedTarget + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::PerlinNoise(float x, float y) {
    const Permutation& p = permutation();
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    const int xi = latticeIndex(cellX);
    const int yi = latticeIndex(cellY);
    const float dx = x - cellX;
    const float dy = y - cellY;

    const int a = p[xi] + yi;
    const int b = p[xi + 1] + yi;
    const float u = fade(dx);
    const float v = fade(dy);
    const float bottom = LerpUnclamped(gradient(p[a], dx, dy), gradient(p[b], dx - 1.0f, dy), u);
    const float top =
        LerpUnclamped(gradient(p[a + 1], dx, dy - 1.0f), gradient(p[b + 1], dx - 1.0f, dy - 1.0f), u);
    return (LerpUnclamped(bottom, top, v) + 1.0f) * 0.5f;
}

} // namespace gw
