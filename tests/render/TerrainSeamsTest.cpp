#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/TerrainChunks.h"
#include "engine/render/TerrainGpu.h"
#include "engine/terrain/TerrainData.h"

namespace gw::test {
namespace {

using Side = TerrainChunks::Side;

// 4 x 4 chunks of 32 cells, every sample at its own height: no two neighbours alike.
TerrainData Bumpy() {
    TerrainData data(129, {32, 20, 32});
    FloatArray2D heights(129, 129, 0.0f);
    for (int z = 0; z < 129; ++z)
        for (int x = 0; x < 129; ++x)
            heights(z, x) = 0.3f + 0.05f * std::sin(static_cast<float>(x * 7 + z * 13)) +
                            0.02f * std::cos(static_cast<float>(x * x + 3 * z));
    data.SetHeights(0, 0, heights);
    return data;
}

// 4 x 4 chunks of 32 cells, 16 x 16 blocks of 8: block (bx, bz) is number bz * 16 + bx.
size_t BlockNumber(int bx, int bz) {
    return static_cast<size_t>(bz * 16 + bx);
}

// The square a piece of the chunk holding block (bx, bz) covers at `step`: the block itself up
// to a block's width, else the chunk's cell of that step round it.
TerrainChunks::Chunk PieceAt(const TerrainChunks& chunks, int bx, int bz, int step) {
    const auto& block = chunks.blocks()[BlockNumber(bx, bz)];
    if (step <= TerrainChunks::kBlockCells) return block;
    const int x0 = block.x0 / step * step, z0 = block.z0 / step * step;
    return {x0, z0, x0 + step, z0 + step, 0, 0, {}};
}

size_t ChunkOf(int bx, int bz) {
    return static_cast<size_t>(bz / 4 * 4 + bx / 4);
}

// Every block at `step`, but the chunk (or the block) `steps` names at its own; a step coarser
// than a block is the whole chunk's.
std::vector<int> BlockSteps(int all, const std::vector<std::tuple<int, int, int>>& steps) {
    std::vector<int> out(256, all);
    for (auto [bx, bz, step] : steps)
        for (int z = 0; z < 16; ++z)
            for (int x = 0; x < 16; ++x)
                if (step > TerrainChunks::kBlockCells ? ChunkOf(x, z) == ChunkOf(bx, bz) : x == bx && z == bz)
                    out[BlockNumber(x, z)] = step;
    return out;
}

TEST(TerrainSeamsTest, SkirtsHangOnlyWhereTheNeighboursStepDiffersOrTheTerrainEnds) {
    TerrainData data(129, {32, 20, 32});
    TerrainChunks chunks;
    chunks.Build(data, 32);
    ASSERT_EQ(chunks.blocks().size(), 256u);
    // Block (5, 5) lies inside chunk 5 (blocks 4 to 7 each way); block (7, 5) on its high x edge,
    // across which block (8, 5) lies in chunk 6.
    struct Case {
        const char* what;
        int bx, bz, step;
        std::vector<std::tuple<int, int, int>> steps; // blocks drawn at other than step 2
        unsigned sides;
    };
    const Case cases[] = {
        {"all at one step", 5, 5, 2, {}, 0},
        {"a coarser block beside it in its chunk", 5, 5, 2, {{6, 5, 4}}, TerrainChunks::kHighX},
        {"a finer block across the chunk's edge", 7, 5, 2, {{8, 5, 1}}, TerrainChunks::kHighX},
        {"a neighbouring chunk coarser than a block", 7, 5, 2, {{8, 5, 16}}, TerrainChunks::kHighX},
        {"the block itself finer than all round", 5, 5, 1, {{5, 5, 1}}, 15},
        {"neighbours out of view", 5, 5, 1, {{5, 5, 1}, {4, 5, 0}, {5, 4, 0}, {5, 6, 1}, {6, 5, 1}}, 0},
        {"the terrain's corner", 0, 0, 2, {}, TerrainChunks::kLowZ | TerrainChunks::kLowX},
        {"a coarse chunk's cell, one of the two blocks beside one side finer",
         5,
         5,
         16,
         {{5, 5, 16}, {6, 5, 2}},
         TerrainChunks::kHighX | TerrainChunks::kLowX |
             TerrainChunks::kLowZ}, // its high z neighbours are its chunk's
        {"a coarse chunk's cell among chunks of its step",
         5,
         5,
         16,
         {{5, 5, 16}, {1, 1, 16}, {9, 5, 16}, {5, 9, 16}},
         TerrainChunks::kLowZ | TerrainChunks::kLowX},
        {"the far corner's block, the block beside it coarser",
         15,
         15,
         2,
         {{14, 15, 8}},
         TerrainChunks::kHighZ | TerrainChunks::kHighX | TerrainChunks::kLowX},
    };
    for (const Case& c : cases) {
        const std::vector<int> steps = BlockSteps(2, c.steps);
        EXPECT_EQ(
            chunks
                .SeamsOf(PieceAt(chunks, c.bx, c.bz, c.step), c.step, ChunkOf(c.bx, c.bz), steps, 0.0f, 0.0f)
                .sides,
            c.sides)
            << c.what;
    }
}

// Wherever two pieces drawn at different steps meet, the higher edge's skirt reaches down to the
// lower edge at every sample along the seam (a skirt hangs facing out, so the higher side's is the
// one seen through the gap), for every pairing of steps: two blocks of one chunk, and two pieces
// across a chunk's edge, a block or a whole chunk's coarse cell on either side.
TEST(TerrainSeamsTest, SkirtsCloseEverySeamAtEveryPairingOfSteps) {
    const TerrainData data = Bumpy();
    TerrainChunks chunks;
    chunks.Build(data, 32);
    struct Pairing {
        const char* what;
        int ax, az, bx, bz; // block a's high x edge meets block b
        int most;           // the coarsest step either may take there
    };
    const Pairing pairings[] = {{"inside a chunk", 5, 5, 6, 5, 8}, {"across a chunk's edge", 7, 5, 8, 5, 32}};
    for (const Pairing& p : pairings)
        for (int a = 1; a <= p.most; a *= 2)
            for (int b = 1; b <= p.most; b *= 2) {
                const std::vector<int> steps = BlockSteps(2, {{p.ax, p.az, a}, {p.bx, p.bz, b}});
                const auto pa = PieceAt(chunks, p.ax, p.az, a), pb = PieceAt(chunks, p.bx, p.bz, b);
                ASSERT_EQ(pa.x1, pb.x0);
                const auto sa = chunks.SeamsOf(pa, a, ChunkOf(p.ax, p.az), steps, 0.0f, 0.0f);
                const auto sb = chunks.SeamsOf(pb, b, ChunkOf(p.bx, p.bz), steps, 0.0f, 0.0f);
                const std::string what =
                    std::string(p.what) + ", steps " + std::to_string(a) + " and " + std::to_string(b);
                EXPECT_EQ((sa.sides & TerrainChunks::kHighX) != 0, a != b) << what;
                EXPECT_EQ((sb.sides & TerrainChunks::kLowX) != 0, a != b) << what;
                // Each side's edge as drawn: straight between its step's samples.
                auto edge = [&](const TerrainChunks::Chunk& piece, int step, int z) {
                    const int z0 = piece.z0 + (z - piece.z0) / step * step;
                    const int z1 = std::min(z0 + step, piece.z1);
                    const float t =
                        z1 == z0 ? 0.0f : static_cast<float>(z - z0) / static_cast<float>(z1 - z0);
                    return data.GetHeight(pa.x1, z0) * (1.0f - t) + data.GetHeight(pa.x1, z1) * t;
                };
                float widest = 0.0f;
                for (int z = std::max(pa.z0, pb.z0); z <= std::min(pa.z1, pb.z1); ++z) {
                    const float ha = edge(pa, a, z), hb = edge(pb, b, z);
                    widest = std::max(widest, std::abs(ha - hb));
                    if (ha > hb) {
                        EXPECT_LE(ha - sa.depth, hb + 1e-5f) << what << ", z " << z;
                    } else {
                        EXPECT_LE(hb - sb.depth, ha + 1e-5f) << what << ", z " << z;
                    }
                }
                if (a != b) {
                    EXPECT_GT(widest, 0.0f) << what << ": the bumps must open a gap";
                }
            }
}

// Each square's triangles cover its cells once, facing up, at every step it can take, and each
// skirt faces out of the square, for blocks, whole chunks and the narrow ones at a far edge.
TEST(TerrainSeamsTest, SurfacesCoverTheirSquareOnceAndSkirtsFaceOut) {
    const int res = 100;
    const TerrainChunks::Chunk squares[] = {{40, 16, 48, 24, 0, 0, {}},
                                            {32, 64, 64, 96, 0, 0, {}},
                                            {96, 0, 99, 8, 0, 0, {}},
                                            {0, 0, 24, 12, 0, 0, {}}};
    for (const auto& c : squares)
        for (int level = 0; level < TerrainChunks::kLevels; ++level) {
            const int step = TerrainChunks::StepAt(c, level);
            const std::string what = "square at " + std::to_string(c.x0) + ", " + std::to_string(c.z0) +
                                     ", step " + std::to_string(step);
            std::vector<std::uint32_t> indices;
            TerrainChunks::AppendSurface(c, step, res, indices);
            ASSERT_EQ(indices.size() % 3, 0u);
            auto at = [&](std::uint32_t i) {
                return Vector3{static_cast<float>(i % (res * res) % res), i >= res * res ? -1.0f : 0.0f,
                               static_cast<float>(i % (res * res) / res)};
            };
            auto facing = [&](size_t t) {
                const Vector3 a = at(indices[t]), b = at(indices[t + 1]), d = at(indices[t + 2]);
                return Vector3::Cross(b - a, d - a);
            };
            // A point inside each quarter of each cell, off every triangle's edges.
            std::vector<int> covered(static_cast<size_t>((c.x1 - c.x0) * (c.z1 - c.z0) * 4), 0);
            for (size_t t = 0; t < indices.size(); t += 3) {
                EXPECT_GT(facing(t).y, 0.0f) << what;
                const Vector3 a = at(indices[t]), b = at(indices[t + 1]), d = at(indices[t + 2]);
                auto side = [](Vector3 p, Vector3 q, float x, float z) {
                    return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x);
                };
                for (int z = c.z0; z < c.z1; ++z)
                    for (int x = c.x0; x < c.x1; ++x)
                        for (int q = 0; q < 4; ++q) {
                            const float px = static_cast<float>(x) + 0.3f + 0.4f * static_cast<float>(q % 2);
                            const float pz = static_cast<float>(z) + 0.27f + 0.4f * static_cast<float>(q / 2);
                            const float s0 = side(a, b, px, pz), s1 = side(b, d, px, pz),
                                        s2 = side(d, a, px, pz);
                            if ((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0))
                                ++covered[static_cast<size_t>(((z - c.z0) * (c.x1 - c.x0) + (x - c.x0)) * 4 +
                                                              q)];
                        }
            }
            for (int n : covered)
                ASSERT_EQ(n, 1) << what;
            const Vector3 outward[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
            for (size_t s = 0; s < 4; ++s) {
                indices.clear();
                TerrainChunks::AppendSkirt(c, TerrainChunks::kSides[s], step, res, indices);
                const int length = s < 2 ? c.x1 - c.x0 : c.z1 - c.z0;
                EXPECT_EQ(indices.size(), static_cast<size_t>(length / step * 6)) << what;
                for (size_t t = 0; t < indices.size(); t += 3)
                    EXPECT_GT(Vector3::Dot(facing(t), outward[s]), 0.0f) << what << ", side " << s;
            }
        }
}

// The blocks a chunk's surface is drawn in leave no cell out and draw none twice, on the samples
// of every step the chunk can take, for whole chunks and the narrow ones at a terrain's far edge.
TEST(TerrainSeamsTest, BlocksCoverTheirChunkOnceAtEveryStep) {
    const TerrainChunks::Chunk chunks[] = {
        {32, 64, 64, 96, 1, 2, {}}, {96, 0, 99, 32, 1, 2, {}}, {0, 0, 24, 12, 0, 0, {}}};
    for (const auto& c : chunks)
        for (int level = 0; level < TerrainChunks::kLevels; ++level) {
            const int step = TerrainChunks::StepAt(c, level);
            std::vector<int> covered(static_cast<size_t>((c.x1 - c.x0) * (c.z1 - c.z0)), 0);
            for (const auto& b : TerrainChunks::BlocksOf(c, step, 8)) {
                EXPECT_EQ(b.minHeight, c.minHeight);
                EXPECT_EQ(b.maxHeight, c.maxHeight);
                for (int v : {b.x0 - c.x0, b.x1 - c.x0, b.z0 - c.z0, b.z1 - c.z0})
                    EXPECT_EQ(v % step, 0) << "off the step's samples";
                for (int z = b.z0; z < b.z1; ++z)
                    for (int x = b.x0; x < b.x1; ++x) {
                        ASSERT_TRUE(x >= c.x0 && x < c.x1 && z >= c.z0 && z < c.z1);
                        ++covered[static_cast<size_t>((z - c.z0) * (c.x1 - c.x0) + (x - c.x0))];
                    }
            }
            for (int n : covered)
                ASSERT_EQ(n, 1) << "chunk at " << c.x0 << ", " << c.z0 << ", step " << step;
        }
}

TEST(TerrainSeamsTest, TheStepGrowsWithDistanceAndAGrazingView) {
    struct Case {
        float distance, height, spacing;
        int step;
    };
    const Case cases[] = {
        {5, 5, 1, 1},        // close, from above
        {100, 100, 1, 8},    // from above: 0.08 rad a cell
        {100, 2, 1, 16},     // at a grazing angle: wider, up to 0.24 rad
        {100, -3, 1, 16},    // from below its top: as grazing
        {1000, 1000, 1, 32}, // never coarser than the chunk's own 32 cells
        {0, 0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TerrainGpu::StepFor(c.distance, c.height, c.spacing), c.step)
            << c.distance << " m, " << c.height << " m up";
    int last = 1;
    for (float d = 1; d < 2000; d *= 1.3f) {
        const int step = TerrainGpu::StepFor(d, 4, 0.5f);
        EXPECT_GE(step, last) << d;
        last = step;
    }
}

// Flat ground goes as coarse as the view allows; a dug pit keeps the steps that show it in the
// blocks it lies in, and only there.
TEST(TerrainSeamsTest, AShapeHoldsTheStepOfItsOwnBlocksOnly) {
    TerrainData data(129, {32, 20, 32});
    data.SetHeights(0, 0, FloatArray2D(129, 129, 0.5f));
    data.SetHeights(41, 41, FloatArray2D(3, 3, 0.45f)); // a pit 1 m deep in chunk 5, block (5, 5)
    TerrainChunks chunks;
    chunks.Build(data, 32);
    const auto& flat = chunks.chunks()[0];
    const auto& dug = chunks.chunks()[5];
    for (float e : flat.error)
        EXPECT_EQ(e, 0.0f);
    EXPECT_EQ(dug.error[0], 0.0f);
    EXPECT_NEAR(dug.error[4], 1.0f, 1e-4f) << "a 3-sample pit between samples 16 apart";
    const int wanted = TerrainGpu::StepFor(30, 4, 0.25f);
    ASSERT_GE(wanted, 16);
    EXPECT_EQ(1 << TerrainGpu::LevelFor(flat, 30, 4, 0.25f), wanted);
    EXPECT_LT(1 << TerrainGpu::LevelFor(dug, 30, 4, 0.25f), 4) << "the pit's samples stay drawn";
    const int most = TerrainChunks::kBlockLevels - 1;
    for (size_t b : chunks.BlocksIn(5)) {
        const auto& block = chunks.blocks()[b];
        const bool pit = b == BlockNumber(5, 5);
        EXPECT_EQ(TerrainGpu::ShapeLevel(block, most, TerrainGpu::kShapeError * 30) < 2, pit)
            << "block at " << block.x0 << ", " << block.z0;
        EXPECT_EQ(block.minHeight, pit ? 9.0f : 10.0f);
    }
    // After filling the pit in, the chunk goes coarse again.
    data.SetHeights(41, 41, FloatArray2D(3, 3, 0.5f));
    chunks.Refresh(data, {41, 41, 3, 3});
    EXPECT_EQ(1 << TerrainGpu::LevelFor(chunks.chunks()[5], 30, 4, 0.25f), wanted);
}

} // namespace
} // namespace gw::test
