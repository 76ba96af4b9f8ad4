#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

// Which colliders a ray, sweep or overlap query may report.
struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    const Rigidbody* ignore = nullptr;

    bool Accepts(const Collider& c) const {
        if (c.isTrigger && !hitTriggers) return false;
        if (ignore && c.attachedRigidbody() == ignore) return false;
        const int layer = c.gameObject()->layer;
        return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
    }
};

} // namespace gw
