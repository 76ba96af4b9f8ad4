#include "engine/math/Random.h"

#include <array>

namespace gw {
namespace {

constexpr std::uint32_t kDefaultSeed = 0x47574B53u;
// Knuth's multiplier for spreading one seed across the four state words.
constexpr std::uint32_t kSeedSpread = 1812433253u;
// value() keeps the top 23 bits, the precision a float has below 1.
constexpr std::uint32_t kValueBits = 23;
constexpr float kValueMax = static_cast<float>((1u << kValueBits) - 1u);

using State = std::array<std::uint32_t, 4>;

State seeded(std::uint32_t seed) {
    State s{seed, 0, 0, 0};
    for (std::size_t i = 1; i < s.size(); ++i)
        s[i] = kSeedSpread * s[i - 1] + 1u;
    return s;
}

State& state() {
    static State s = seeded(kDefaultSeed);
    return s;
}

std::uint32_t next() {
    State& s = state();
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

// Uniform in [0, span) by taking the high word of a 32 x 32 bit product, which avoids the
// bias of a plain modulo towards small results.
std::uint32_t below(std::uint32_t span) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(next()) * span) >> 32);
}

} // namespace

void Random::InitState(std::uint32_t seed) {
    state() = seeded(seed);
}

float Random::value() {
    return static_cast<float>(next() >> (32 - kValueBits)) / kValueMax;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    if (min == maxExclusive) return min;
    if (min < maxExclusive) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + below(span));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - maxExclusive);
    return static_cast<int>(static_cast<std::int64_t>(maxExclusive) + 1 + below(span));
}

} // namespace gw
