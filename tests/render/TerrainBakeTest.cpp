#include "engine/render/TerrainBake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/TerrainLayerTextures.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/FloatArray3D.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

struct Shade {
    float r = 0, g = 0, b = 0, grain = 0;
    float value() const { return std::max({r, g, b}); }
    float saturation() const { return value() > 0 ? (value() - std::min({r, g, b})) / value() : 0; }
};

Shade At(const TerrainBake& bake, int x, int z) {
    const std::uint8_t* t = &bake.texels()[(static_cast<size_t>(z) * bake.size() + x) * 4];
    return {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f};
}

// The average over a square of samples.
Shade Mean(const TerrainBake& bake, int x0, int z0, int size) {
    Shade m;
    for (int z = z0; z < z0 + size; ++z)
        for (int x = x0; x < x0 + size; ++x) {
            const Shade s = At(bake, x, z);
            m.r += s.r, m.g += s.g, m.b += s.b, m.grain += s.grain;
        }
    const float n = static_cast<float>(size * size);
    return {m.r / n, m.g / n, m.b / n, m.grain / n};
}

// A level 32 m mission terrain, ten metres up, five layers, all grass.
TerrainData Level() {
    TerrainData data(129, {32, 20, 32}, 64, 5);
    data.SetHeights(0, 0, FloatArray2D(129, 129, 0.5f));
    return data;
}

void Paint(TerrainData& data, int x, int z, int size, int layer) {
    FloatArray3D maps(size, size, data.alphamapLayers(), 0.0f);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            maps(r, c, layer) = 1.0f;
    data.SetAlphamaps(x, z, maps);
}

// Whether two bakes agree outside `except` (and, when `inside` is set, inside it too).
bool SameOutside(const TerrainBake& a, const std::vector<std::uint8_t>& before, const RectInt& except) {
    for (int z = 0; z < a.size(); ++z)
        for (int x = 0; x < a.size(); ++x) {
            if (x >= except.x && x < except.xMax() && z >= except.y && z < except.yMax()) continue;
            const size_t i = (static_cast<size_t>(z) * a.size() + x) * 4;
            if (!std::equal(before.begin() + static_cast<std::ptrdiff_t>(i),
                            before.begin() + static_cast<std::ptrdiff_t>(i + 4), a.texels().begin() + i))
                return false;
        }
    return true;
}

TEST(TerrainBakeTest, EachLayerReadsAsTheGroundItIs) {
    struct Case {
        int layer;
        const char* looks;
        std::function<bool(const Shade&)> reads;
    };
    const Case cases[] = {
        {0, "green grass", [](const Shade& s) { return s.g > s.r * 1.2f && s.g > s.b * 1.5f; }},
        {1, "warm, dark loose earth",
         [](const Shade& s) { return s.r > s.g && s.g > s.b && s.value() < 0.55f && s.saturation() > 0.4f; }},
        {2, "paler packed dirt", [](const Shade& s) { return s.r > s.g && s.g > s.b && s.value() > 0.5f; }},
        {3, "grey gravel", [](const Shade& s) { return s.saturation() < 0.12f && s.value() < 0.65f; }},
        {4, "white snow, a little cool",
         [](const Shade& s) {
             return std::min({s.r, s.g, s.b}) > 0.7f && s.saturation() < 0.12f && s.b >= s.r;
         }},
        {5, "grass again: the looks repeat", [](const Shade& s) { return s.g > s.r * 1.2f; }},
    };
    float gravelGrain = 0, snowGrain = 1, grassGrain = 0;
    for (const Case& c : cases) {
        TerrainData data(129, {32, 20, 32}, 64, 6);
        Paint(data, 0, 0, 64, c.layer);
        TerrainBake bake;
        bake.Reset(data);
        ASSERT_EQ(bake.size(), 129);
        const Shade s = Mean(bake, 0, 0, 129);
        EXPECT_TRUE(c.reads(s)) << "layer " << c.layer << " should read as " << c.looks << ": " << s.r << " "
                                << s.g << " " << s.b;
        if (c.layer == 0) grassGrain = s.grain;
        if (c.layer == 3) gravelGrain = s.grain;
        if (c.layer == 4) snowGrain = s.grain;
    }
    EXPECT_GT(gravelGrain, grassGrain) << "gravel shows the most grain close up";
    EXPECT_LT(snowGrain, grassGrain) << "snow is smooth";
}

