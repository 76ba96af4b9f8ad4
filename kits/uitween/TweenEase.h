#pragma once

namespace gw {

// The UI tweens' curves: how far along (possibly past the end, for the springy ones) a tween is
// when a share t (0..1) of its time has passed.
enum class TweenEase { Linear = 0, OutQuad = 1, OutBack = 2, OutElastic = 3 };

struct TweenCurve {
    static float Evaluate(TweenEase ease, float t);
};

} // namespace gw
