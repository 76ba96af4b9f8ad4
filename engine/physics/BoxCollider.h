#pragma once
#include "engine/physics/Collider.h"

namespace gw {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
  public:
    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();

  protected:
    ColliderShape CreateShape(Vector3 scale) const override;
    ShapeKey shapeKey() const override;
    Vector3 localCenter() const override { return center; }
};

} // namespace gw
