#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mat4.h"
#include "engine/render/MeshGeometry.h"

namespace gw {

class Frustum;

// One mesh in GPU memory, drawn many times per call: its own vertex and index buffers, and the
// per-instance attributes (a 3 x 4 model matrix, a 3 x 3 normal matrix, a colour and a surface) read from a
// buffer the caller fills each frame.
class GpuMesh {
  public:
    // What each drawn copy of a mesh carries, laid out as the instance attributes read it.
    struct Instance {
        float rows[3][4];
        float normalRows[3][3];
        float color[4];
        float surface[2]; // shine 0..1 and metal 0..1: how the sun glints on it

        // A copy placed by `model` (its normal matrix from it) in colour `c`.
        static Instance Of(const Mat4& model, Color c, float shine, float metal);
    };

    GpuMesh() = default;
    explicit GpuMesh(const MeshGeometry& geometry);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Every cluster of a mesh (bit i for cluster i; a mesh of one piece is one cluster).
    static constexpr std::uint64_t kAllClusters = ~std::uint64_t{0};

    // Draws `count` instances starting at instance `first` of `instances`: the clusters
    // `clusters` names, each run of neighbours in one call.
    void Draw(GLuint instances, size_t first, size_t count, std::uint64_t clusters = kAllClusters) const;
    // The sphere that holds the mesh, in its own frame: for culling a copy.
    Vector3 centre() const { return bounds_.centre; }
    float radius() const { return bounds_.radius; }
    // The clusters of a copy placed by `model` (its largest axis `scale`) that `view` sees, or 0.
    std::uint64_t VisibleClusters(const Frustum& view, const Mat4& model, float scale) const {
        return VisibleClusters(clusters_, view, model, scale);
    }
    static std::uint64_t VisibleClusters(const std::vector<MeshGeometry::Cluster>& clusters,
                                         const Frustum& view, const Mat4& model, float scale);
    size_t clusterCount() const { return clusters_.size(); }

  private:
    void PointInstancesAt(GLuint instances, size_t first) const;

    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    MeshGeometry::Sphere bounds_;
    std::vector<MeshGeometry::Cluster> clusters_; // at least one
};

} // namespace gw
