/*
 * Builds the collider's Bullet shape from its vertices and triangles: one convex hull, or a
 * triangle mesh with a bounding tree. The shape stays null when there is nothing to build. SetMesh
 * raises a revision that shapeKey carries, so PhysicsWorld sees the change and builds afresh.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(MeshCollider) {
    t.base<Collider>()
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles)
        .field("convex", &MeshCollider::convex);
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ++revision_;
}

ColliderShape MeshCollider::CreateShape(Vector3 scale) const {
    ColliderShape shape;
    if (vertices.empty()) return shape;
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices)
            hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
        // addPoint was told not to refresh the bounds each time, so they are worked out once here.
        hull->recalcLocalAabb();
        shape.shape = std::move(hull);
        return shape;
    }
    // Triangles naming a vertex that does not exist are left out rather than read past the array.
    const int count = static_cast<int>(vertices.size());
    // Testing i + 2 drops an incomplete triangle at the end: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        shape.indices.insert(shape.indices.end(), {a, b, c});
    }
    if (shape.indices.empty()) return shape;
    shape.vertices.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices)
        shape.vertices.insert(shape.vertices.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
    // The mesh only points into shape.indices and shape.vertices, so neither may grow after this.
    // Moving the ColliderShape is fine, as moved vectors keep their buffers.
    auto mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(shape.indices.size() / 3), shape.indices.data(), static_cast<int>(3 * sizeof(int)),
        count, shape.vertices.data(), static_cast<int>(3 * sizeof(float)));
    shape.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    shape.mesh = std::move(mesh);
    return shape;
}

ShapeKey MeshCollider::shapeKey() const {
    ShapeKey key;
    key.values = {convex ? 1.0f : 0.0f, static_cast<float>(vertices.size()),
                  static_cast<float>(triangles.size())};
    // New data of the same size gives the same counts, and only the revision tells the two apart.
    key.revision = revision_;
    return key;
}

} // namespace gw
