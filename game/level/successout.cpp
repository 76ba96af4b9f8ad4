/*
 * Logs the name of whatever enters the trigger, and logs it a second time when the object is
 * tagged Player.
 */
#include "game/level/successout.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace gw {

GW_COMPONENT(successout) {}

void successout::OnTriggerEnter(Collider& other) {
    const GameObject* entering = other.gameObject();
    Debug::Log(entering->name);
    if (entering->CompareTag("Player")) Debug::Log(entering->name);
}

} // namespace gw
