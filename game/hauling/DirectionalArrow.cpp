/*
 * Turns an arrow each frame toward one target shared by all arrows, so a single UpdateTarget call
 * redirects every one of them.
 */
#include "game/hauling/DirectionalArrow.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(DirectionalArrow) {}

void DirectionalArrow::Start() {
    instance = this;
}

void DirectionalArrow::Update() {
    const Transform* goal = target.get();
    if (!goal) return;
    Transform* self = transform();
    const Vector3 at = goal->position();
    // Aiming at the arrow's own height keeps it level, however high or low the target lies.
    self->LookAt(Vector3(at.x, self->position().y, at.z));
}

void DirectionalArrow::UpdateTarget(Transform* _target) {
    const Transform* old = target.get();
    Debug::Log("Now Targtet" + (old ? old->gameObject()->name : std::string()));
    target = _target;
    gameObject()->SetActive(true);
}

} // namespace gw
