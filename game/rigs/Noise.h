#pragma once
#include "engine/math/Vector2.h"

namespace gw {

// A smooth random signal in -1..1 that drifts at `speed` per second, from a random place in the
// noise field.
class Noise {
  public:
    Noise() = default;
    // A source at a random place in the field.
    explicit Noise(float speed);

    Vector2 seed;
    float speed = 1.0f;

    // Moves on by one frame and returns the value there.
    float Step();
};

} // namespace gw
