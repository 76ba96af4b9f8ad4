#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

namespace gw {

ColliderShape::ColliderShape() = default;
ColliderShape::ColliderShape(ColliderShape&&) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&&) noexcept = default;
// The shape goes before the mesh interface it reads from.
ColliderShape::~ColliderShape() {
    shape.reset();
}

} // namespace gw
