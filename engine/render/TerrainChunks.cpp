#include "engine/render/TerrainChunks.h"

#include <algorithm>

#include "engine/terrain/TerrainData.h"

namespace gw {

void TerrainChunks::Build(const TerrainData& data, int cellsPerChunk) {
    cells_ = std::max(cellsPerChunk, 1);
    const int cells = data.heightmapResolution() - 1;
    perRow_ = (cells + cells_ - 1) / cells_;
    chunks_.clear();
    for (int cz = 0; cz < perRow_; ++cz)
        for (int cx = 0; cx < perRow_; ++cx) {
            Chunk c{cx * cells_,
                    cz * cells_,
                    std::min((cx + 1) * cells_, cells),
                    std::min((cz + 1) * cells_, cells),
                    0,
                    0};
            Measure(data, c);
            chunks_.push_back(c);
        }
}

void TerrainChunks::Refresh(const TerrainData& data, const RectInt& samples) {
    if (samples.empty()) return;
    for (Chunk& c : chunks_)
        if (c.x0 < samples.xMax() && samples.x <= c.x1 && c.z0 < samples.yMax() && samples.y <= c.z1)
            Measure(data, c);
}

void TerrainChunks::Measure(const TerrainData& data, Chunk& c) const {
    c.minHeight = c.maxHeight = data.GetHeight(c.x0, c.z0);
    for (int z = c.z0; z <= c.z1; ++z)
        for (int x = c.x0; x <= c.x1; ++x) {
            const float h = data.GetHeight(x, z);
            c.minHeight = std::min(c.minHeight, h);
            c.maxHeight = std::max(c.maxHeight, h);
        }
}

void TerrainChunks::Bounds(const Chunk& c, Vector3 origin, Vector3 spacing, Vector3& min,
                           Vector3& max) const {
    min = origin +
          Vector3{static_cast<float>(c.x0) * spacing.x, c.minHeight, static_cast<float>(c.z0) * spacing.z};
    max = origin +
          Vector3{static_cast<float>(c.x1) * spacing.x, c.maxHeight, static_cast<float>(c.z1) * spacing.z};
}

} // namespace gw
