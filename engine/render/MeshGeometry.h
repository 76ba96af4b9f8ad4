#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace gw {

// Triangles on the CPU, ready to upload: positions with their normals (and texture coordinates,
// for surfaces that show a picture) and an index list whose triangles wind so that the cross
// product of their first two edges points out of the surface.
struct MeshGeometry {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        Vector2 uv{};
    };
    // A sphere round the middle of the mesh's box holding every vertex, for culling: far tighter
    // than one round the origin for a mesh that lies away from it (a sector of the landscape).
    struct Sphere {
        Vector3 centre;
        float radius = 0.0f;
    };
    // A run of the index list with bounds of its own, culled apart from the rest of the mesh
    // (a sector of the landscape round the site).
    struct Cluster {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Sphere bounds;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // None: the mesh is one piece.
    std::vector<Cluster> clusters;

    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Turns every triangle whose winding disagrees with its vertices' normals.
    void OrientOutwards();
    // The bounding sphere radius around the origin.
    float Radius() const;
    // Whether two hold the very same triangles, bit for bit, in the same order; the fingerprint is
    // equal whenever they do.
    bool SameAs(const MeshGeometry& other) const;
    std::uint64_t Fingerprint() const;
    Sphere Bounds() const;
    // Appends `other`'s triangles as one more cluster (what was here before is the first).
    void AppendCluster(const MeshGeometry& other);
};

} // namespace gw
