/*
 * Registers the box's editable fields and builds its Bullet shape from the size and the scale
 * passed in.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"

namespace gw {

GW_COMPONENT(BoxCollider) {
    t.base<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

namespace {
// Bullet keeps a margin inside the box; it must stay well below the thinnest half side.
constexpr float kMaxMargin = 0.04f;
constexpr float kMarginShare = 0.2f;
} // namespace

ColliderShape BoxCollider::CreateShape(Vector3 scale) const {
    const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    // A negative scale mirrors the box, but Bullet's half extents must not be negative.
    const Vector3 extents{Mathf::Abs(half.x), Mathf::Abs(half.y), Mathf::Abs(half.z)};
    auto box = std::make_unique<btBoxShape>(ToBullet(extents));
    // A half side of 0.5 gives 0.1, capped to 0.04; a half side of 0.05 gives 0.01.
    box->setMargin(
        Mathf::Min(kMaxMargin, kMarginShare * Mathf::Min(extents.x, Mathf::Min(extents.y, extents.z))));
    ColliderShape shape;
    shape.shape = std::move(box);
    return shape;
}

// The centre is left out because CreateShape does not read it.
ShapeKey BoxCollider::shapeKey() const {
    ShapeKey key;
    key.values = {size.x, size.y, size.z};
    return key;
}

} // namespace gw
