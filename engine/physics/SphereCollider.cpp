/*
 * Builds a Bullet sphere from the radius and the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(SphereCollider) {
    t.base<Collider>().field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::CreateShape(Vector3 scale) const {
    const float largest = Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z));
    ColliderShape shape;
    shape.shape = std::make_unique<btSphereShape>(Mathf::Abs(radius) * largest);
    return shape;
}

ShapeKey SphereCollider::shapeKey() const {
    ShapeKey key;
    // `center` stays out of the key: it moves the sphere through localCenter without changing its
    // shape.
    key.values = {radius};
    return key;
}

} // namespace gw
