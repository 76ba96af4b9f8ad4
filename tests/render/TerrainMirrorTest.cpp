#include "engine/render/TerrainMirror.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(c.heights, (RectInt{40, 60, 8, 7}));
    EXPECT_TRUE(c.alphas.empty());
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
    ASSERT_EQ(chunks.chunks().size(), 16u);
    EXPECT_EQ(chunks.chunks().back().x1, 128);
    Dig(data, 70, 70, 4, 0.1f);
    chunks.Refresh(data, {70, 70, 4, 4});
    int lowered = 0;
    for (const auto& c : chunks.chunks()) {
        const bool touched = c.x0 <= 73 && 70 <= c.x1 && c.z0 <= 73 && 70 <= c.z1;
        EXPECT_FLOAT_EQ(c.minHeight, touched ? 2.0f : 10.0f);
        EXPECT_FLOAT_EQ(c.maxHeight, 10.0f);
        lowered += touched;
    }
    EXPECT_EQ(lowered, 1);
}

} // namespace
} // namespace gw::test
