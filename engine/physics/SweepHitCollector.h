#pragma once
#include <btBulletCollisionCommon.h>

#include "engine/physics/QueryFilter.h"

namespace gw {

class Collider;

// Keeps the first collider a swept shape touches among those the filter accepts.
class SweepHitCollector : public btCollisionWorld::ConvexResultCallback {
  public:
    explicit SweepHitCollector(QueryFilter filter) : filter_(filter) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

  private:
    QueryFilter filter_;
};

} // namespace gw
