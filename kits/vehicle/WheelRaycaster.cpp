/*
 * Answers Bullet's wheel rays with the engine's own raycast: castRay turns the segment into an
 * origin, a unit direction and a length, queries the physics world with the chassis passed along,
 * and writes the hit back in Bullet's types.
 */
#include "kits/vehicle/WheelRaycaster.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace gw {
namespace {
Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
} // namespace

WheelRaycaster::WheelRaycaster(const PhysicsWorld& physics, const Rigidbody& chassis, int layerMask)
    : physics_(physics), chassis_(&chassis), layerMask_(layerMask) {}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const Vector3 origin = FromBullet(from);
    const Vector3 ray = FromBullet(to) - origin;
    const float length = ray.magnitude();
    // A zero-length segment has no direction, and dividing by its length below would give NaN.
    if (length <= 0.0f) return nullptr;
    RaycastHit hit;
    if (!physics_.Raycast(origin, ray / length, hit, length, layerMask_, false, chassis_.get()))
        return nullptr;
    Collider* ground = hit.collider.get();
    if (!ground) return nullptr;
    result.m_hitPointInWorld = ToBullet(hit.point);
    result.m_hitNormalInWorld = ToBullet(hit.normal);
    // A fraction of the whole segment, not a distance: a hit 0.2 along a 0.8 ray gives 0.25.
    result.m_distFraction = hit.distance / length;
    // Bullet only needs to know that something was hit; it treats the ground as fixed.
    return ground;
}

} // namespace gw
