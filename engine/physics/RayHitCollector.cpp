/*
 * Narrows a Bullet ray test down to the nearest collider the filter accepts, recording the hit and
 * the shortened fraction together.
 */
#include "engine/physics/RayHitCollector.h"

namespace gw {

btScalar RayHitCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* hit = Collider::FromBullet(result.m_collisionObject, child);
    // A refused hit returns the old fraction, so the ray is not shortened and colliders behind it
    // can still be reported.
    if (!hit || !filter_.Accepts(*hit)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider = hit;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
}

} // namespace gw
