#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace gw {

// The look of the terrain's layers, made by code: grass, earth, sand and rock. Each layer has a
// colour (its tint) and a tileable brightness pattern; the four patterns share one texture, a
// layer's in each channel, so a pixel reads them all at once. Layers beyond the first four reuse
// them in turn.
class TerrainLayerTextures {
  public:
    static constexpr int kLayers = 4;

    // size x size RGBA8 texels: channel k is layer k's pattern, averaging kPatternMean.
    static std::vector<std::uint8_t> Generate(int size);
    static Color Tint(int layer);
    static constexpr float kPatternMean = 0.8f;
    // One alphamap cell's colour and pattern choice for the surface map the shader reads: RGB the
    // weighted tint, A the weighted layer number over three (0 the first layer, 1 the fourth).
    static void SurfaceTexel(const float* weights, int layers, std::uint8_t out[4]);
};

} // namespace gw
