/*
 * Turns contacts with objects tagged Bucket into the static flag GlobalScripts::RequiredAngleFill,
 * which every instance of this component shares.
 */
#include "game/earthmoving/settrigger.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

void settrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Bucket")) return;
    Debug::Log("Enter Filling angle");
    GlobalScripts::RequiredAngleFill = true;
}

void settrigger::OnTriggerExit(Collider& other) {
    // Without this test, something else leaving the volume would clear the flag with the bucket
    // still inside.
    if (!other.gameObject()->CompareTag("Bucket")) return;
    Debug::Log("Exit Filling angle");
    GlobalScripts::RequiredAngleFill = false;
}

GW_COMPONENT(settrigger) {}

} // namespace gw
