#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/render/GlProgram.h"

namespace gw {

// The colour and depth target the 3-D view is drawn into, at a fraction of the window's pixels on
// slow machines, and put over the window afterwards. A software rasteriser's cost follows the
// pixel count, so 0.7 of the width and height costs about half.
//
// Putting it over the window is one more full-window pass, so it is made to suit Mesa's llvmpipe,
// which has a span path for a screen-aligned textured rectangle into a window without a depth
// buffer, when the texture is in the window's byte order (blue first): a quarter of the cost of
// glBlitFramebuffer, which shades every pixel in general code. Hence a colour texture uploaded as
// BGRA, a quad of two triangles rather than one large one, a fragment stage that only samples, and
// a window opened without depth (see Window::Open).
class ScaledTarget {
  public:
    ~ScaledTarget();
    bool Init(std::string& error);
    // Binds a target of `scale` times width x height for drawing (made or resized as needed).
    void Begin(int width, int height, float scale);
    // Puts what was drawn over the window's framebuffer (stretched, or copied as it is at the
    // window's own size) and leaves that bound, with depth test, blending and culling off.
    void End();
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    void Release();
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int w_ = 0, h_ = 0;
    int outW_ = 0, outH_ = 0;
    bool copy_ = false;
};

} // namespace gw
