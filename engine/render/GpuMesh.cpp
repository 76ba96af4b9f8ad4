/*
 * Uploads a mesh's vertices and indices once and draws instanced copies of it, leaving out
 * clusters that the caller's mask does not name. The constructor records the mesh attributes and
 * index buffer in a vertex array, while instance attributes get their pointers at draw time
 * because the buffer and first instance vary by call. VisibleClusters makes the mask and Draw
 * turns it into index ranges, so both take bit i to mean cluster i.
 */
#include "engine/render/GpuMesh.h"

#include "engine/render/DrawCounter.h"
#include "engine/render/Frustum.h"

namespace gw {

GpuMesh::Instance GpuMesh::Instance::Of(const Mat4& m, Color c, float shine, float metal) {
    Instance i{};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            i.rows[r][k] = m.at(r, k);
    // Normals need their own matrix: under an uneven scale the model matrix would tilt them off
    // the surface.
    const auto n = m.NormalMatrix();
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            i.normalRows[r][k] = n[static_cast<size_t>(r * 3 + k)];
    i.color[0] = c.r;
    i.color[1] = c.g;
    i.color[2] = c.b;
    i.color[3] = c.a;
    i.surface[0] = shine;
    i.surface[1] = metal;
    return i;
}

GpuMesh::GpuMesh(const MeshGeometry& geometry) : bounds_(geometry.Bounds()), clusters_(geometry.clusters) {
    // A draw names its clusters in one word of bits; a mesh cut finer is drawn whole.
    if (clusters_.size() > 64) clusters_.clear();
    // The fallback cluster spans the whole index list, so Draw and VisibleClusters need no special
    // case for an undivided mesh.
    if (clusters_.empty())
        clusters_.push_back({0, static_cast<std::uint32_t>(geometry.indices.size()), bounds_});
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshGeometry::Vertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshGeometry::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, normal)));
    // Texture coordinates sit at location 10 because 2 to 9 belong to the instance attributes.
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, uv)));
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so it must be made while vao_ is bound; Draw then
    // binds vao_ alone to get its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    // A divisor of 1 advances these attributes once per instance instead of once per vertex.
    for (GLuint a = 2; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

// A default-constructed mesh holds only zeros, so destroying it makes no GL call.
GpuMesh::~GpuMesh() {
    if (indices_) glDeleteBuffers(1, &indices_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The pointers are stored in the bound vertex array, so Draw binds vao_ before calling this. An
// Instance is 27 floats, 108 bytes: with `first` 10 the base is 1080, and the second matrix row
// starts at 1096.
void GpuMesh::PointInstancesAt(GLuint instances, size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    constexpr GLsizei stride = sizeof(Instance);
    const size_t base = first * sizeof(Instance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint r = 0; r < 3; ++r)
        glVertexAttribPointer(2 + r, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, rows) + r * 4 * sizeof(float)));
    for (GLuint r = 0; r < 3; ++r)
        glVertexAttribPointer(5 + r, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normalRows) + r * 3 * sizeof(float)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(9, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, surface)));
}

std::uint64_t GpuMesh::VisibleClusters(const std::vector<MeshGeometry::Cluster>& clusters,
                                       const Frustum& view, const Mat4& model, float scale) {
    std::uint64_t seen = 0;
    // The mask has 64 bits, and a shift by 64 or more would be undefined.
    for (size_t i = 0; i < clusters.size() && i < 64; ++i) {
        const MeshGeometry::Sphere& b = clusters[i].bounds;
        if (view.SphereVisible(model.MultiplyPoint(b.centre), b.radius * scale))
            seen |= std::uint64_t{1} << i;
    }
    return seen;
}

// With four clusters and mask 1011 in binary, clusters 0 and 1 go out in one call and cluster 3 in
// another; a mask of 0 draws nothing. The shifts stay in range because the constructor keeps at
// most 64 clusters.
void GpuMesh::Draw(GLuint instances, size_t first, size_t count, std::uint64_t clusters) const {
    if (count == 0) return;
    glBindVertexArray(vao_);
    PointInstancesAt(instances, first);
    // Clusters lie end to end in the index list: a run of seen ones is one range.
    for (size_t i = 0; i < clusters_.size();) {
        if (!(clusters >> i & 1)) {
            ++i;
            continue;
        }
        const std::uint32_t start = clusters_[i].firstIndex;
        std::uint32_t end = start;
        for (; i < clusters_.size() && (clusters >> i & 1); ++i)
            end = clusters_[i].firstIndex + clusters_[i].indexCount;
        DrawCounter::Count();
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(end - start), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(start * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(count));
    }
    glBindVertexArray(0);
}

} // namespace gw