TEST(TerrainBakeTest, ADugHoleShowsDarkerSoilUntilTheGroundIsPutBack) {
    TerrainData data = Level();
    Paint(data, 20, 20, 24, 1); // a dig site's loose earth round the hole
    TerrainBake bake;
    bake.Reset(data);
    const std::vector<std::uint8_t> undug = bake.texels();
    const Shade earth = Mean(bake, 60, 60, 8);

    // Half a metre out of a 2 m square in the middle of the earth.
    data.SetHeights(60, 60, FloatArray2D(8, 8, 0.5f - 0.5f / 20.0f));
    const RectInt baked = bake.Update(data, {60, 60, 8, 8}, {});
    // Samples are a quarter metre apart: the rim reaches four samples past the hole.
    EXPECT_TRUE(baked.x <= 56 && baked.y <= 56 && baked.xMax() >= 72 && baked.yMax() >= 72);
    EXPECT_LE(baked.width * baked.height, 16 * 16) << "only the dug samples and their rim";
    const Shade hole = Mean(bake, 61, 61, 6);
    EXPECT_LT(hole.value(), earth.value() * 0.8f) << "fresh soil is darker than the surface";
    EXPECT_TRUE(hole.r > hole.g && hole.g > hole.b) << "and still earth-coloured";
    // Round the hole the soil is turned over too, less and less out to a metre, then untouched.
    const float rimNear = At(bake, 68, 64).value(), rimFar = At(bake, 71, 64).value();
    EXPECT_LT(rimNear, earth.value() * 0.85f) << "the rim's fresh soil";
    EXPECT_GT(rimFar, rimNear) << "fading out from the hole";
    EXPECT_TRUE(SameOutside(bake, undug, {56, 56, 16, 16})) << "nothing beyond the rim changed";

    // A second bite beside the first keeps the first dug: the start is remembered, not the last frame.
    data.SetHeights(68, 60, FloatArray2D(8, 4, 0.5f - 0.3f / 20.0f));
    bake.Update(data, {68, 60, 4, 8}, {});
    EXPECT_LT(Mean(bake, 61, 61, 6).value(), earth.value() * 0.8f);

    // Earth tipped onto grass is loose earth, not a hole.
    data.SetHeights(100, 100, FloatArray2D(6, 6, 0.5f + 0.5f / 20.0f));
    bake.Update(data, {100, 100, 6, 6}, {});
    const Shade heap = Mean(bake, 101, 101, 4);
    EXPECT_TRUE(heap.r > heap.g && heap.g > heap.b) << "the heap reads as earth: " << heap.r << " " << heap.g;
    EXPECT_GT(heap.value(), hole.value());

    // On a coarse terrain (a sample every 2.3 m, like the play area) a dig has no rim: a
    // sample's neighbours lie too far off to be its edge.
    TerrainData coarse(65, {150, 20, 150}, 32, 5);
    coarse.SetHeights(0, 0, FloatArray2D(65, 65, 0.5f));
    TerrainBake wide;
    wide.Reset(coarse);
    const std::vector<std::uint8_t> before = wide.texels();
    coarse.SetHeights(30, 30, FloatArray2D(1, 1, 0.5f - 0.5f / 20.0f));
    EXPECT_EQ(wide.Update(coarse, {30, 30, 1, 1}, {}).width, 1);
    EXPECT_TRUE(SameOutside(wide, before, {30, 30, 1, 1}));
    EXPECT_LT(At(wide, 30, 30).value(), At(wide, 31, 30).value());

    // The mission restarts: the heights go back, and so does the ground.
    data.SetHeights(0, 0, FloatArray2D(129, 129, 0.5f));
    bake.Update(data, {0, 0, 129, 129}, {});
    EXPECT_EQ(bake.texels(), undug);
}

// A wheel rolled along z at x = 16 m, ten metres up (the level terrain's surface), `passes`
// times, in steps of `step` metres a frame, at `height` over the ground.
void Roll(TerrainBake& bake, const TerrainData& data, int passes, float height = 0.0f, float step = 0.2f,
          RectInt* baked = nullptr) {
    for (int pass = 0; pass < passes; ++pass)
        for (float z = 8.0f; z <= 24.0f; z += step) {
            const RectInt r = bake.Press(data, {{{16.0f, 10.0f + height, z}, 0.3f, step}});
            if (baked) *baked = RectInt::Union(*baked, r);
        }
}

