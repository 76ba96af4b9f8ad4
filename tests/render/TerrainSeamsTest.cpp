#include <gtest/gtest.h>

#include <cmath>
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

TEST(TerrainSeamsTest, SkirtsHangOnlyWhereTheNeighboursStepDiffersOrTheTerrainEnds) {
    TerrainData data(129, {32, 20, 32});
    TerrainChunks chunks;
    chunks.Build(data, 32);
    // Chunk 5 lies inside (x 1, z 1); 6 is across its high x edge, 9 across its high z edge.
    struct Case {
        const char* what;
        size_t chunk;
        std::vector<std::pair<size_t, int>> steps; // chunks drawn at other than step 2
        unsigned sides;
    };
    const Case cases[] = {
        {"all at one step", 5, {}, 0},
        {"a coarser neighbour", 5, {{6, 4}}, TerrainChunks::kHighX},
        {"a finer neighbour", 5, {{9, 1}}, TerrainChunks::kHighZ},
        {"the chunk itself finer than all round", 5, {{5, 1}}, 15},
        {"a neighbour out of view", 5, {{4, 0}, {1, 0}}, 0},
        {"the terrain's corner", 0, {}, TerrainChunks::kLowZ | TerrainChunks::kLowX},
        {"the far corner, one neighbour coarser",
         15,
         {{14, 8}},
         TerrainChunks::kHighZ | TerrainChunks::kHighX | TerrainChunks::kLowX},
    };
    for (const Case& c : cases) {
        std::vector<int> steps(16, 2);
        for (auto [i, step] : c.steps)
            steps[i] = step;
        EXPECT_EQ(chunks.SeamsOf(c.chunk, steps, 0.0f, 0.0f).sides, c.sides) << c.what;
    }
}

// Each chunk on a seam hangs its skirt deep enough to close the widest gap between its edge and
// its neighbour's, for every pair of steps the two may be drawn at.
TEST(TerrainSeamsTest, SkirtsReachAcrossEveryGapBetweenSteps) {
    const TerrainData data = Bumpy();
    TerrainChunks chunks;
    chunks.Build(data, 32);
    const size_t a = 5, b = 6; // b across a's high x edge, x = 64
    const auto& ca = chunks.chunks()[a];
    for (int fine = 1; fine <= 32; fine *= 2)
        for (int coarse = fine * 2; coarse <= 32; coarse *= 2) {
            float gap = 0.0f;
            for (int z = ca.z0; z < ca.z1; z += coarse)
                for (int k = fine; k < coarse; k += fine) {
                    const float t = static_cast<float>(k) / static_cast<float>(coarse);
                    const float line =
                        data.GetHeight(64, z) * (1.0f - t) + data.GetHeight(64, z + coarse) * t;
                    gap = std::max(gap, std::abs(data.GetHeight(64, z + k) - line));
                }
            ASSERT_GT(gap, 0.0f);
            for (auto [first, second] : {std::pair{fine, coarse}, std::pair{coarse, fine}}) {
                std::vector<int> steps(16, 0);
                steps[a] = first;
                steps[b] = second;
                for (size_t chunk : {a, b}) {
                    const auto seams = chunks.SeamsOf(chunk, steps, 0.0f, 0.0f);
                    EXPECT_NE(seams.sides, 0u);
                    EXPECT_GE(seams.depth, gap) << "chunk " << chunk << " at " << steps[chunk] << " beside "
                                                << steps[chunk == a ? b : a];
                }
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

// Flat ground goes as coarse as the view allows; a dug pit keeps the steps that show it.
TEST(TerrainSeamsTest, AChunksShapeHoldsItsStep) {
    TerrainData data(129, {32, 20, 32});
    data.SetHeights(0, 0, FloatArray2D(129, 129, 0.5f));
    data.SetHeights(40, 40, FloatArray2D(3, 3, 0.45f)); // a pit 1 m deep in chunk 5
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
    // After filling the pit in, the chunk goes coarse again.
    data.SetHeights(40, 40, FloatArray2D(3, 3, 0.5f));
    chunks.Refresh(data, {40, 40, 3, 3});
    EXPECT_EQ(1 << TerrainGpu::LevelFor(chunks.chunks()[5], 30, 4, 0.25f), wanted);
}

} // namespace
} // namespace gw::test
