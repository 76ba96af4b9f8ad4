#pragma once
#include <btBulletCollisionCommon.h>

#include "engine/physics/QueryFilter.h"

namespace gw {

class Collider;

// Keeps the closest ray hit on a collider the filter accepts. Compound bodies report which child
// was hit, so a body's colliders are filtered one by one.
class RayHitCollector : public btCollisionWorld::RayResultCallback {
  public:
    explicit RayHitCollector(QueryFilter filter) : filter_(filter) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

  private:
    QueryFilter filter_;
};

} // namespace gw