// Driven over, grass turns to packed dirt, more with each pass until a few have packed it; the
// ground beside the track, a wheel standing still and one off the ground leave it as it was.
TEST(TerrainBakeTest, DrivenGroundTurnsToPackedDirtPassByPass) {
    const TerrainData data = Level();
    TerrainBake fresh;
    fresh.Reset(data);
    const Shade grass = Mean(fresh, 62, 60, 3);
    struct Case {
        const char* what;
        int passes;
        float height, step;
        bool packed; // whether the track reads as packed dirt, not grass
    };
    const Case cases[] = {
        {"one pass", 1, 0.0f, 0.2f, false},
        {"four passes", 4, 0.0f, 0.2f, true},
        {"many passes", 12, 0.0f, 0.2f, true},
        {"slower, four passes", 4, 0.0f, 0.05f, true},
        {"standing", 4, 0.0f, 0.0f, false},
        {"a wheel in the air", 4, 0.6f, 0.2f, false},
        {"a terrain lying over this one", 4, 1.0f, 0.2f, false},
    };
    float lastGreen = grass.g / grass.r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerrainBake bake;
        bake.Reset(data);
        RectInt baked;
        if (c.step > 0.0f) {
            Roll(bake, data, c.passes, c.height, c.step, &baked);
        } else {
            for (int i = 0; i < 100; ++i)
                baked = RectInt::Union(baked, bake.Press(data, {{{16.0f, 10.0f, 16.0f}, 0.3f, 0.0f}}));
        }
        const Shade track = Mean(bake, 63, 60, 2); // x = 15.75 .. 16.25 m, under the wheel
        EXPECT_EQ(track.g < track.r, c.packed)
            << "the track's colour " << track.r << " " << track.g << " " << track.b;
        if (c.packed) {
            EXPECT_TRUE(track.r > track.g && track.g > track.b) << "packed dirt is earth-coloured";
            EXPECT_GT(track.value(), 0.35f) << "and paler than dug soil";
        }
        // Only the track and a little either side of it were baked again.
        EXPECT_TRUE(SameOutside(bake, fresh.texels(), {59, 0, 10, 129}));
        EXPECT_LE(baked.width, 10);
        if (c.height == 0.0f && c.step == 0.2f) {
            EXPECT_LE(track.g / track.r, lastGreen + 1e-3f) << "each pass packs the ground more";
            lastGreen = track.g / track.r;
        }
        if (c.step == 0.0f || c.height > 0.0f) {
            EXPECT_EQ(bake.texels(), fresh.texels()) << "nothing was packed";
            EXPECT_TRUE(baked.empty());
        }
    }
    // Once packed, the track stays packed through a dig beside it; a restart (the terrain baked
    // from the start) has none.
    TerrainBake bake;
    bake.Reset(data);
    Roll(bake, data, 6);
    TerrainData dug = Level();
    bake.Update(dug, {100, 100, 2, 2}, {});
    EXPECT_LT(Mean(bake, 63, 60, 2).g, Mean(bake, 63, 60, 2).r);
    bake.Reset(data);
    EXPECT_EQ(bake.texels(), fresh.texels());
}

TEST(TerrainBakeTest, ARepaintBakesAgainJustTheSamplesItsCellsReach) {
    TerrainData data = Level();
    TerrainBake bake;
    bake.Reset(data);
    const std::vector<std::uint8_t> before = bake.texels();
    Paint(data, 30, 30, 2, 4);
    const RectInt baked = bake.Update(data, {}, {30, 30, 2, 2});
    // Cells 30 and 31 are metres 15 to 16, samples 60 to 64; they blend half a cell further.
    EXPECT_TRUE(baked.x <= 59 && baked.xMax() >= 66 && baked.width < 16) << baked.x << " " << baked.width;
    EXPECT_GT(At(bake, 62, 62).b, 0.8f) << "snow where it was painted";
    EXPECT_TRUE(SameOutside(bake, before, baked));
    TerrainBake fresh;
    fresh.Reset(data);
    EXPECT_EQ(bake.texels(), fresh.texels()) << "the partial bake is the whole bake";
}

TEST(TerrainBakeTest, OverlappingTerrainsLookAlikeWhereTheyMeet) {
    // A mission terrain lies over the big one: the same world point must get the same grass, or
    // the smaller one shows as a lighter or darker square.
    TerrainData big = Level(), small = Level();
    TerrainBake a, b;
    a.Reset(big, {0, 0, 0});
    b.Reset(small, {8, 0, 8});
    for (int k = 0; k < 40; k += 7)
        EXPECT_EQ(At(a, 32 + k, 40).r, At(b, k, 8).r) << "at world x " << 8 + k * 0.25f;
    // Moving a terrain bakes it again where it now lies.
    b.MoveTo(small, {0, 0, 0});
    EXPECT_EQ(a.texels(), b.texels());
}

