/*
 * Builds a TerrainData in one of two ways, from two octaves of Perlin noise or from raw 16-bit
 * samples. Both fill a full-size window of fractions and store it with a single SetHeights call,
 * which clamps the values and records one change. Only the file route reports failure, and it does
 * so before any terrain is built.
 */
#include "engine/terrain/TerrainSource.h"

#include "engine/core/TextFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/math/Mathf.h"

namespace gw {

std::shared_ptr<TerrainData> TerrainSource::Generate(int resolution, Vector3 size, int alphamapResolution,
                                                     int alphamapLayers, int seed, float amplitude,
                                                     float baseHeight, float featureSize) {
    auto data = std::make_shared<TerrainData>(resolution, size, alphamapResolution, alphamapLayers);
    const int n = data->heightmapResolution();
    // The seed moves the sampling window across the noise plane; nearby seeds land far apart.
    const float offsetX = static_cast<float>((seed * 7919) % 10007) + 0.37f;
    // Seeds 1 and 2 give z offsets of 4639.71 and 9278.71.
    const float offsetZ = static_cast<float>((seed * 104729) % 10009) + 0.71f;
    const Vector3 scale = data->heightmapScale();
    // Turns metres into noise units: with featureSize 50, points 25 metres apart are 0.5 apart.
    // Zero or less gives frequency 0, so every sample reads the same noise and the ground is flat.
    const float frequency = featureSize > 0.0f ? 1.0f / featureSize : 0.0f;
    // Level ground (no amplitude) is the base height everywhere: no noise to work out.
    FloatArray2D heights(n, n, baseHeight);
    if (amplitude == 0.0f) {
        data->SetHeights(0, 0, heights);
        return data;
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float u = x * scale.x * frequency + offsetX;
            const float v = z * scale.z * frequency + offsetZ;
            // A second, finer octave at half weight breaks up the rounded hills.
            const float noise =
                (Mathf::PerlinNoise(u, v) + 0.5f * Mathf::PerlinNoise(2.0f * u, 2.0f * v)) / 1.5f;
            // Dividing by 1.5, the sum of both weights, has kept noise in a single octave's range.
            heights(z, x) = baseHeight + amplitude * noise;
        }
    }
    data->SetHeights(0, 0, heights);
    return data;
}

std::shared_ptr<TerrainData> TerrainSource::ReadRaw16(const std::filesystem::path& file, int resolution,
                                                      Vector3 size, int alphamapResolution,
                                                      int alphamapLayers, std::string& error) {
    // Same floor as the TerrainData constructor, so the n x n window fits the map made below.
    const int n = std::max(2, resolution);
    const size_t expected = static_cast<size_t>(n) * static_cast<size_t>(n) * 2;
    const auto text = ReadTextFile(file, error);
    if (!text) return nullptr;
    // Unsigned, since bytes of 128 and up would be negative as signed char and spoil the joined
    // sample.
    const std::vector<unsigned char> bytes(text->begin(), text->end());
    if (bytes.size() != expected) {
        error = file.string() + ": holds " + std::to_string(bytes.size()) + " bytes; a " + std::to_string(n) +
                " x " + std::to_string(n) + " map of 16-bit samples needs " + std::to_string(expected);
        return nullptr;
    }
    auto data = std::make_shared<TerrainData>(resolution, size, alphamapResolution, alphamapLayers);
    FloatArray2D heights(n, n);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const size_t i = (static_cast<size_t>(z) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 2;
            // Low byte first: 0x00, 0x80 gives 32768, about 0.5. Dividing by 65535 makes the
            // largest sample exactly 1.
            heights(z, x) = static_cast<float>(bytes[i] | (bytes[i + 1] << 8)) / 65535.0f;
        }
    }
    data->SetHeights(0, 0, heights);
    return data;
}

} // namespace gw
