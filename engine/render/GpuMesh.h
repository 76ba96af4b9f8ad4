#pragma once
#include <epoxy/gl.h>

#include <cstddef>

#include "engine/math/Color.h"
#include "engine/render/Mat4.h"
#include "engine/render/MeshGeometry.h"

namespace gw {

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

    // Draws `count` instances starting at instance `first` of `instances`.
    void Draw(GLuint instances, size_t first, size_t count) const;
    float radius() const { return radius_; }

  private:
    void PointInstancesAt(GLuint instances, size_t first) const;

    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    float radius_ = 0.0f;
};

} // namespace gw
