/*
 * Marks the pair as ignored, or clears the mark, in both Bullet collision objects, because each
 * keeps its own record.
 */
#include "kits/shooter/ColliderPairs.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"

namespace gw {

void ColliderPairs::Ignore(Collider& a, Collider& b, bool ignore) {
    btCollisionObject* first = a.collisionObject();
    btCollisionObject* second = b.collisionObject();
    // Two colliders can share one collision object, which has no pair to mark.
    if (!first || !second || first == second) return;
    first->setIgnoreCollisionCheck(second, ignore);
    second->setIgnoreCollisionCheck(first, ignore);
}

} // namespace gw
