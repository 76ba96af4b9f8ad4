#pragma once
#include <cstdint>

namespace gw {

// The engine's clock, sampled once per frame by the world. Game code reads it and may write
// `timeScale`; everything else is the world's to set.
struct Time {
    static inline float deltaTime = 0.0f; // scaled, from a frame clamped to maximumDeltaTime
    static inline float unscaledDeltaTime = 0.0f;
    static inline float time = 0.0f; // scaled seconds since start
    static inline float unscaledTime = 0.0f;
    static inline double timeAsDouble = 0.0;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline std::int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = 0.0f;
        timeAsDouble = unscaledTimeAsDouble = 0.0;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

// Waits compare against clocks summed from 1/fps steps, so a wait of exactly n frames must not
// miss its frame by a rounding error.
inline constexpr double kTimeEpsilon = 1e-6;

} // namespace gw
