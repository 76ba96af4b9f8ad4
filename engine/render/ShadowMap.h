#pragma once
#include <epoxy/gl.h>

#include "engine/math/Vector3.h"
#include "engine/render/Mat4.h"

namespace gw {

// The sun's depth map over the area around what the camera looks at, so machines and props
// throw shadows on the ground and on each other. It holds two layers: what never moves (the
// site's props), drawn only when the map is aimed somewhere new, and under it what may move,
// drawn over a copy of the first whenever a caster moved.
class ShadowMap {
  public:
    bool Init(int size);
    ~ShadowMap();
    // Aims the map at a square of at least `radius` metres around `focus`; true when that moved
    // it. The map moves in steps of an eighth of the radius, so a camera that wanders a little
    // leaves it, and its still layer, where they are.
    bool Aim(Vector3 focus, float radius, Vector3 sunDirection);
    // Binds the still layer, cleared, for drawing depth.
    void BeginStill();
    // Binds the map, holding the still layer's depth, for drawing what moves.
    void Begin();
    void End(int viewportWidth, int viewportHeight);
    // World to the map's clip space, for the lit passes.
    const Mat4& matrix() const { return matrix_; }
    GLuint texture() const { return depth_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    GLuint stillFramebuffer_ = 0;
    GLuint still_ = 0;
    int size_ = 0;
    Mat4 matrix_;
};

} // namespace gw
