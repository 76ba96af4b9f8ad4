#include "engine/render/MeshGeometry.h"

#include <algorithm>
#include <cmath>

namespace gw {

void MeshGeometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshGeometry::OrientOutwards() {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex& a = vertices[indices[t]];
        const Vertex& b = vertices[indices[t + 1]];
        const Vertex& c = vertices[indices[t + 2]];
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        if (Vector3::Dot(face, a.normal + b.normal + c.normal) < 0.0f)
            std::swap(indices[t + 1], indices[t + 2]);
    }
}

float MeshGeometry::Radius() const {
    float r = 0.0f;
    for (const Vertex& v : vertices)
        r = std::max(r, v.position.magnitude());
    return r;
}

} // namespace gw
