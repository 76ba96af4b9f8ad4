#pragma once
#include <array>

#include "engine/math/Vector3.h"
#include "engine/render/Mat4.h"

namespace gw {

// The six planes of a view-projection, for skipping what cannot be seen.
class Frustum {
  public:
    explicit Frustum(const Mat4& viewProj);
    bool SphereVisible(Vector3 centre, float radius) const;
    bool BoxVisible(Vector3 min, Vector3 max) const;

  private:
    struct Plane {
        Vector3 n;
        float d;
    };
    std::array<Plane, 6> planes_;
};

} // namespace gw
