/*
 * Enters a collider into the current PhysicsWorld when it is enabled, takes it out when it is
 * disabled, and leads between colliders and Bullet objects both ways. PhysicsWorld fills state_,
 * and the methods here read it to find the object, the bounds and the body. A null state_.world
 * means the collider is in no physics world.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

GW_COMPONENT(Collider) {
    t.field("isTrigger", &Collider::isTrigger);
}

Collider::~Collider() {
    // Forget sends no exit callbacks, unlike Remove in OnDisable, since the derived collider is
    // already gone by now.
    if (state_.world) state_.world->Forget(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Add(*this);
}

void Collider::OnDisable() {
    if (state_.world) state_.world->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return state_.attached.get();
}

btCollisionObject* Collider::collisionObject() const {
    // A trigger under a Rigidbody has both an attached body and its own object, and its own object
    // counts.
    if (state_.object) return state_.object.get();
    if (state_.childIndex >= 0)
        if (Rigidbody* rb = state_.attached.get()) return rb->body();
    return nullptr;
}

Bounds Collider::bounds() const {
    const btCollisionShape* shape = state_.shape.shape.get();
    const btCollisionObject* object = collisionObject();
    if (!shape || !object) return {transform()->position(), Vector3::zero()};
    btTransform pose = object->getWorldTransform();
    // A part stands at its body's pose times its child transform in the compound.
    if (!state_.object) {
        const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
        pose = pose * compound->getChildTransform(state_.childIndex);
    }
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    return {ToEngine((lo + hi) * 0.5f), ToEngine(hi - lo)};
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    rotation = t->rotation();
    // The centre is scaled, then rotated: at (5, 0, 0), unrotated with scale 2, centre (0, 1, 0)
    // lands at (5, 2, 0).
    position = t->position() + rotation * Vector3::Scale(localCenter(), t->lossyScale());
}

Vector3 Collider::shapeScale() const {
    const Vector3 s = transform()->lossyScale();
    // Mirrored objects have negative scales, while shapes are built from sizes.
    return {Mathf::Abs(s.x), Mathf::Abs(s.y), Mathf::Abs(s.z)};
}

bool Collider::TakeChangedArea(Bounds&) {
    return false;
}

Collider* Collider::FromBullet(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == BulletTags::kCollider)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != BulletTags::kRigidbody) return nullptr;
    const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
    const auto& parts = rb->state_.parts;
    if (parts.empty()) return nullptr;
    // Contacts and hits on a body name the compound child; anything else means its first part.
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size())
        return parts[static_cast<size_t>(childIndex)];
    return parts.front();
}

} // namespace gw
