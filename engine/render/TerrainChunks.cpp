/*
 * Cuts a height grid into blocks and chunks, measures how far each strays when drawn coarsely, and
 * turns the squares into triangle indices and skirt depths. Build lays out and measures the blocks
 * before the chunks, because MeasureChunk reads its blocks' results; Refresh keeps that order
 * inside each chunk. SeamsOf then weighs those errors against the steps of the blocks around a
 * piece, so the caller must have settled every block's step first. Neighbouring squares share
 * their edge samples, so loops over samples include x1 and z1 while loops over cells stop before
 * them.
 */
#include "engine/render/TerrainChunks.h"

#include <algorithm>
#include <cmath>

#include "engine/terrain/TerrainData.h"

namespace gw {
namespace {

// The most the samples of square `c` stray from its surface drawn at `step`: each sample against
// the coarse cell's triangles, split along the diagonal from (x, z + step) to (x + step, z) as
// the grid is.
float Stray(const TerrainData& data, const TerrainChunks::Chunk& c, int step) {
    // At step 1 each sample is itself a corner of the drawn grid, so nothing can stray.
    if (step <= 1) return 0.0f;
    float error = 0.0f;
    for (int z = c.z0; z <= c.z1; ++z)
        for (int x = c.x0; x <= c.x1; ++x) {
            // The clamp gives the samples on the far edge to the last cell instead of one past the
            // square. With x0 = 0, x1 = 8 and step 4, x = 8 rounds to 8, is held to 4 and gets u =
            // 1. This needs a step that divides the square, which StepAt ensures.
            const int cx = std::min(c.x0 + (x - c.x0) / step * step, c.x1 - step);
            const int cz = std::min(c.z0 + (z - c.z0) / step * step, c.z1 - step);
            const float u = static_cast<float>(x - cx) / static_cast<float>(step);
            const float v = static_cast<float>(z - cz) / static_cast<float>(step);
            const float h10 = data.GetHeight(cx + step, cz), h01 = data.GetHeight(cx, cz + step);
            // Weights the three corners of whichever triangle holds the sample. At u = v = 0.75
            // the sample is past the diagonal, so the far corner counts 0.5 and h10 and h01 0.25
            // each. This must follow the same diagonal as AppendSurface, or the error would
            // describe another surface.
            const float drawn = u + v <= 1.0f ? data.GetHeight(cx, cz) * (1.0f - u - v) + h10 * u + h01 * v
                                              : data.GetHeight(cx + step, cz + step) * (u + v - 1.0f) +
                                                    h10 * (1.0f - v) + h01 * (1.0f - u);
            error = std::max(error, std::abs(data.GetHeight(x, z) - drawn));
        }
    return error;
}

} // namespace

void TerrainChunks::Build(const TerrainData& data, int cellsPerChunk) {
    // Rounded down to whole blocks, and at least one, so that a block never straddles two chunks:
    // 20 becomes 16, and 5 becomes 8.
    cells_ = std::max(cellsPerChunk / kBlockCells, 1) * kBlockCells;
    gridCells_ = data.heightmapResolution() - 1;
    // Rounded up, so a leftover strip gets a narrower chunk of its own: 100 cells in chunks of 32
    // make 4 a row, the last only 4 cells wide.
    const int perRow = (gridCells_ + cells_ - 1) / cells_;
    blocksPerRow_ = (gridCells_ + kBlockCells - 1) / kBlockCells;
    blocks_.clear();
    for (int bz = 0; bz < blocksPerRow_; ++bz)
        for (int bx = 0; bx < blocksPerRow_; ++bx) {
            Chunk b{bx * kBlockCells,
                    bz * kBlockCells,
                    std::min((bx + 1) * kBlockCells, gridCells_),
                    std::min((bz + 1) * kBlockCells, gridCells_),
                    0,
                    0};
            MeasureBlock(data, b);
            blocks_.push_back(b);
        }
    chunks_.clear();
    blocksIn_.clear();
    for (int cz = 0; cz < perRow; ++cz)
        for (int cx = 0; cx < perRow; ++cx) {
            chunks_.push_back({cx * cells_, cz * cells_, std::min((cx + 1) * cells_, gridCells_),
                               std::min((cz + 1) * cells_, gridCells_), 0, 0});
            const Chunk& c = chunks_.back();
            std::vector<size_t>& in = blocksIn_.emplace_back();
            // BlockAt relies on gridCells_ and blocksPerRow_ set above. Each x and z here is the
            // low corner of a block inside the grid, so it never answers -1.
            for (int z = c.z0; z < c.z1; z += kBlockCells)
                for (int x = c.x0; x < c.x1; x += kBlockCells)
                    in.push_back(static_cast<size_t>(BlockAt(x, z)));
            MeasureChunk(data, chunks_.size() - 1);
        }
}

std::vector<size_t> TerrainChunks::Refresh(const TerrainData& data, const RectInt& samples) {
    std::vector<size_t> measured;
    if (samples.empty()) return measured;
    auto touches = [&](const Chunk& c) {
        // The far edge counts as part of the square because its samples are shared. A change to
        // sample 8 alone reaches both the block from 0 to 8 and the one from 8 to 16.
        return c.x0 < samples.xMax() && samples.x <= c.x1 && c.z0 < samples.yMax() && samples.y <= c.z1;
    };
    for (size_t i = 0; i < chunks_.size(); ++i) {
        if (!touches(chunks_[i])) continue;
        // A block belongs to one chunk only, so none is measured or returned twice. The list
        // follows the order of the chunks, not of the block numbers.
        for (size_t b : blocksIn_[i])
            if (touches(blocks_[b])) {
                MeasureBlock(data, blocks_[b]);
                measured.push_back(b);
            }
        MeasureChunk(data, i);
    }
    return measured;
}

int TerrainChunks::BlockAt(int x, int z) const {
    // Negative values must be caught before the division, which rounds towards zero and would put
    // -1 in block 0. The last row and column of samples start no cell, so they are outside too.
    if (x < 0 || z < 0 || x >= gridCells_ || z >= gridCells_) return -1;
    return z / kBlockCells * blocksPerRow_ + x / kBlockCells;
}

int TerrainChunks::StepAt(const Chunk& c, int level) {
    int step = 1 << level;
    // Both sides must divide evenly. A block 8 cells wide asked for level 5 goes from 32 through
    // 16 to 8; one 6 cells wide ends at 2. Step 1 divides anything, so the loop ends.
    while (step > 1 && ((c.x1 - c.x0) % step != 0 || (c.z1 - c.z0) % step != 0))
        step /= 2;
    return step;
}

std::vector<TerrainChunks::Chunk> TerrainChunks::BlocksOf(const Chunk& c, int step, int cells) {
    // The width is the largest multiple of `step` that fits in `cells`, or one step if none does:
    // 8 cells at step 4 give 8, at step 16 they give 16.
    const int size = std::max(cells, step) / step * step;
    // The squares' errors are left at zero, which is no measurement; a shape error has to be taken
    // from the chunk or block itself.
    std::vector<Chunk> blocks;
    for (int z = c.z0; z < c.z1; z += size)
        for (int x = c.x0; x < c.x1; x += size)
            blocks.push_back(
                {x, z, std::min(x + size, c.x1), std::min(z + size, c.z1), c.minHeight, c.maxHeight, {}});
    return blocks;
}

void TerrainChunks::AppendSurface(const Chunk& c, int step, int resolution,
                                  std::vector<std::uint32_t>& indices) {
    const auto res = static_cast<std::uint32_t>(resolution);
    auto at = [res](int x, int z) {
        return static_cast<std::uint32_t>(z) * res + static_cast<std::uint32_t>(x);
    };
    for (int z = c.z0; z < c.z1; z += step)
        for (int x = c.x0; x < c.x1; x += step) {
            indices.insert(indices.end(), {at(x, z), at(x, z + step), at(x + step, z)});
            indices.insert(indices.end(), {at(x + step, z), at(x, z + step), at(x + step, z + step)});
        }
}

void TerrainChunks::AppendSkirt(const Chunk& c, Side side, int step, int resolution,
                                std::vector<std::uint32_t>& indices) {
    const auto res = static_cast<std::uint32_t>(resolution);
    auto at = [res](int x, int z) {
        return static_cast<std::uint32_t>(z) * res + static_cast<std::uint32_t>(x);
    };
    // The second copy of the grid starts after res * res vertices, so the same sample there is
    // that much further on.
    auto below = [res](std::uint32_t i) { return i + res * res; };
    auto skirt = [&](std::uint32_t a, std::uint32_t b, bool flip) {
        // Swapping the ends turns the winding round. Walking towards higher x faces the quad to
        // low z, and walking towards higher z faces it to high x, so the two opposite sides need
        // the flip.
        if (flip) std::swap(a, b);
        indices.insert(indices.end(), {a, b, below(b), a, below(b), below(a)});
    };
    if (side == kLowZ || side == kHighZ) {
        const int z = side == kLowZ ? c.z0 : c.z1;
        for (int x = c.x0; x < c.x1; x += step)
            skirt(at(x, z), at(x + step, z), side == kHighZ);
    } else {
        const int x = side == kLowX ? c.x0 : c.x1;
        for (int z = c.z0; z < c.z1; z += step)
            skirt(at(x, z), at(x, z + step), side == kLowX);
    }
}

float TerrainChunks::Gap(const Chunk& piece, size_t chunk, int coarser) const {
    // A block's own errors reach to its own width; a chunk's beyond.
    const Chunk& measured =
        coarser <= kBlockCells ? blocks_[static_cast<size_t>(BlockAt(piece.x0, piece.z0))] : chunks_[chunk];
    // Finds the level whose step is `coarser`: 4 gives level 2. StepAt then confirms that the
    // square really was measured at that step and not at a finer one it fell back to.
    int level = 0;
    while ((1 << level) < coarser)
        ++level;
    // A step the square cannot take itself is bounded by its whole height range.
    return level < kLevels && StepAt(measured, level) == coarser ? measured.error[static_cast<size_t>(level)]
                                                                 : measured.maxHeight - measured.minHeight;
}

TerrainChunks::Seams TerrainChunks::SeamsOf(const Chunk& piece, int step, size_t chunk,
                                            const std::vector<int>& blockSteps, float margin,
                                            float edgeDepth) const {
    const Chunk& c = chunks_[chunk];
    Seams seams;
    for (Side side : kSides) {
        // The blocks across this side, one per block's width along it.
        const bool alongX = side == kLowZ || side == kHighZ;
        // These are cell positions, not samples: the cell before the low edge starts one sample
        // lower, while the cell beyond the high edge starts on the edge itself.
        const int across = side == kLowZ    ? piece.z0 - 1
                           : side == kHighZ ? piece.z1
                           : side == kLowX  ? piece.x0 - 1
                                            : piece.x1;
        const int from = alongX ? piece.x0 : piece.z0, to = alongX ? piece.x1 : piece.z1;
        if (across < 0 || across >= gridCells_) {
            seams.sides |= side;
            // With no neighbour's step to go by, the chunk's whole height range stands in for the
            // gap.
            seams.depth = std::max(seams.depth, std::max(edgeDepth, c.maxHeight - c.minHeight + margin));
            continue;
        }
        for (int along = from; along < to; along += kBlockCells) {
            const int n = alongX ? BlockAt(along, across) : BlockAt(across, along);
            // A neighbour out of view draws nothing to meet.
            const int other = blockSteps[static_cast<size_t>(n)];
            // Equal steps put the same samples on both sides of the edge.
            if (other == 0 || other == step) continue;
            seams.sides |= side;
            // The coarser of the two steps decides, whichever side has it, since its straight edge
            // is what the finer samples stand off. One depth serves all the piece's sides, so the
            // deepest gap wins.
            seams.depth = std::max(seams.depth, Gap(piece, chunk, std::max(other, step)) + margin);
        }
    }
    return seams;
}

void TerrainChunks::MeasureBlock(const TerrainData& data, Chunk& b) {
    b.minHeight = b.maxHeight = data.GetHeight(b.x0, b.z0);
    for (int z = b.z0; z <= b.z1; ++z)
        for (int x = b.x0; x <= b.x1; ++x) {
            const float h = data.GetHeight(x, z);
            b.minHeight = std::min(b.minHeight, h);
            b.maxHeight = std::max(b.maxHeight, h);
        }
    for (int level = 0; level < kLevels; ++level) {
        const int step = StepAt(b, level);
        // Levels that fall back to the same step share one result, saving another scan. A block 4
        // cells wide has steps 1, 2, 4, 4, so level 3 copies level 2.
        b.error[static_cast<size_t>(level)] = level > 0 && step == StepAt(b, level - 1)
                                                  ? b.error[static_cast<size_t>(level - 1)]
                                                  : Stray(data, b, step);
    }
}

void TerrainChunks::MeasureChunk(const TerrainData& data, size_t i) {
    Chunk& c = chunks_[i];
    const std::vector<size_t>& in = blocksIn_[i];
    // Every chunk is at least one cell wide and so holds a block; front() depends on that.
    c.minHeight = blocks_[in.front()].minHeight;
    c.maxHeight = blocks_[in.front()].maxHeight;
    // Cleared because the loop below only ever raises the errors: without it, a pit filled in
    // again would keep its old error and hold the chunk fine.
    c.error = {};
    for (size_t b : in) {
        c.minHeight = std::min(c.minHeight, blocks_[b].minHeight);
        c.maxHeight = std::max(c.maxHeight, blocks_[b].maxHeight);
        for (int level = 0; level < kBlockLevels; ++level)
            c.error[static_cast<size_t>(level)] =
                std::max(c.error[static_cast<size_t>(level)], blocks_[b].error[static_cast<size_t>(level)]);
    }
    // At these steps a drawn cell spans several blocks, whose own errors say nothing about it, so
    // the chunk's samples are scanned directly.
    for (int level = kBlockLevels; level < kLevels; ++level)
        c.error[static_cast<size_t>(level)] = Stray(data, c, StepAt(c, level));
}

void TerrainChunks::Bounds(const Chunk& c, Vector3 origin, Vector3 spacing, Vector3& min,
                           Vector3& max) const {
    // The measured heights are already in metres, so only x and z are scaled by `spacing`. The box
    // is only as current as the last Build or Refresh.
    min = origin +
          Vector3{static_cast<float>(c.x0) * spacing.x, c.minHeight, static_cast<float>(c.z0) * spacing.z};
    max = origin +
          Vector3{static_cast<float>(c.x1) * spacing.x, c.maxHeight, static_cast<float>(c.z1) * spacing.z};
}

} // namespace gw
