#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactPoint.h"

namespace gw {

class GameObject;
class Rigidbody;
class Transform;

// Handed to OnCollisionEnter: the other collider, how fast the two met (this body's velocity
// minus the other's, both taken before the step resolved the impact) and where they touch.
struct Collision {
    Ref<Collider> collider;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

} // namespace gw
