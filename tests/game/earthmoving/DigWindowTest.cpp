#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/TerrainData.h"
#include "game/earthmoving/DigWindow.h"

namespace gw {
namespace {

// A 33 x 33 height map over 32 m (one sample a metre, 33 cells a side as the dig counts them),
// sloping gently along x and z so every cell starts at its own height.
constexpr int kResolution = 33;
const Vector3 kSize{32.0f, 20.0f, 32.0f};

float Authored(int x, int z) {
    return 0.4f + 0.001f * static_cast<float>(x) + 0.002f * static_cast<float>(z);
}

TerrainData SlopedTerrain() {
    TerrainData terrain(kResolution, kSize);
    FloatArray2D heights(kResolution, kResolution);
    for (int z = 0; z < kResolution; ++z)
        for (int x = 0; x < kResolution; ++x)
            heights(z, x) = Authored(x, z);
    terrain.SetHeights(0, 0, heights);
    return terrain;
}

// What one cell of the window (column a, row b from the window's origin) should hold after the
// dig, in fractions of y; 1 is the centre's level.
using Expected = float (*)(int a, int b);

struct WindowCase {
    std::string name;
    Vector3 point;
    int length;
    int smooth;
    int originX, originZ;
    int insideX, insideZ;
    int centreX, centreZ; // the map cell the level is read from
    Expected share;
};

const std::vector<WindowCase> kCases = {
    // 5 x 5 flat at the centre's level: cx = int(10.6 / 32 * 33) = 10, origin 10 - 5 / 2 = 8.
    {"Smooth0FlattensTheWholeWindow",
     {10.6f, 0.0f, 12.9f},
     4,
     0,
     8,
     11,
     5,
     5,
     10,
     13,
     [](int, int) { return 1.0f; }},
    // 6 x 6: the outer ring at half the level, the inner 4 x 4 at the level; the centre cell is
    // [3][3], one past the middle.
    {"Smooth1StepsTheOuterRingDownToHalf",
     {16.0f, 0.0f, 16.0f},
     4,
     1,
     13,
     13,
     6,
     6,
     16,
     16,
     [](int a, int b) { return (a == 0 || b == 0 || a == 5 || b == 5) ? 0.5f : 1.0f; }},
    // 7 x 7 in three passes: all at a third, then 1..5 at two thirds, then 1..5 again at the level.
    {"Smooth2OverwritesTheSecondRingWithTheThird",
     {16.0f, 0.0f, 16.0f},
     4,
     2,
     13,
     13,
     7,
     7,
     16,
     16,
     [](int a, int b) { return (a == 0 || b == 0 || a == 6 || b == 6) ? 1.0f / 3.0f : 1.0f; }},
    // Near the corner the origin is raised to 0; the window keeps its size and moves inwards.
    {"OriginClampedAtZero", {0.5f, 0.0f, 1.2f}, 4, 0, 0, 0, 5, 5, 2, 2, [](int, int) { return 1.0f; }},
    // A negative point truncates towards zero, like any other.
    {"PointOffTheNearEdgeClampsToo",
     {-0.9f, 0.0f, -3.0f},
     4,
     0,
     0,
     0,
     5,
     5,
     2,
     2,
     [](int, int) { return 1.0f; }},
    // cx = int(31.5 / 32 * 33) = 32, origin 30: only columns 30..32 lie in the map. The centre
    // column 32 is the map's last, so the level still comes from the window's own centre.
    {"ClippedAtTheFarEdge", {31.5f, 0.0f, 16.0f}, 4, 0, 30, 14, 3, 5, 32, 16, [](int, int) { return 1.0f; }},
    // Further out the centre itself falls off the map; the level comes from the last cell inside.
    {"CentreOffTheFarEdgeReadsTheLastCell",
     {32.5f, 0.0f, 33.5f},
     4,
     0,
     31,
     32,
     2,
     1,
     32,
     32,
     [](int, int) { return 1.0f; }},
};

class DigWindowCases : public ::testing::TestWithParam<WindowCase> {};

TEST_P(DigWindowCases, SetsExactlyTheWindowAndNothingElse) {
    const WindowCase& c = GetParam();
    TerrainData terrain = SlopedTerrain();
    const DigWindow window(c.point, kSize, kResolution, kResolution, c.length, c.length, c.smooth);
    EXPECT_EQ(window.lengthX(), c.length + c.smooth + 1);
    EXPECT_EQ(window.originX(), c.originX);
    EXPECT_EQ(window.originZ(), c.originZ);
    EXPECT_EQ(window.insideX(), c.insideX);
    EXPECT_EQ(window.insideZ(), c.insideZ);

    ASSERT_TRUE(window.Apply(terrain, -0.0005f));
    const float y = Authored(c.centreX, c.centreZ) - 0.0005f;
    const FloatArray2D after = terrain.GetHeights(0, 0, kResolution, kResolution);
    for (int z = 0; z < kResolution; ++z) {
        for (int x = 0; x < kResolution; ++x) {
            const int a = x - c.originX, b = z - c.originZ;
            const bool inWindow = a >= 0 && b >= 0 && a < c.insideX && b < c.insideZ;
            const float expected = inWindow ? y * c.share(a, b) : Authored(x, z);
            EXPECT_FLOAT_EQ(after(z, x), expected) << "cell x=" << x << " z=" << z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Digging, DigWindowCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(DigWindow, AWindowWhollyPastTheFarEdgeWritesNothing) {
    TerrainData terrain = SlopedTerrain();
    const auto before = terrain.heightChanges().version();
    // cx = 43, origin 41 lowered to the resolution: nothing of the window is left inside.
    const DigWindow window({42.0f, 0.0f, 10.0f}, kSize, kResolution, kResolution, 4, 4, 0);
    EXPECT_EQ(window.originX(), kResolution);
    EXPECT_FALSE(window.Apply(terrain, -0.0005f));
    EXPECT_EQ(terrain.heightChanges().version(), before);
}

TEST(DigWindow, HeightsStopAtTheTerrainsFloor) {
    TerrainData terrain(kResolution, kSize);
    const DigWindow window({16.0f, 0.0f, 16.0f}, kSize, kResolution, kResolution, 4, 4, 0);
    ASSERT_TRUE(window.Apply(terrain, -0.0005f));
    EXPECT_EQ(terrain.GetHeights(16, 16, 1, 1)(0, 0), 0.0f);
}

TEST(DigWindow, TheWrittenAreaIsWhatTheRendererAndColliderAreTold) {
    TerrainData terrain = SlopedTerrain();
    std::uint64_t seen = terrain.heightChanges().version();
    DigWindow({31.5f, 0.0f, 16.0f}, kSize, kResolution, kResolution, 4, 4, 0).Apply(terrain, -0.0005f);
    EXPECT_EQ(terrain.heightChanges().ChangedSince(seen), (RectInt{30, 14, 3, 5}));
}

} // namespace
} // namespace gw
