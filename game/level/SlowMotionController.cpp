/*
 * Runs queued time-scale changes from the front, with clock_ timing first an entry's delay and
 * then, zeroed by Begin, its duration until End pops it.
 */
#include "game/level/SlowMotionController.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(SlowMotionController) {}

void SlowMotionController::Awake() {
    instance = this;
}

void SlowMotionController::AddPhase(float freezeDuration, float timeScale, float delay) {
    phases_.push_back({freezeDuration, timeScale, delay});
}

void SlowMotionController::Update() {
    if (phases_.empty()) return;
    clock_ += Time::unscaledDeltaTime;
    const Phase phase = phases_.front();
    if (!slowed_ && clock_ >= phase.delay) Begin(phase);
    // Tested after Begin in the same frame, so a phase of zero duration starts and ends within one
    // Update.
    if (slowed_ && clock_ >= phase.duration) End(phase);
}

void SlowMotionController::Begin(const Phase& phase) {
    restoreTo_ = Time::timeScale;
    Time::timeScale = phase.scale;
    slowed_ = true;
    clock_ = 0.0f;
}

void SlowMotionController::End(const Phase& phase) {
    if (Time::timeScale == phase.scale) Time::timeScale = restoreTo_;
    slowed_ = false;
    clock_ = 0.0f;
    phases_.pop_front();
}

} // namespace gw
