/*
 * Reads `lifetime` once, at start, to schedule the removal, so later changes to it do nothing.
 */
#include "game/sidemodes/DestroyByTime.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(DestroyByTime) {
    t.field("lifetime", &DestroyByTime::lifetime);
}

void DestroyByTime::Start() {
    World::Current().Destroy(gameObject(), lifetime);
}

} // namespace gw
