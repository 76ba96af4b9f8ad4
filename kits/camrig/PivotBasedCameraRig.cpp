#include "kits/camrig/PivotBasedCameraRig.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(PivotBasedCameraRig) {
    t.field("target", &PivotBasedCameraRig::target)
        .field("autoTargetPlayer", &PivotBasedCameraRig::autoTargetPlayer)
        .field("updateType", &PivotBasedCameraRig::updateType)
        .op("ManualUpdate", &PivotBasedCameraRig::ManualUpdate)
        .op("FindAndTargetPlayer", &PivotBasedCameraRig::FindAndTargetPlayer);
}

void PivotBasedCameraRig::Awake() {
    // A rig built without a camera still follows; it just has nothing to tilt.
    Camera* camera = gameObject()->GetComponentInChildren<Camera>(true);
    cam_ = camera ? camera->transform() : nullptr;
    pivot_ = camera ? camera->transform()->parent() : nullptr;
}

void PivotBasedCameraRig::FixedUpdate() {
    Step(UpdateType::FixedUpdate);
}
void PivotBasedCameraRig::LateUpdate() {
    Step(UpdateType::LateUpdate);
}
void PivotBasedCameraRig::ManualUpdate() {
    Step(UpdateType::ManualUpdate);
}

void PivotBasedCameraRig::Step(UpdateType due) {
    // "Inactive" is the target's own flag: a machine hidden with its whole parent keeps its rig.
    Transform* current = target.get();
    if (autoTargetPlayer && (!current || !current->gameObject()->activeSelf())) FindAndTargetPlayer();
    if (updateType == due) FollowTarget(Time::deltaTime);
}

void PivotBasedCameraRig::FindAndTargetPlayer() {
    World* world = World::CurrentOrNull();
    if (!world) return;
    if (GameObject* player = world->FindWithTag("Player")) SetTarget(player->transform());
}

} // namespace gw
