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
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Turns every triangle whose winding disagrees with its vertices' normals.
    void OrientOutwards();
    // The bounding sphere radius around the origin, for culling.
    float Radius() const;
    // Whether two hold the very same triangles, bit for bit, in the same order; the fingerprint is
    // equal whenever they do.
    bool SameAs(const MeshGeometry& other) const;
    std::uint64_t Fingerprint() const;
};

} // namespace gw
