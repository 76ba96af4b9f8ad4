#include "engine/render/TerrainChunks.h"

#include <algorithm>
#include <cmath>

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

int TerrainChunks::Neighbour(size_t i, Side side) const {
    const int x = static_cast<int>(i) % perRow_, z = static_cast<int>(i) / perRow_;
    const int nx = x + (side == kHighX) - (side == kLowX), nz = z + (side == kHighZ) - (side == kLowZ);
    if (nx < 0 || nz < 0 || nx >= perRow_ || nz >= perRow_) return -1;
    return nz * perRow_ + nx;
}

int TerrainChunks::StepAt(const Chunk& c, int level) {
    int step = 1 << level;
    while (step > 1 && ((c.x1 - c.x0) % step != 0 || (c.z1 - c.z0) % step != 0))
        step /= 2;
    return step;
}

std::vector<TerrainChunks::Chunk> TerrainChunks::BlocksOf(const Chunk& c, int step, int cells) {
    const int size = std::max(cells, step) / step * step;
    std::vector<Chunk> blocks;
    for (int z = c.z0; z < c.z1; z += size)
        for (int x = c.x0; x < c.x1; x += size)
            blocks.push_back(
                {x, z, std::min(x + size, c.x1), std::min(z + size, c.z1), c.minHeight, c.maxHeight, {}});
    return blocks;
}

TerrainChunks::Seams TerrainChunks::SeamsOf(size_t i, const std::vector<int>& steps, float margin,
                                            float edgeDepth) const {
    const Chunk& c = chunks_[i];
    Seams seams;
    for (Side side : kSides) {
        const int n = Neighbour(i, side);
        if (n < 0) {
            seams.sides |= side;
            seams.depth = std::max(seams.depth, std::max(edgeDepth, c.maxHeight - c.minHeight + margin));
            continue;
        }
        // A neighbour out of view draws nothing to meet.
        const int other = steps[static_cast<size_t>(n)];
        if (other == 0 || other == steps[i]) continue;
        seams.sides |= side;
        const int coarser = std::max(other, steps[i]);
        int level = 0;
        while ((1 << level) < coarser)
            ++level;
        // A step this chunk cannot take itself is bounded by its whole height range.
        const float gap = level < kLevels && StepAt(c, level) == coarser ? c.error[static_cast<size_t>(level)]
                                                                         : c.maxHeight - c.minHeight;
        seams.depth = std::max(seams.depth, gap + margin);
    }
    return seams;
}

void TerrainChunks::Measure(const TerrainData& data, Chunk& c) const {
    c.minHeight = c.maxHeight = data.GetHeight(c.x0, c.z0);
    for (int z = c.z0; z <= c.z1; ++z)
        for (int x = c.x0; x <= c.x1; ++x) {
            const float h = data.GetHeight(x, z);
            c.minHeight = std::min(c.minHeight, h);
            c.maxHeight = std::max(c.maxHeight, h);
        }
    c.error[0] = 0.0f;
    for (int level = 1; level < kLevels; ++level) {
        const int step = StepAt(c, level);
        float error = 0.0f;
        // Each sample against the coarse cell's triangles, split along the diagonal from
        // (x, z + step) to (x + step, z) as the grid is.
        for (int z = c.z0; z <= c.z1; ++z)
            for (int x = c.x0; x <= c.x1; ++x) {
                const int cx = std::min(c.x0 + (x - c.x0) / step * step, c.x1 - step);
                const int cz = std::min(c.z0 + (z - c.z0) / step * step, c.z1 - step);
                const float u = static_cast<float>(x - cx) / static_cast<float>(step);
                const float v = static_cast<float>(z - cz) / static_cast<float>(step);
                const float h10 = data.GetHeight(cx + step, cz), h01 = data.GetHeight(cx, cz + step);
                const float drawn = u + v <= 1.0f
                                        ? data.GetHeight(cx, cz) * (1.0f - u - v) + h10 * u + h01 * v
                                        : data.GetHeight(cx + step, cz + step) * (u + v - 1.0f) +
                                              h10 * (1.0f - v) + h01 * (1.0f - u);
                error = std::max(error, std::abs(data.GetHeight(x, z) - drawn));
            }
        c.error[static_cast<size_t>(level)] = error;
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
