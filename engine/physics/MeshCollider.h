#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace gw {

// A triangle list in the object's local space: `triangles` holds three vertex indices per
// triangle. With `convex` set the collider is the convex hull of the vertices (the form that
// can collide with other meshes and terrain); otherwise the exact triangles, which only convex
// shapes collide with. Scene data fills the arrays before the collider is enabled; code that
// changes the mesh later goes through SetMesh so the shape is rebuilt.
class MeshCollider : public Collider {
  public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    bool convex = false;

    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);

  protected:
    ColliderShape CreateShape(Vector3 scale) const override;
    ShapeKey shapeKey() const override;
    Vector3 localCenter() const override { return Vector3::zero(); }

  private:
    std::uint64_t revision_ = 0;
};

} // namespace gw
