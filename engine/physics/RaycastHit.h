#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace gw {

class Rigidbody;
class Transform;

// What a ray or sphere cast struck. The collider reference reads as null once its object is
// destroyed, so a hit kept in a field never dangles.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;

    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

} // namespace gw
