#pragma once
#include "engine/physics/Collider.h"

namespace gw {

// A capsule around `center`: `height` is the full length including both caps, along the local
// axis `direction` (0 = X, 1 = Y, 2 = Z). A height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
  public:
    Vector3 center = Vector3::zero();
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

  protected:
    ColliderShape CreateShape(Vector3 scale) const override;
    ShapeKey shapeKey() const override;
    Vector3 localCenter() const override { return center; }
};

} // namespace gw
