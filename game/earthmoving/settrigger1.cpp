/*
 * Writes a log line when an object tagged Bucket enters the volume or one tagged Terrain leaves
 * it, and sets no flag or field in either case.
 */
#include "game/earthmoving/settrigger1.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace gw {

void settrigger1::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("Bucket")) Debug::Log("Enter Empty angle");
}

void settrigger1::OnTriggerExit(Collider& other) {
    if (other.gameObject()->CompareTag("Terrain"))
        Debug::Log("Exit Empty anglesssssssssssssssssssssssssssssssss");
}

GW_COMPONENT(settrigger1) {}

} // namespace gw
