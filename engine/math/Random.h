#pragma once
#include <cstdint>

namespace gw {

// The game's one random sequence (xorshift128). It starts from a fixed seed, so a headless run
// with the same inputs draws the same numbers every time; InitState restarts it.
class Random {
  public:
    Random() = delete;

    static void InitState(std::uint32_t seed);

    // 0..1, both ends included.
    static float value();
    // min..max, both ends included (min > max is fine: the range is walked backwards).
    static float Range(float min, float max);
    // min up to but not including maxExclusive; min itself when the range is empty. With
    // maxExclusive < min the result lies in (maxExclusive, min].
    static int Range(int min, int maxExclusive);
};

} // namespace gw