TEST(TerrainBakeTest, ThePaintedSnowfieldCoversTheGrassButNotTheDigSitesEarth) {
    TerrainData data = Level();
    Paint(data, 40, 10, 8, 1); // earth at metres 20..24 across, 5..9 along
    TerrainBake bake;
    bake.Reset(data);
    const Shade earth = Mean(bake, 84, 24, 6);
    // 12 m wide and 28 long, turned a quarter: metres 2 to 30 along x and 4 to 16 along z.
    GroundPatch snow;
    snow.layer = 4, snow.x = 16, snow.z = 10, snow.width = 12, snow.length = 28, snow.yaw = 90,
    snow.feather = 2;
    EXPECT_TRUE(bake.SetGround(data, {snow}));
    EXPECT_FALSE(bake.SetGround(data, {snow})) << "the same ground bakes nothing again";
    const Shade field = Mean(bake, 30, 30, 6); // metres 7.5..9, 7.5..9: inside
    EXPECT_GT(std::min({field.r, field.g, field.b}), 0.7f) << "snow over the grass";
    const Shade kept = Mean(bake, 84, 24, 6);
    EXPECT_NEAR(kept.r, earth.r, 0.02f) << "the dig site's earth shows through the snowfield";
    EXPECT_NEAR(kept.b, earth.b, 0.02f);
    // Past the field's edge at z = 16 and its feather, grass again.
    const Shade beyond = Mean(bake, 30, 80, 6);
    EXPECT_GT(beyond.g, beyond.r * 1.2f) << "grass beyond the feather";
    EXPECT_GT(snow.Weight(16, 16.9f), 0.0f);
    EXPECT_LT(snow.Weight(16, 16.9f), 1.0f) << "half way through the feather";
    EXPECT_EQ(snow.Weight(16, 18.1f), 0.0f);
    EXPECT_EQ(snow.Weight(29.9f, 10), 1.0f) << "the turned field's length runs along x";
    EXPECT_NEAR(snow.Weight(16, 3.9f), snow.Weight(16, 16.1f), 1e-4f) << "and its width along z";
    // Taking the field away bakes the grass back.
    TerrainBake plain;
    plain.Reset(data);
    EXPECT_TRUE(bake.SetGround(data, {}));
    EXPECT_EQ(bake.texels(), plain.texels());
}

TEST(TerrainGroundTest, ASiteFileNamesItsGroundByLookPlaceAndSize) {
    TempDir dir;
    struct Case {
        const char* text;
        bool reads;
        size_t patches;
    };
    const Case cases[] = {
        {R"({"props": []})", true, 0},
        {R"({"props": [], "ground": [{"look": "snow", "at": [1, 2], "size": [30, 60], "yaw": 30, "feather": 8},
                                    {"look": "gravel", "at": [0, 0], "size": [4, 4]}]})",
         true, 2},
        {R"({"ground": [{"look": "lava", "at": [1, 2], "size": [3, 4]}]})", false, 0},
        {R"({"ground": [{"look": "snow", "at": [1, 2, 3], "size": [3, 4]}]})", false, 0},
        {R"({"ground": {"look": "snow"}})", false, 0},
    };
    for (const Case& c : cases) {
        const auto file = dir.path() / "site.json";
        std::ofstream(file) << c.text;
        std::vector<GroundPatch> ground;
        std::string error;
        EXPECT_EQ(GroundPatch::ReadSite(file, ground, error), c.reads) << c.text << ": " << error;
        EXPECT_EQ(ground.size(), c.patches) << c.text;
        if (!c.reads) {
            EXPECT_NE(error.find("site.json"), std::string::npos) << error;
        }
    }
    std::vector<GroundPatch> ground;
    std::string error;
    std::ofstream(dir.path() / "site.json") << cases[1].text;
    ASSERT_TRUE(GroundPatch::ReadSite(dir.path() / "site.json", ground, error));
    EXPECT_EQ(ground[0].layer, 4);
    EXPECT_EQ(ground[0].yaw, 30.0f);
    EXPECT_EQ(ground[1].layer, 3);
    EXPECT_EQ(ground[1].feather, 1.0f) << "a feather of a metre unless told";
}

} // namespace
} // namespace gw::test
