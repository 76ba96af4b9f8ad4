#pragma once
#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace gw {

// Lets Bullet build a broadphase pair only when the engine's rules allow the two to touch, so
// ignored layers and static-on-static pairs never reach the narrowphase.
class BroadphasePairFilter : public btOverlapFilterCallback {
  public:
    explicit BroadphasePairFilter(const PhysicsWorld& world) : world_(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        return a && b && world_.ShouldPair(*a, *b);
    }

  private:
    const PhysicsWorld& world_;
};

} // namespace gw
