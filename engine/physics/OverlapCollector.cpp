/*
 * Records the colliders that Bullet's contact test reports against the query object and the filter
 * accepts.
 */
#include "engine/physics/OverlapCollector.h"

namespace gw {

btScalar OverlapCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                                           int index0, const btCollisionObjectWrapper* wrap1, int,
                                           int index1) {
    // Bullet also reports points with a gap still between them; these do not count.
    if (point.getDistance() > 0) return 0;
    // The query may come as either side, so the other object and its child index are picked
    // together.
    const bool queryFirst = wrap0->getCollisionObject() == &query_;
    const btCollisionObject* other = queryFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    Collider* hit = Collider::FromBullet(other, queryFirst ? index1 : index0);
    if (hit && filter_.Accepts(*hit)) found.push_back(hit);
    return 0;
}

} // namespace gw
