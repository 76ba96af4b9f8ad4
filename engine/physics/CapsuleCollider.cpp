/*
 * Builds the Bullet capsule for the chosen axis at a given scale, and a key that tells when the
 * settings have changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(CapsuleCollider) {
    t.base<Collider>()
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::CreateShape(Vector3 scale) const {
    const int axis = Mathf::Clamp(direction, 0, 2);
    const float along[3] = {scale.x, scale.y, scale.z};
    const float across = axis == 0   ? Mathf::Max(scale.y, scale.z)
                         : axis == 1 ? Mathf::Max(scale.x, scale.z)
                                     : Mathf::Max(scale.x, scale.y);
    // The radius takes the larger of the two scales across the axis, as a Bullet capsule stays
    // round.
    const float r = Mathf::Abs(radius) * across;
    // Bullet's height leaves out the caps: height 2 and radius 0.5 at scale 1 give 2 - 1 = 1, and
    // a height too short for the caps gives 0, a sphere.
    const float cylinder = Mathf::Max(0.0f, Mathf::Abs(height) * along[axis] - 2.0f * r);
    ColliderShape shape;
    if (axis == 0)
        shape.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 1)
        shape.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    else
        shape.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return shape;
}

ShapeKey CapsuleCollider::shapeKey() const {
    ShapeKey key;
    key.values = {radius, height, static_cast<float>(direction)};
    return key;
}

} // namespace gw
