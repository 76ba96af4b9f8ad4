/*
 * Holds the mesh work done on the CPU: winding, bounds, joining and comparing. OrientOutwards
 * settles each triangle's winding from its vertices' normals, and Bounds gives the sphere that
 * AppendCluster stores with each run of indices it joins on. SameAs and Fingerprint both read a
 * mesh as one stream of 32-bit words through EachWord, which is why equal meshes give equal
 * fingerprints.
 */
#include "engine/render/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gw {

void MeshGeometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshGeometry::OrientOutwards() {
    // The sum is on the left because the size is unsigned: size() - 2 would wrap round for an
    // empty list.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex& a = vertices[indices[t]];
        const Vertex& b = vertices[indices[t + 1]];
        const Vertex& c = vertices[indices[t + 2]];
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        // A triangle with no area gives 0 and keeps its order.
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

namespace {
// The bits of every number, so that equal bits (not equal values: -0 and 0 differ) match.
template <class Visit> void EachWord(const MeshGeometry& g, Visit&& visit) {
    for (const MeshGeometry::Vertex& v : g.vertices)
        for (const float f :
             {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            visit(bits);
        }
    for (const std::uint32_t i : g.indices)
        visit(i);
    for (const MeshGeometry::Cluster& c : g.clusters) {
        visit(c.firstIndex);
        visit(c.indexCount);
    }
}
} // namespace

bool MeshGeometry::SameAs(const MeshGeometry& other) const {
    // The word stream has no separators between its lists, so the counts are compared first.
    // Clusters that start or end elsewhere still make the streams differ.
    if (vertices.size() != other.vertices.size() || indices.size() != other.indices.size()) return false;
    std::vector<std::uint32_t> mine, theirs;
    EachWord(*this, [&mine](std::uint32_t w) { mine.push_back(w); });
    EachWord(other, [&theirs](std::uint32_t w) { theirs.push_back(w); });
    return mine == theirs;
}

std::uint64_t MeshGeometry::Fingerprint() const {
    // FNV-1a over the words, then the counts, so a list of zeros is told from a shorter one.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint64_t w) { h = (h ^ w) * 1099511628211ull; };
    EachWord(*this, mix);
    mix(vertices.size());
    mix(indices.size());
    return h;
}

void MeshGeometry::AppendCluster(const MeshGeometry& other) {
    // A mesh still in one piece must become the first cluster before anything is added, while
    // Bounds() and the index count cover the old part alone.
    if (clusters.empty() && !indices.empty())
        clusters.push_back({0, static_cast<std::uint32_t>(indices.size()), Bounds()});
    // The indices of `other` count from its own first vertex: with 100 vertices here already, its
    // index 3 becomes 103.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    clusters.push_back({static_cast<std::uint32_t>(indices.size()),
                        static_cast<std::uint32_t>(other.indices.size()), other.Bounds()});
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices)
        indices.push_back(base + i);
}

MeshGeometry::Sphere MeshGeometry::Bounds() const {
    if (vertices.empty()) return {};
    // The box comes first, then the vertex farthest from its middle: vertices at x = 10 and x = 14
    // give centre 12 and radius 2, where Radius() gives 14.
    Vector3 low = vertices.front().position, high = low;
    for (const Vertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
    }
    Sphere s{(low + high) * 0.5f, 0.0f};
    for (const Vertex& v : vertices)
        s.radius = std::max(s.radius, (v.position - s.centre).magnitude());
    return s;
}

} // namespace gw
