#pragma once
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/QueryFilter.h"

namespace gw {

class Collider;

// Gathers every accepted collider that overlaps a query object (which is not in the world).
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCollector(const btCollisionObject& query, QueryFilter filter) : query_(query), filter_(filter) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0,
                             int index0, const btCollisionObjectWrapper* wrap1, int part1,
                             int index1) override;

    std::vector<Collider*> found; // may repeat; the caller sorts it

  private:
    const btCollisionObject& query_;
    QueryFilter filter_;
};

} // namespace gw
