#pragma once
#include "engine/physics/Collider.h"

namespace gw {

// A sphere around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
  public:
    Vector3 center = Vector3::zero();
    float radius = 0.5f;

  protected:
    ColliderShape CreateShape(Vector3 scale) const override;
    ShapeKey shapeKey() const override;
    Vector3 localCenter() const override { return center; }
};

} // namespace gw
