#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/TerrainGround.h"
#include "engine/terrain/RectInt.h"

namespace gw {

class TerrainData;

// A terrain's ground colour worked out on the CPU, one texel per height sample, so the GPU reads
// it once a vertex instead of blending layers for every pixel: RGB the layers' looks blended by
// the alphamap, with fresh soil wherever the surface now lies below where it started and round
// such a hole for up to a metre, fading (loose earth where it was piled above), and packed dirt
// where machines have driven; A how strongly the
// close-range grain shows there. The heights the terrain started with are kept so a dug hole stays dug; only
// the samples a change reaches are worked out again.
class TerrainBake {
  public:
    // Starts over from the data as it is now: its heights become the undug surface. `origin` is
    // the terrain's corner in the world: the looks' noise runs in world metres, so overlapping
    // terrains blotch alike.
    void Reset(const TerrainData& data, Vector3 origin = {});
    Vector3 origin() const { return origin_; }
    // The terrain moved: everything is baked again where it now lies, the dug holes kept.
    void MoveTo(const TerrainData& data, Vector3 origin);
    // The window's painted ground over the layers; when it differs from the last, everything is
    // baked again and true returned.
    bool SetGround(const TerrainData& data, const std::vector<GroundPatch>& ground);
    // Works out again the texels the changed height samples and alphamap cells reach; returns
    // them (empty when nothing changed).
    RectInt Update(const TerrainData& data, const RectInt& heights, const RectInt& alphas);

    // Where a wheel or a track touches the ground this frame: the lowest point of its tread in
    // the world, how far out from it the tread presses (metres) and how far it rolled since the
    // last frame.
    struct Tread {
        Vector3 at;
        float radius = 0.3f;
        float moved = 0.0f;
    };
    // Ground the treads roll over turns to packed dirt, a little more with each pass, until a few
    // passes have packed it; a tread off the ground (lifted, or on another terrain lying over
    // this one) packs nothing. Works out again only the texels whose look changed and returns
    // them. Only the window's picture changes: the terrain's data is read, never written.
    RectInt Press(const TerrainData& data, const std::vector<Tread>& treads);

    // Texels per side: the height map's resolution.
    int size() const { return size_; }
    // size x size RGBA8 texels, row by row from z = 0.
    const std::vector<std::uint8_t>& texels() const { return texels_; }

  private:
    void Bake(const TerrainData& data, const RectInt& texels);

    Vector3 origin_;
    std::vector<GroundPatch> ground_;
    int size_ = 0;
    std::vector<float> original_; // heights in metres, [z][x]
    bool changed_ = false;        // whether any height has changed since the start
    std::vector<float> packed_;   // how packed each sample is by the treads, 0..1, [z][x]
    std::vector<float> weights_;  // the alphamap, [z][x][layer]
    std::vector<std::uint8_t> texels_;
};

} // namespace gw
