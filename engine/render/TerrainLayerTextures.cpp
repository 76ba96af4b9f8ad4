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

// One table of tiling noise, read at every look's own scale: far cheaper per baked texel than
// working the octaves out each time.
constexpr int kTable = 256;
constexpr int kBlotch = 16; // table cells across one blotch of its coarsest octave

const std::vector<float>& Table() {
    static const std::vector<float> table = [] {
        std::vector<float> t(static_cast<size_t>(kTable) * kTable);
        for (int y = 0; y < kTable; ++y)
            for (int x = 0; x < kTable; ++x) {
                const float n = Octaves(static_cast<float>(x) / kTable, static_cast<float>(y) / kTable,
                                        kTable / kBlotch, 3, 5);
                // Stretched back towards 0..1: summed octaves crowd round the middle.
                t[static_cast<size_t>(y) * kTable + x] = std::clamp((n - 0.5f) * 1.8f + 0.5f, 0.0f, 1.0f);
            }
        return t;
    }();
    return table;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

const TerrainLayerTextures::Look& TerrainLayerTextures::ForLayer(int layer) {
    // Colours before light: the sky and sun lift them by about a third at noon.
    static constexpr Look kLooks[kKinds] = {
        {"grass", {0.34f, 0.50f, 0.21f}, {0.24f, 0.40f, 0.16f}, 6.0f, 0.45f},
        {"loose earth", {0.47f, 0.34f, 0.21f}, {0.36f, 0.25f, 0.15f}, 1.6f, 0.6f},
        {"packed dirt", {0.56f, 0.46f, 0.34f}, {0.47f, 0.39f, 0.29f}, 4.0f, 0.3f},
        {"gravel", {0.58f, 0.57f, 0.54f}, {0.42f, 0.41f, 0.39f}, 0.7f, 0.9f},
        {"snow", {0.84f, 0.86f, 0.89f}, {0.72f, 0.76f, 0.82f}, 5.0f, 0.12f},
    };
    return kLooks[((layer % kKinds) + kKinds) % kKinds];
}

const TerrainLayerTextures::Look& TerrainLayerTextures::Dug() {
    static constexpr Look kDug{"dug soil", {0.29f, 0.20f, 0.13f}, {0.20f, 0.14f, 0.09f}, 0.9f, 0.55f};
    return kDug;
}

float TerrainLayerTextures::Noise(float x, float z, float scale, int seed) {
    const std::vector<float>& t = Table();
    // Each seed reads the table from its own corner, so looks do not blotch in step.
    const float u = x / scale * kBlotch + static_cast<float>(seed) * 61.7f;
    const float v = z / scale * kBlotch + static_cast<float>(seed) * 23.3f;
    const float fu = std::floor(u), fv = std::floor(v);
    const int x0 = static_cast<int>(fu) & (kTable - 1), y0 = static_cast<int>(fv) & (kTable - 1);
    const int x1 = (x0 + 1) & (kTable - 1), y1 = (y0 + 1) & (kTable - 1);
    const float sx = u - fu, sy = v - fv;
    auto at = [&t](int i, int j) { return t[static_cast<size_t>(j) * kTable + i]; };
    const float a = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * sx;
    return a + (b - a) * sy;
}

std::vector<std::uint8_t> TerrainLayerTextures::Detail(int size) {
    std::vector<std::uint8_t> texels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            // Clods and pebbles a few centimetres across, and a speckle at the texel.
            const float clods = Octaves(u, v, 24, 3, 31);
            const float speckle = Hash(x, y, 97);
            texels[static_cast<size_t>(y) * size + x] =
                Byte(0.5f + (clods - 0.5f) * 1.3f + (speckle - 0.5f) * 0.35f);
        }
    return texels;
}

} // namespace gw
