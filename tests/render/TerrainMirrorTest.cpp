/*
 * Checks how edits to terrain data become partial updates. TerrainMirror is asked through Sync
 * what changed since its previous call, so a test drains the first full upload before it digs and
 * each later Sync answers only for the edits in between. TerrainChunks is told the changed
 * rectangle through Refresh instead, and its height ranges and errors are compared with known
 * heights or with a fresh Build of the same data.
 */
#include "engine/render/TerrainMirror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/TerrainChunks.h"
#include "engine/terrain/TerrainData.h"

namespace gw::test {
namespace {

// A bucket's bite: a small window of heights lowered.
void Dig(TerrainData& data, int x, int y, int size, float to) {
    data.SetHeights(x, y, FloatArray2D(size, size, to));
}

TEST(TerrainMirrorTest, AfterTheFirstUploadOnlyTheDugCellsAreSent) {
    TerrainData data(129, {32, 20, 32}, 64, 2);
    TerrainMirror mirror;
    EXPECT_TRUE(mirror.Sync(data).full);
    EXPECT_FALSE(mirror.Sync(data).any()) << "nothing changed";
    Dig(data, 40, 60, 5, 0.4f);
    Dig(data, 43, 62, 5, 0.3f); // two bites in one frame: one rectangle round both
    const auto c = mirror.Sync(data);
    EXPECT_FALSE(c.full);
    // The digs cover x 40 to 44, y 60 to 64 and x 43 to 47, y 62 to 66, so the union runs from 40
    // to 47 (8 wide) and from 60 to 66 (7 high).
    EXPECT_EQ(c.heights, (RectInt{40, 60, 8, 7}));
    EXPECT_TRUE(c.alphas.empty());
    // The array is sized rows first, so 2 rows of 3 columns come back as a rectangle 3 wide and 2
    // high.
    data.SetAlphamaps(10, 11, FloatArray3D(2, 3, 2, 0.5f));
    EXPECT_EQ(mirror.Sync(data).alphas, (RectInt{10, 11, 3, 2}));
    EXPECT_FALSE(mirror.Sync(data).any());
}

TEST(TerrainMirrorTest, NewArraysOrAnotherTerrainSendEverythingAgain) {
    TerrainData data(33, {32, 20, 32});
    TerrainMirror mirror;
    mirror.Sync(data);
    data.set_size({64, 20, 64});
    EXPECT_TRUE(mirror.Sync(data).full);
    TerrainData other(33, {32, 20, 32});
    EXPECT_TRUE(mirror.Sync(other).full);
    // Restoring a snapshot of the same layout rewrites every cell in place.
    data.CopyFrom(TerrainData(33, {64, 20, 64}));
    // The mirror last saw `other`, so this call takes it back to `data`; without it the later
    // calls would not report edits in place.
    mirror.Sync(data);
    TerrainData snapshot(data);
    Dig(data, 1, 1, 2, 1.0f);
    mirror.Sync(data);
    data.CopyFrom(snapshot);
    EXPECT_EQ(mirror.Sync(data).heights, (RectInt{0, 0, 33, 33}));
}

TEST(TerrainChunksTest, ChunksCoverTheGridAndFollowADigsHeights) {
    TerrainData data(129, {32, 20, 32});
    data.SetHeights(0, 0, FloatArray2D(129, 129, 0.5f));
    TerrainChunks chunks;
    chunks.Build(data, 32);
    // 129 samples make 128 cells a side, hence 4 x 4 chunks of 32.
    ASSERT_EQ(chunks.chunks().size(), 16u);
    EXPECT_EQ(chunks.chunks().back().x1, 128);
    Dig(data, 70, 70, 4, 0.1f);
    chunks.Refresh(data, {70, 70, 4, 4});
    int lowered = 0;
    for (const auto& c : chunks.chunks()) {
        // Both ends are inclusive because neighbouring chunks share their edge samples. Samples 70
        // to 73 fall strictly inside 64 to 96 on both axes, so one chunk matches.
        const bool touched = c.x0 <= 73 && 70 <= c.x1 && c.z0 <= 73 && 70 <= c.z1;
        // Heights are stored as fractions of the terrain's 20 m: 0.1 gives 2 m and 0.5 gives 10 m.
        EXPECT_FLOAT_EQ(c.minHeight, touched ? 2.0f : 10.0f);
        EXPECT_FLOAT_EQ(c.maxHeight, 10.0f);
        lowered += touched;
    }
    EXPECT_EQ(lowered, 1);
}

// A dig measures again the blocks whose samples it changed (a sample on a block's edge belongs
// to both sides), and no other: ground changed elsewhere unannounced keeps its old measure, while
// the dug blocks and their chunk match a fresh build's.
TEST(TerrainChunksTest, ADigMeasuresOnlyTheBlocksItTouched) {
    TerrainData data(129, {32, 20, 32});
    data.SetHeights(0, 0, FloatArray2D(129, 129, 0.5f));
    TerrainChunks chunks;
    chunks.Build(data, 32);
    struct Case {
        const char* what;
        RectInt dug;
        std::vector<size_t> blocks; // bz * 16 + bx
    };
    // Blocks are 8 cells wide, so sample 42 lies in block 5 (40 to 48), while sample 48 ends block
    // 5 and starts block 6. Numbers are listed in ascending order to match the sorted result.
    const Case cases[] = {
        {"inside one block", {42, 43, 3, 2}, {5 * 16 + 5}},
        {"on the edge between two blocks", {48, 42, 1, 2}, {5 * 16 + 5, 5 * 16 + 6}},
        {"on a corner of four, across chunks",
         {64, 32, 1, 1},
         {3 * 16 + 7, 3 * 16 + 8, 4 * 16 + 7, 4 * 16 + 8}},
        {"the terrain's last sample", {128, 128, 1, 1}, {15 * 16 + 15}},
    };
    for (const Case& c : cases) {
        data.SetHeights(c.dug.x, c.dug.y, FloatArray2D(c.dug.height, c.dug.width, 0.2f));
        Dig(data, 100, 3, 2, 0.1f); // not announced
        std::vector<size_t> measured = chunks.Refresh(data, c.dug);
        std::sort(measured.begin(), measured.end());
        EXPECT_EQ(measured, c.blocks) << c.what;
        TerrainChunks fresh;
        fresh.Build(data, 32);
        for (size_t b = 0; b < chunks.blocks().size(); ++b) {
            const bool dug = std::find(c.blocks.begin(), c.blocks.end(), b) != c.blocks.end();
            if (dug) {
                EXPECT_EQ(chunks.blocks()[b].minHeight, fresh.blocks()[b].minHeight) << c.what;
                EXPECT_EQ(chunks.blocks()[b].error, fresh.blocks()[b].error) << c.what;
            }
        }
        const size_t stale = 0 * 16 + 12; // block (12, 0) holds the unannounced change
        EXPECT_EQ(chunks.blocks()[stale].minHeight, 10.0f) << c.what;
        EXPECT_NE(fresh.blocks()[stale].minHeight, 10.0f);
        // Inclusive bounds pick every chunk sharing the dig's first sample, four of them for the
        // corner case. None is the chunk with the unannounced change (x 96 to 128, z 0 to 32),
        // which would differ from the fresh build.
        for (size_t i = 0; i < chunks.chunks().size(); ++i)
            if (chunks.chunks()[i].x0 <= c.dug.x && c.dug.x <= chunks.chunks()[i].x1 &&
                chunks.chunks()[i].z0 <= c.dug.y && c.dug.y <= chunks.chunks()[i].z1) {
                EXPECT_EQ(chunks.chunks()[i].minHeight, fresh.chunks()[i].minHeight) << c.what;
                EXPECT_EQ(chunks.chunks()[i].error, fresh.chunks()[i].error) << c.what;
            }
        // Levels the ground and measures it all again, so neither dig carries over and the stale
        // block starts the next case at 10 m.
        data.SetHeights(0, 0, FloatArray2D(129, 129, 0.5f));
        chunks.Build(data, 32);
    }
}

} // namespace
} // namespace gw::test
