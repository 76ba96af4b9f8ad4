#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/ShapeKey.h"

class btCollisionObject;
class btCollisionShape;

namespace gw {

class PhysicsWorld;
class Rigidbody;

// Base of every collider. While enabled on an active object it lives in the current world's
// PhysicsWorld: as a solid part of the nearest enabled Rigidbody above it (one compound body per
// Rigidbody), or else as an object of its own that follows its Transform each step. Triggers
// always get an object of their own, even under a Rigidbody, so they never push anything.
//
// Bullet's user pointer leads back here: a collider's own btCollisionObject carries it directly;
// a rigidbody's body carries the Rigidbody, and each child shape of its compound carries its
// Collider (FromBullet resolves both).
class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

    bool isTrigger = false;

    // The Rigidbody this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider; empty (zero size at the object) while not simulated.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // The Bullet object this collider is part of (its own, or its rigidbody's body); null while
    // it is not in a physics world.
    btCollisionObject* collisionObject() const;
    const btCollisionShape* collisionShape() const { return state_.shape.shape.get(); }
    // From a Bullet object (and, for a compound body, the child index a contact or ray reports;
    // -1 when unknown) back to the collider.
    static Collider* FromBullet(const btCollisionObject* object, int childIndex);

  protected:
    // Builds the shape for the given world scale (see shapeScale).
    virtual ColliderShape CreateShape(Vector3 scale) const = 0;
    virtual ShapeKey shapeKey() const = 0;
    // Where the shape's origin sits, in the object's local space (scaled with the object).
    virtual Vector3 localCenter() const = 0;
    // The pose of the shape's origin in the world; by default the object's pose moved by
    // localCenter. Terrain colliders keep the world's axes whatever their object's rotation.
    virtual void WorldPose(Vector3& position, Quaternion& rotation) const;
    // The scale the shape is built for: the object's world scale, by default.
    virtual Vector3 shapeScale() const;
    // Asks for the world-space area whose surface changed since the last call (a terrain
    // written by code), so bodies resting there are woken; false when nothing changed.
    virtual bool TakeChangedArea(Bounds& area);

  private:
    friend class PhysicsWorld;
    ColliderState state_;
};

} // namespace gw
