#pragma once
#include <memory>
#include <vector>

class btCollisionShape;
class btStridingMeshInterface;

namespace gw {

// A built Bullet shape together with whatever it reads from: a triangle mesh shape points into
// the vertex and index arrays kept here, a heightfield into the storage held by `source`, so
// they live at least as long as the shape.
struct ColliderShape {
    ColliderShape();
    ColliderShape(ColliderShape&&) noexcept;
    ColliderShape& operator=(ColliderShape&&) noexcept;
    ~ColliderShape();

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::shared_ptr<const void> source; // data the shape reads in place (a terrain's heights)
};

} // namespace gw
