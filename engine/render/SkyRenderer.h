#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/render/GlProgram.h"

namespace gw {

struct Lighting;
struct RenderView;

// The sky behind everything: a gradient from the horizon's haze to the zenith, and the sun.
class SkyRenderer {
  public:
    bool Init(std::string& error);
    void Draw(const RenderView& view, const Lighting& lighting);

  private:
    GlProgram program_;
    GLuint vao_ = 0;
};

} // namespace gw
