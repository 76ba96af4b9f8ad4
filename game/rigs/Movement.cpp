/*
 * Moves an object at constant velocity along its own axes, whatever the frame rate.
 */
#include "game/rigs/Movement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(Movement) {
    t.field("nMovement", &Movement::nMovement);
}

void Movement::Start() {
    // Assigned here, so a value loaded into the field earlier does not last.
    nMovement = {3.0f, 3.0f, 3.0f};
}

void Movement::Update() {
    transform()->Translate(nMovement * Time::deltaTime, Space::Self);
}

} // namespace gw
