#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/MeshGeometry.h"

namespace gw {

struct Lighting;
struct RenderView;

// The sky behind everything: a gradient from the horizon's haze to the zenith, and the sun.
// Drawn after the solid world on a dome round the eye that reaches a little below the horizon:
// a software rasteriser pays for every pixel a triangle spans, covered or not, so the ground
// below the horizon is never spanned at all.
class SkyRenderer {
  public:
    // How far below the horizon the dome reaches: the ground and the hills cover everything
    // lower, and a gap there shows the colour the view was cleared to, the horizon's haze.
    static constexpr float kLowestElevation = -5.0f; // degrees

    SkyRenderer() = default;
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    bool Init(std::string& error);
    void Draw(const RenderView& view, const Lighting& lighting);

    // The dome: unit directions in the world's axes, from kLowestElevation up to the zenith,
    // wound so that each triangle faces the eye at its centre. Only its outline matters, the
    // colour being worked out per pixel from the direction.
    static MeshGeometry Dome();

  private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};

} // namespace gw
