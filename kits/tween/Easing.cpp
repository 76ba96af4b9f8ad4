/*
 * Maps a share of time to a share of progress with one formula per curve. The Out curves mirror
 * the In curves by working on u, the time still to go.
 */
#include "kits/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace gw {

float Easing::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - u * u;
    case Ease::InOutQuad:
        // Both halves meet in the middle: at t = 0.5 each formula gives 0.5.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InSine:
        return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * Mathf::PI));
    }
    // Reached only by a value that is not a named Ease.
    return t;
}

} // namespace gw
