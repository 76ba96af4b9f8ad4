/*
 * Logs whatever enters the trigger, then deactivates an object tagged Asteroid before handing it
 * to the world for destruction; other tags stop after the first log.
 */
#include "game/sidemodes/safezone.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace gw {

GW_COMPONENT(safezone) {}

void safezone::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    Debug::Log(o->name);
    if (!o->CompareTag("Asteroid")) return;
    o->SetActive(false);
    World::Current().Destroy(o);
    Debug::Log(o->name);
    Debug::Log(o->name);
}

} // namespace gw
