#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeKey.h"

class btCollisionObject;

namespace gw {

class PhysicsWorld;
class Rigidbody;

// The physics world's bookkeeping for one collider. Copying a collider (Instantiate) copies its
// settings, never its place in a Bullet world, so a copy starts detached.
struct ColliderState {
    ColliderState();
    ColliderState(const ColliderState&);
    ColliderState& operator=(const ColliderState&) = delete;
    ~ColliderState();

    PhysicsWorld* world = nullptr;
    std::uint64_t id = 0;    // registration order; sorts contact pairs deterministically
    Ref<Rigidbody> attached; // the rigidbody it moves with, if any
    int childIndex = -1;     // its index in that rigidbody's compound; -1 when not a part
    ColliderShape shape;
    ShapeKey key;
    Vector3 scale = Vector3::one();
    std::unique_ptr<btCollisionObject> object; // own object: static colliders and triggers
    int layer = 0;
    bool trigger = false;
    Vector3 lastPosition; // the pose last given to its own object
    Quaternion lastRotation;
    // The Transform clock when its pose (own object) or part pose (compound child) was last
    // taken, and the shape's local centre then: unchanged, the pose is not looked at again.
    std::uint64_t poseTick = 0;
    Vector3 center;
};

} // namespace gw
