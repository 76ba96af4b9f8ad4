/*
 * Produces smooth noise by walking diagonally through a Perlin field, one step per call.
 */
#include "game/rigs/Noise.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace gw {

Noise::Noise(float speed_) : speed(speed_) {
    seed.x = Random::value();
    seed.y = Random::value();
}

float Noise::Step() {
    seed += Vector2::one() * (speed * Time::deltaTime);
    // Stretches 0..1 to -1..1: 0.75 becomes 0.5.
    return 2.0f * Mathf::PerlinNoise(seed.x, seed.y) - 1.0f;
}

} // namespace gw
