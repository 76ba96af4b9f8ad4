/*
 * Requests one slow-motion phase at start by passing its settings to the shared
 * SlowMotionController.
 */
#include "game/level/ApplyingSlowMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/SlowMotionController.h"

namespace gw {

GW_COMPONENT(ApplyingSlowMotion) {
    t.field("identifier", &ApplyingSlowMotion::identifier)
        .field("delay", &ApplyingSlowMotion::delay)
        .field("desiredFreezeDuration", &ApplyingSlowMotion::desiredFreezeDuration)
        .field("desiredTimeScale", &ApplyingSlowMotion::desiredTimeScale)
        .field("desiredEndTimeScale", &ApplyingSlowMotion::desiredEndTimeScale)
        .field("callback", &ApplyingSlowMotion::callback);
}

void ApplyingSlowMotion::Start() {
    // A scene without a controller gets one here, so the request is never lost.
    SlowMotionController* controller = SlowMotionController::instance.get();
    // The new controller lives on this object, so destroying the object takes the controller with
    // it.
    if (!controller) controller = gameObject()->AddComponent<SlowMotionController>();
    // Duration comes first, then scale, then delay; all are floats here, so a swapped order would
    // go unnoticed by the compiler.
    controller->AddPhase(desiredFreezeDuration, desiredTimeScale, delay);
}

} // namespace gw
