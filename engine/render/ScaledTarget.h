#pragma once
#include <epoxy/gl.h>

namespace gw {

// A colour and depth target smaller than the window, for drawing the 3-D view at a fraction of
// its pixels on slow machines and stretching it over the window afterwards. A software
// rasteriser's cost follows the pixel count, so three quarters of the width and height costs
// a little over half.
class ScaledTarget {
  public:
    ~ScaledTarget();
    // Binds a target of `scale` times width x height for drawing (made or resized as needed).
    void Begin(int width, int height, float scale);
    // Stretches what was drawn over the window's framebuffer and leaves that bound.
    void End();
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    void Release();
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int w_ = 0, h_ = 0;
    int outW_ = 0, outH_ = 0;
};

} // namespace gw
