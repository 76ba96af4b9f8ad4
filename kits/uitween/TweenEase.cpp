/*
 * Turns the share of a tween's time that has passed into the share of the way covered, clamping
 * only the input.
 */
#include "kits/uitween/TweenEase.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace gw {

float TweenCurve::Evaluate(TweenEase ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
    case TweenEase::Linear:
        return t;
    case TweenEase::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case TweenEase::OutBack: {
        constexpr float overshoot = 1.70158f;
        const float u = t - 1.0f;
        // At t = 0.5 this gives about 1.09.
        return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
    }
    case TweenEase::OutElastic: {
        // At t = 1 the formula below gives about 1.0005, so both ends are returned exactly.
        if (t == 0.0f || t == 1.0f) return t;
        constexpr float period = 2.0f * Mathf::PI / 3.0f;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * period) + 1.0f;
    }
    }
    return t;
}

} // namespace gw
