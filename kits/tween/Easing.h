#pragma once

namespace gw {

// The shape of a move over time: how far along (0..1) a move is when a given share of its time
// (0..1) has passed.
enum class Ease {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InSine = 7,
    OutSine = 8,
    InOutSine = 9
};

struct Easing {
    // Progress for time share `t`; t is clamped to 0..1, and every curve runs from 0 to 1.
    static float Evaluate(Ease ease, float t);
};

} // namespace gw
