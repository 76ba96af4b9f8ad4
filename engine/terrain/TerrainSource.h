#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/terrain/TerrainData.h"

namespace gw {

// Where a scene's terrain heights come from: a small generator description or a raw file.
class TerrainSource {
  public:
    // Smooth hills: baseHeight + amplitude * noise in 0..1, fractions of size.y.
    static std::shared_ptr<TerrainData> Generate(int resolution, Vector3 size, int alphamapResolution,
                                                 int alphamapLayers, int seed, float amplitude,
                                                 float baseHeight, float featureSize);
    // Raw 16-bit little-endian samples, resolution x resolution, row by row from z = 0. Null with
    // the reason in `error` when the file cannot be read or has the wrong length.
    static std::shared_ptr<TerrainData> ReadRaw16(const std::filesystem::path& file, int resolution,
                                                  Vector3 size, int alphamapResolution, int alphamapLayers,
                                                  std::string& error);
};

} // namespace gw
