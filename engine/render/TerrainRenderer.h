#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/TerrainGpu.h"

namespace gw {

class Frustum;
class World;

// Draws every shown terrain: its baked ground colour, a fine grain close up, lit per vertex by
// the sun and sky and shadowed by one read of the sun's map per pixel; keeps one GPU copy per
// terrain and lets go of the copies of terrains that are gone.
class TerrainRenderer {
  public:
    bool Init(std::string& error);
    // Brings the GPU copies up to date; returns what was uploaded.
    TerrainUploadStats Sync(const World& world);
    // `sunMap`: the sun's map's matrix, null when the scene has none.
    void Draw(const Frustum& view, Vector3 eye, const Mat4* sunMap);
    // The programs the scene's light, view and sun's map are set on.
    TerrainGpu::Programs& programs() { return programs_; }
    // The window's painted ground (the site's snowfield), laid over every terrain it reaches.
    void SetGround(const std::vector<GroundPatch>& ground) { ground_ = ground; }
    // The machines' treads on the ground this frame, packed into every terrain they touch at
    // the next Sync (and then let go of).
    void SetTreads(std::vector<TerrainBake::Tread> treads) { treads_ = std::move(treads); }

  private:
    TerrainGpu::Programs programs_;
    GLuint detail_ = 0;
    GLuint shadowTap_ = 0;
    std::vector<std::unique_ptr<TerrainGpu>> terrains_;
    std::vector<GroundPatch> ground_;
    std::vector<TerrainBake::Tread> treads_;
};

} // namespace gw
