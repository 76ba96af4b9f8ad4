#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/terrain/RectInt.h"

namespace gw {

class TerrainData;

// The terrain grid cut into square chunks of cells, each with the height range it spans, so the
// renderer skips the chunks out of view; a dig refreshes only the ranges of the chunks it touched.
class TerrainChunks {
  public:
    struct Chunk {
        int x0, z0, x1, z1;         // sample range, inclusive
        float minHeight, maxHeight; // metres
    };

    void Build(const TerrainData& data, int cellsPerChunk);
    void Refresh(const TerrainData& data, const RectInt& samples);
    const std::vector<Chunk>& chunks() const { return chunks_; }
    // World-space bounds of a chunk of a terrain whose corner is at `origin`.
    void Bounds(const Chunk& c, Vector3 origin, Vector3 spacing, Vector3& min, Vector3& max) const;

  private:
    void Measure(const TerrainData& data, Chunk& c) const;

    std::vector<Chunk> chunks_;
    int cells_ = 32;
    int perRow_ = 0;
};

} // namespace gw
