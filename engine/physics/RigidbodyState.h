#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCompoundShape;
class btRigidBody;

namespace gw {

class Collider;
class PhysicsWorld;

// The physics world's bookkeeping for one Rigidbody: its Bullet body, the compound shape made of
// its solid colliders, and the settings last handed to Bullet (so a changed field is noticed
// before the next step). A copied Rigidbody starts detached.
struct RigidbodyState {
    RigidbodyState();
    RigidbodyState(const RigidbodyState&);
    RigidbodyState& operator=(const RigidbodyState&) = delete;
    ~RigidbodyState();

    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> parts; // compound child i is parts[i]
    bool partsChanged = false;
    // As last applied to Bullet.
    float mass = 0.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    int constraints = -1;
    int layer = 0;
    // The pose last written to (or read from) the Transform; a different one means code moved it.
    Vector3 lastPosition;
    Quaternion lastRotation;
    std::uint64_t poseTick = 0; // the Transform clock then: unchanged since, it was not moved
    bool hasMovePosition = false;
    Vector3 movePosition;
    bool hasMoveRotation = false;
    Quaternion moveRotation;
    Vector3 velocityBeforeStep;
    // Whether the body touches still ground, and anything else, this step; where it has stayed
    // (within a little) since stillFor seconds ago.
    bool onStill = false;
    bool onMoving = false;
    Vector3 stillPosition;
    Quaternion stillRotation;
    float stillFor = 0.0f;
};

} // namespace gw
