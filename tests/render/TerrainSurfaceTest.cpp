#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/TerrainGpu.h"
#include "engine/terrain/TerrainData.h"

namespace gw::test {
namespace {

// 33 samples over 16 x 16 m (half a metre apart): a ramp rising 0.25 m a
// metre along x and 0.5 m along z (12 m at the far corner, of 20).
TerrainData Ramp() {
    TerrainData data(33, {16, 20, 16});
    FloatArray2D heights(33, 33, 0.0f);
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x)
            heights(z, x) = (0.125f * static_cast<float>(x) + 0.25f * static_cast<float>(z)) / 20.0f;
    data.SetHeights(0, 0, heights);
    return data;
}

TEST(TerrainSurfaceTest, SlopesFollowTheHeightsAndFlattenByHalfAtTheEdges) {
    const TerrainData data = Ramp();
    struct Case {
        int x, z;
        float height, slopeX, slopeZ;
    };
    const Case cases[] = {
        {10, 10, 3.75f, 0.25f, 0.5f},   // inside: the ramp's own slopes
        {0, 10, 2.5f, 0.125f, 0.5f},    // low x edge: its own sample stands in for the one beyond
        {32, 10, 6.5f, 0.125f, 0.5f},   // high x edge
        {10, 0, 1.25f, 0.25f, 0.25f},   // low z edge
        {32, 32, 12.0f, 0.125f, 0.25f}, // far corner
    };
    for (const Case& c : cases) {
        const TerrainGpu::Surface s = TerrainGpu::SurfaceAt(data, c.x, c.z);
        EXPECT_NEAR(s.height, c.height, 1e-4f) << c.x << ", " << c.z;
        EXPECT_NEAR(s.slopeX, c.slopeX, 1e-4f) << c.x << ", " << c.z;
        EXPECT_NEAR(s.slopeZ, c.slopeZ, 1e-4f) << c.x << ", " << c.z;
    }
}

// A dig rewrites only the samples Reach names; every sample is then as a fresh build makes it,
// for digs inside the grid, on its edges and in its corners.
TEST(TerrainSurfaceTest, RewritingTheReachOfADigMatchesAFreshBuild) {
    const RectInt digs[] = {{12, 14, 3, 2}, {0, 5, 2, 4}, {31, 0, 2, 2}, {20, 32, 1, 1}, {0, 0, 33, 33}};
    for (const RectInt& dig : digs) {
        TerrainData data = Ramp();
        std::vector<TerrainGpu::Surface> drawn;
        for (int z = 0; z < 33; ++z)
            for (int x = 0; x < 33; ++x)
                drawn.push_back(TerrainGpu::SurfaceAt(data, x, z));
        data.SetHeights(dig.x, dig.y, FloatArray2D(dig.height, dig.width, 0.05f));
        const RectInt reach = TerrainGpu::Reach(dig, 33);
        ASSERT_GE(reach.x, 0);
        ASSERT_GE(reach.y, 0);
        ASSERT_LE(reach.xMax(), 33);
        ASSERT_LE(reach.yMax(), 33);
        for (int z = reach.y; z < reach.yMax(); ++z)
            for (int x = reach.x; x < reach.xMax(); ++x)
                drawn[static_cast<size_t>(z * 33 + x)] = TerrainGpu::SurfaceAt(data, x, z);
        for (int z = 0; z < 33; ++z)
            for (int x = 0; x < 33; ++x) {
                const TerrainGpu::Surface fresh = TerrainGpu::SurfaceAt(data, x, z);
                const TerrainGpu::Surface& s = drawn[static_cast<size_t>(z * 33 + x)];
                ASSERT_TRUE(s.height == fresh.height && s.slopeX == fresh.slopeX && s.slopeZ == fresh.slopeZ)
                    << "dig at " << dig.x << ", " << dig.y << ": sample " << x << ", " << z << " is stale";
            }
    }
}

// A mission terrain 64 m across with its lowest ground at 8.5 m covers the play area's ground
// sunk beneath it, and nothing that reaches out of its footprint or up above that ground.
TEST(TerrainSurfaceTest, OnlyGroundWhollyBeneathACoverIsHidden) {
    const TerrainGpu::Cover cover{{-244, 8.5f, -163}, {-180, 12, -99}};
    struct Case {
        const char* what;
        Vector3 min, max;
        bool hidden;
    };
    const Case cases[] = {
        {"sunk, inside", {-230, 8, -150}, {-200, 8.5f, -120}, true},
        {"inside, on its edges", {-244, 8, -163}, {-180, 8.5f, -99}, true},
        {"inside, a sample above the lowest ground", {-230, 8, -150}, {-200, 8.6f, -120}, false},
        {"sunk, reaching out past low x", {-250, 8, -150}, {-200, 8.5f, -120}, false},
        {"sunk, reaching out past high z", {-230, 8, -150}, {-200, 8.5f, -90}, false},
        {"beside it", {-170, 0, -150}, {-150, 1, -120}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TerrainGpu::Beneath(c.min, c.max, cover), c.hidden) << c.what;
}

} // namespace
} // namespace gw::test
