/*
 * Keeps the clock the tweens share: Restart zeroes it and applies `from`, then each Update adds
 * the frame's time and hands the derived tween's Apply the value for that moment, until the tween
 * has finished.
 */
#include "kits/uitween/TweenRunner.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(TweenRunner) {
    t.field("from", &TweenRunner::from)
        .field("to", &TweenRunner::to)
        .field("duration", &TweenRunner::duration)
        .field("delay", &TweenRunner::delay)
        .field("ease", &TweenRunner::ease)
        .field("ignoreTimeScale", &TweenRunner::ignoreTimeScale)
        .op("Restart", &TweenRunner::Restart);
}

void TweenRunner::OnEnable() {
    Restart();
}

void TweenRunner::Restart() {
    elapsed_ = 0.0f;
    finished_ = false;
    Apply(from);
}

Vector3 TweenRunner::ValueAt(float elapsed) const {
    // With delay 1 and duration 2, elapsed 0.5 gives -0.25, which is clamped to hold `from`.
    const float share = duration > 0.0f ? (elapsed - delay) / duration : 1.0f;
    return Vector3::LerpUnclamped(from, to, TweenCurve::Evaluate(ease, Mathf::Clamp01(share)));
}

void TweenRunner::Update() {
    if (finished_) return;
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    finished_ = elapsed_ >= delay + duration;
    // The last call passes `to` itself, so a long frame can't overshoot it.
    Apply(finished_ ? to : ValueAt(elapsed_));
}

} // namespace gw
