#pragma once
#include <epoxy/gl.h>

#include "engine/math/Vector3.h"
#include "engine/render/Mat4.h"

namespace gw {

// The sun's depth map over the area around what the camera looks at, so machines throw
// shadows on the ground and on each other.
class ShadowMap {
  public:
    bool Init(int size);
    ~ShadowMap();
    // Aims the map at a square `radius` metres around `focus`; true when that moved it.
    bool Aim(Vector3 focus, float radius, Vector3 sunDirection);
    // Binds the map, cleared, for drawing depth.
    void Begin();
    void End(int viewportWidth, int viewportHeight);
    // World to the map's clip space, for the lit passes.
    const Mat4& matrix() const { return matrix_; }
    GLuint texture() const { return depth_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    int size_ = 0;
    Mat4 matrix_;
};

} // namespace gw
