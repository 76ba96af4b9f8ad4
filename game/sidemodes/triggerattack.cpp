/*
 * Shows `fireset` when an object tagged Player enters the trigger and hides it when one leaves;
 * other objects are only logged, since the tag is checked after the log in both handlers.
 */
#include "game/sidemodes/triggerattack.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(triggerattack) {
    t.field("fireset", &triggerattack::fireset);
}

void triggerattack::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    Debug::Log(o->name);
    if (!o->CompareTag("Player")) return;
    SetShown(fireset, true);
    Debug::Log(o->name);
}

void triggerattack::OnTriggerExit(Collider& other) {
    GameObject* o = other.gameObject();
    Debug::Log(o->name);
    if (o->CompareTag("Player")) SetShown(fireset, false);
}

} // namespace gw
