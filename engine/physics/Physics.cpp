/*
 * Passes the game's queries to the PhysicsWorld of the current World, finding nothing when there
 * is none, and keeps the layer matrix as one 32-bit row per layer. The matrix is symmetric, so
 * either row answers for a pair.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace gw {

namespace {
// Guards both the array index and the shift, which is undefined for a 32-bit value at 32 or more.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}
} // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, queriesHitTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world &&
           world->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, queriesHitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return {};
    return world->OverlapSphere(position, radius, layerMask, queriesHitTriggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    const std::uint32_t before = ignored_[layer1];
    if (ignore) {
        // Ignoring layers 3 and 5 sets bit 5 in row 3 and bit 3 in row 5.
        ignored_[layer1] |= 1u << layer2;
        ignored_[layer2] |= 1u << layer1;
    } else {
        ignored_[layer1] &= ~(1u << layer2);
        ignored_[layer2] &= ~(1u << layer1);
    }
    // A new version makes a physics world add all its objects again, so a call that changes
    // nothing must not raise it. Both rows change together, so comparing one is enough.
    if (ignored_[layer1] != before) ++matrixVersion_;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An invalid layer reads as not ignored, in line with LayersCollide.
    return ValidLayer(layer1) && ValidLayer(layer2) && (ignored_[layer1] & (1u << layer2)) != 0;
}

bool Physics::LayersCollide(int layer1, int layer2) {
    // Objects on a layer outside 0..31 collide with everything rather than read past the matrix.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return true;
    return (ignored_[layer1] & (1u << layer2)) == 0;
}

} // namespace gw
