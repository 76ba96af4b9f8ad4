/*
 * Keeps the earliest accepted hit of a Bullet shape sweep, with its point and normal in world
 * space.
 */
#include "engine/physics/SweepHitCollector.h"

namespace gw {

btScalar SweepHitCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                            bool normalInWorldSpace) {
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* hit = Collider::FromBullet(result.m_hitCollisionObject, child);
    // Returning the unchanged fraction lets the sweep go on past a refused collider to those
    // farther along.
    if (!hit || !filter_.Accepts(*hit)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    collider = hit;
    // Bullet hands sweep hit points over in world space despite the member's name.
    point = result.m_hitPointLocal;
    // A local normal is only turned by the object's basis, not shifted by its origin, because it
    // is a direction.
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
}

} // namespace gw
