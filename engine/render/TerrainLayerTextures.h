#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace gw {

// The look of the ground, made by code. Each alphamap layer is one kind of ground, in this
// order: grass, loose earth (what dig sites paint), packed dirt, gravel, snow; layers beyond the
// fifth reuse them in turn. Soil dug out of the original surface has a look of its own. A look is
// two colours mixed by a tiling noise of the look's scale, and how strongly the close-range grain
// shows on it.
class TerrainLayerTextures {
  public:
    struct Look {
        const char* name;
        Color light, dark; // the two ends of the look's variation
        float scale;       // metres across one blotch of the variation
        float grain;       // 0..1: how much the detail texture shows
    };
    static constexpr int kKinds = 5;
    static const Look& ForLayer(int layer);
    // Fresh soil where the surface was dug below where it started: darker and moister.
    static const Look& Dug();

    // 0..1, mean 0.5, wrapping every `repeat` metres along x and z: the variation the looks mix by.
    static float Noise(float x, float z, float repeat, int seed);
    // size x size single-channel texels of fine grain (mean 128) that tile: the one texture the
    // terrain samples per pixel for what its baked colour is too coarse to show.
    static std::vector<std::uint8_t> Detail(int size);
};

} // namespace gw
