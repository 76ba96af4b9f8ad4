#include "engine/render/TerrainLayerTextures.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise on a lattice of `period` cells that wraps, so the texture tiles.
float PeriodicNoise(float u, float v, int period, int seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float Octaves(float u, float v, int period, int octaves, int seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += PeriodicNoise(u, v, period << o, seed + o) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

// How strongly each layer's pattern varies, and how coarse it is.
struct Character {
    float contrast;
    int period;
    int octaves;
};
constexpr Character kCharacters[TerrainLayerTextures::kLayers] = {
    {0.16f, 16, 4}, // grass: busy, fine
    {0.22f, 6, 4},  // earth: clods
    {0.08f, 24, 3}, // sand: nearly even
    {0.30f, 4, 5},  // rock: strong, blotchy
};

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

std::vector<std::uint8_t> TerrainLayerTextures::Generate(int size) {
    std::vector<std::uint8_t> texels(static_cast<size_t>(size) * size * 4);
    for (int layer = 0; layer < kLayers; ++layer) {
        const Character& c = kCharacters[layer];
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float u = static_cast<float>(x) / static_cast<float>(size);
                const float v = static_cast<float>(y) / static_cast<float>(size);
                const float n = Octaves(u, v, c.period, c.octaves, 11 * layer + 1);
                const float grain = Hash(x, y, 97 + layer);
                const float brightness =
                    kPatternMean + (n - 0.5f) * 2.0f * c.contrast + (grain - 0.5f) * 0.05f;
                texels[(static_cast<size_t>(y) * size + x) * 4 + static_cast<size_t>(layer)] =
                    Byte(brightness);
            }
    }
    return texels;
}

Color TerrainLayerTextures::Tint(int layer) {
    static constexpr Color kTints[kLayers] = {
        {0.31f, 0.47f, 0.21f}, // grass
        {0.45f, 0.33f, 0.20f}, // earth
        {0.78f, 0.66f, 0.42f}, // sand
        {0.50f, 0.50f, 0.50f}, // rock
    };
    return kTints[((layer % kLayers) + kLayers) % kLayers];
}

void TerrainLayerTextures::SurfaceTexel(const float* weights, int layers, std::uint8_t out[4]) {
    float r = 0.0f, g = 0.0f, b = 0.0f, index = 0.0f, total = 0.0f;
    for (int layer = 0; layer < layers; ++layer) {
        const float w = std::max(weights[layer], 0.0f);
        const Color tint = Tint(layer);
        r += tint.r * w;
        g += tint.g * w;
        b += tint.b * w;
        index += static_cast<float>(layer % kLayers) * w;
        total += w;
    }
    if (total <= 0.0f) {
        // No weight anywhere reads as the first layer.
        const Color tint = Tint(0);
        r = tint.r, g = tint.g, b = tint.b, total = 1.0f;
    }
    out[0] = Byte(r / total);
    out[1] = Byte(g / total);
    out[2] = Byte(b / total);
    out[3] = Byte(index / total / static_cast<float>(kLayers - 1));
}

} // namespace gw
