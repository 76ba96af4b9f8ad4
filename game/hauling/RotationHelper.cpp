/*
 * Spins a car's wheels and switches the car to its wrecked state on demand: Start sets the intact
 * look, and WayPointSystem::Crash calls Oncollid for the change.
 */
#include "game/hauling/RotationHelper.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/Shown.h"
#include "kits/tween/PathMover.h"

namespace gw {

GW_COMPONENT(RotationHelper) {
    using R = RotationHelper;
    t.field("multiplier", &R::multiplier)
        .field("tire", &R::tire)
        .field("fire", &R::fire)
        .field("CarMaterial", &R::CarMaterial)
        .field("CarColor", &R::CarColor)
        .field("DistroyColor", &R::DistroyColor)
        .op("Oncollid", &R::Oncollid);
}

namespace {
constexpr float kDegreesPerStep = 10.0f;
}

void RotationHelper::Start() {
    SetShown(fire, false);
    // As with the machine's own materials, paint scorched in an earlier run could otherwise still
    // show.
    if (MeshRenderer* paint = CarMaterial.get()) paint->color = CarColor;
}

void RotationHelper::FixedUpdate() {
    // A list of any length but four turns no wheel at all.
    if (tire.size() != kWheels) return;
    // With a multiplier of 1 the wheels turn 10 degrees per second, so a deltaTime of 0.02 gives
    // 0.2 degrees.
    const float degrees = Time::deltaTime * multiplier * kDegreesPerStep;
    for (const Ref<GameObject>& wheel : tire)
        if (wheel) wheel->transform()->Rotate(Vector3(degrees, 0.0f, 0.0f), Space::Self);
}

void RotationHelper::Oncollid() {
    if (auto* path = GetComponent<PathMover>()) path->Pause();
    SetShown(fire, true);
    if (MeshRenderer* paint = CarMaterial.get()) paint->color = DistroyColor;
}

} // namespace gw
