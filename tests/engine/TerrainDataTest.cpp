/*
 * Pins down the terrain's height and alpha maps, their change log and the two ways of making a
 * terrain, by generation and from a raw file. Window calls take x before y, while the arrays
 * passed in and out are indexed row first, and most tests write a window and read it back through
 * another accessor. Stored heights are fractions from 0 to 1, which GetHeight multiplies by the
 * terrain's height in metres. Refused calls report through the Debug sink, which the fixture
 * redirects into `logged` for the length of a test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainSource.h"

namespace gw {
namespace {

class TerrainDataTest : public ::testing::Test {
  protected:
    TerrainDataTest() {
        previous_ = Debug::SetSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    // Runs before the members are destroyed, so the sink that captures `this` is gone by the time
    // `logged` is.
    ~TerrainDataTest() override { Debug::SetSink(std::move(previous_)); }

    static std::vector<float> Heights(const TerrainData& d) {
        const int n = d.heightmapResolution();
        // Copies the samples out, so a later write to the terrain cannot alter a saved result. The
        // cast makes the product a size_t instead of an int.
        return {d.heights(), d.heights() + static_cast<size_t>(n) * n};
    }

    std::vector<std::string> logged;

  private:
    Debug::Sink previous_;
};

TEST_F(TerrainDataTest, WindowsTakeTheColumnFirstAndTheRowSecond) {
    // The window holds 0.1 to 0.6 in reading order, so a swapped axis shows up as a wrong value.
    // Its last cell (1, 2) lands at row 1 + 1, column 4 + 2, and its cell (1, 1) = 0.5 is read as
    // 5 m of the 10 m height.
    TerrainData d(9, {80, 10, 80});
    FloatArray2D window(2, 3); // 2 rows (z) of 3 columns (x)
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            window(row, column) = 0.1f * (row * 3 + column + 1);
    ASSERT_TRUE(d.SetHeights(4, 1, window));

    EXPECT_FLOAT_EQ(d.heights()[1 * 9 + 4], 0.1f) << "row y = 1, column x = 4";
    EXPECT_FLOAT_EQ(d.heights()[2 * 9 + 6], 0.6f);
    EXPECT_FLOAT_EQ(d.GetHeight(5, 2), 0.5f * 10) << "GetHeight is in metres";
    const FloatArray2D back = d.GetHeights(4, 1, 3, 2);
    ASSERT_EQ(back.rows(), 2);
    ASSERT_EQ(back.columns(), 3);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_FLOAT_EQ(back(row, column), window(row, column));
    EXPECT_TRUE(logged.empty());
}

TEST_F(TerrainDataTest, AWindowReachingOutsideTheMapIsRefusedAndNothingIsWritten) {
    TerrainData d(513, {500, 50, 500});
    FloatArray2D seed(513, 513);
    for (int z = 0; z < 513; ++z)
        for (int x = 0; x < 513; ++x)
            seed(z, x) = static_cast<float>((x * 7 + z * 13) % 100) / 100.0f;
    d.SetHeights(0, 0, seed);
    const std::vector<float> before = Heights(d);
    const std::uint64_t version = d.heightChanges().version();

    struct Case {
        int x, y, width, height;
        const char* line;
    };
    // The first two cases overrun one axis each (510 + 6 = 516 and 508 + 6 = 514, both above 513),
    // the next two start below zero, and the last starts just past the final sample, 512. A
    // refused window is not trimmed to the part that would fit.
    const Case cases[] = {
        {510, 3, 6, 6,
         "Terrain: height window (510, 3, 6, 6) is outside the map of 513 x 513; nothing written"},
        {3, 508, 6, 6,
         "Terrain: height window (3, 508, 6, 6) is outside the map of 513 x 513; nothing written"},
        {-1, 0, 6, 6,
         "Terrain: height window (-1, 0, 6, 6) is outside the map of 513 x 513; nothing written"},
        {0, -3, 6, 6,
         "Terrain: height window (0, -3, 6, 6) is outside the map of 513 x 513; nothing written"},
        {513, 513, 1, 1,
         "Terrain: height window (513, 513, 1, 1) is outside the map of 513 x 513; nothing written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        logged.clear();
        EXPECT_FALSE(d.SetHeights(c.x, c.y, FloatArray2D(c.height, c.width, 1.0f)));
        EXPECT_EQ(logged, std::vector<std::string>{c.line});
        EXPECT_EQ(Heights(d), before);
        EXPECT_EQ(d.heightChanges().version(), version) << "no change recorded";
    }
    logged.clear();
    // 507 + 6 = 513, the largest start at which six samples still fit.
    EXPECT_TRUE(d.SetHeights(507, 507, FloatArray2D(6, 6, 1.0f))) << "flush with the far corner fits";
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(d.GetHeights(510, 3, 6, 6).empty());
    EXPECT_EQ(logged,
              std::vector<std::string>{
                  "Terrain: height window (510, 3, 6, 6) is outside the map of 513 x 513; nothing read"});
}

// The stored fraction is what gets clamped: -0.5 becomes 0, and 1.5 becomes 1, which is 10 m here.
TEST_F(TerrainDataTest, HeightsAreClampedToTheTerrainsRange) {
    TerrainData d(5, {4, 10, 4});
    FloatArray2D window(1, 2);
    window(0, 0) = -0.5f;
    window(0, 1) = 1.5f;
    d.SetHeights(0, 0, window);
    EXPECT_FLOAT_EQ(d.GetHeight(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(d.GetHeight(1, 0), 10.0f);
}

TEST_F(TerrainDataTest, InterpolatedHeightIsBilinearBetweenSamples) {
    TerrainData d(3, {2, 10, 2});
    FloatArray2D grid(3, 3);
    grid(0, 0) = 0.0f, grid(0, 1) = 0.4f, grid(1, 0) = 0.2f, grid(1, 1) = 1.0f;
    d.SetHeights(0, 0, grid);
    // Arguments are fractions of the terrain's extent. With three samples a side, 0.25 is half way
    // between samples 0 and 1, giving (0 + 0.4) / 2 * 10 = 2 m; swapped axes would give 1 m. At
    // 0.25, 0.25 the four corners average 0.4, or 4 m, and 0.5, 0.5 hits sample (1, 1) exactly.
    EXPECT_NEAR(d.GetInterpolatedHeight(0.25f, 0.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(d.GetInterpolatedHeight(0.25f, 0.25f), (0.0f + 0.4f + 0.2f + 1.0f) / 4 * 10, 1e-5f);
    EXPECT_NEAR(d.GetInterpolatedHeight(0.5f, 0.5f), 10.0f, 1e-5f);
}

TEST_F(TerrainDataTest, CopyFromIsAPlainCopyIntoTheSameArrays) {
    TerrainData live(33, {64, 20, 64}, 8, 2);
    const TerrainData snapshot(live);
    FloatArray2D dig(4, 4, 0.9f);
    live.SetHeights(10, 10, dig);
    FloatArray3D paint(2, 2, 2, 0.5f);
    live.SetAlphamaps(1, 1, paint);
    ASSERT_NE(Heights(live), Heights(snapshot)) << "a copy does not share the live terrain's arrays";

    const float* heights = live.heights();
    const std::uint64_t layout = live.layoutVersion();
    // Taken after the digging and before the copy, so the rectangle reported below comes from
    // CopyFrom alone.
    std::uint64_t seen = live.heightChanges().version();
    live.CopyFrom(snapshot);
    EXPECT_EQ(live.heights(), heights);
    EXPECT_EQ(live.layoutVersion(), layout);
    EXPECT_EQ(Heights(live), Heights(snapshot));
    EXPECT_FLOAT_EQ(live.GetAlphamaps(1, 1, 1, 1)(0, 0, 0), 1.0f);
    EXPECT_EQ(live.heightChanges().ChangedSince(seen), (RectInt{0, 0, 33, 33}))
        << "a renderer re-uploads it all";
}

TEST_F(TerrainDataTest, AlphamapsRoundTripAndRefuseBadWindows) {
    TerrainData d(9, {8, 8, 8}, 16, 3);
    EXPECT_EQ(d.alphamapWidth(), 16);
    EXPECT_EQ(d.alphamapHeight(), 16);
    EXPECT_EQ(d.alphamapLayers(), 3);
    FloatArray3D paint(2, 3, 3);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            paint(row, column, 2) = 1.0f;
    // Columns 13 to 15 are painted, flush with the map's width of 16. The read back starts one
    // column earlier, so its column 0 is unpainted and its column 1 is x = 13.
    ASSERT_TRUE(d.SetAlphamaps(13, 4, paint));
    const FloatArray3D back = d.GetAlphamaps(12, 4, 4, 1);
    EXPECT_FLOAT_EQ(back(0, 0, 0), 1.0f) << "x = 12 untouched: first layer at full weight";
    EXPECT_FLOAT_EQ(back(0, 1, 0), 0.0f);
    EXPECT_FLOAT_EQ(back(0, 1, 2), 1.0f);

    logged.clear();
    // 14 + 3 = 17 exceeds 16. The second call fits by position but has two layers for a map of
    // three.
    EXPECT_FALSE(d.SetAlphamaps(14, 4, paint));
    EXPECT_FALSE(d.SetAlphamaps(0, 0, FloatArray3D(1, 1, 2)));
    const std::vector<std::string> expected = {
        "Terrain: alphamap window (14, 4, 3, 2) is outside the map of 16 x 16; nothing written",
        "Terrain: alphamap window has 2 layers but the map has 3; nothing written"};
    EXPECT_EQ(logged, expected);
    EXPECT_FLOAT_EQ(d.GetAlphamaps(15, 4, 1, 1)(0, 0, 0), 0.0f);
}

TEST_F(TerrainDataTest, EachReaderOfTheChangeLogGetsWhatItMissed) {
    TerrainChangeLog log;
    // Each reader owns its mark, and ChangedSince moves that mark forward, so asking again returns
    // an empty rectangle. The renderer, still at 0, gets the union of both writes: x from 2 to 12
    // and y from 3 to 12, hence a size of 10 by 9.
    std::uint64_t renderer = 0, collider = 0;
    log.Record({2, 3, 4, 4});
    EXPECT_EQ(log.ChangedSince(collider), (RectInt{2, 3, 4, 4}));
    log.Record({10, 10, 2, 2});
    EXPECT_EQ(log.ChangedSince(collider), (RectInt{10, 10, 2, 2}));
    EXPECT_TRUE(log.ChangedSince(collider).empty());
    EXPECT_EQ(log.ChangedSince(renderer), (RectInt{2, 3, 10, 9})) << "both writes, as one rectangle";

    // A reader far behind still gets at least every cell written.
    for (int i = 0; i < 100; ++i)
        log.Record({i, 0, 1, 1});
    log.Record({0, 50, 1, 1});
    const RectInt missed = log.ChangedSince(renderer);
    // Only lower bounds are checked: the answer may cover more cells than were written, but not
    // fewer.
    EXPECT_LE(missed.x, 0);
    EXPECT_GE(missed.xMax(), 100);
    EXPECT_GE(missed.yMax(), 51);
}

// a and b share every argument, while c differs in the 5 that becomes 6. With 0.4 of relief on a
// base of 0.1, heights must stay within 0.1 and 0.5; zero relief leaves the base alone.
TEST_F(TerrainDataTest, GeneratedTerrainsDependOnlyOnTheirDescription) {
    auto a = TerrainSource::Generate(33, {64, 20, 64}, 8, 1, 5, 0.4f, 0.1f, 20.0f);
    auto b = TerrainSource::Generate(33, {64, 20, 64}, 8, 1, 5, 0.4f, 0.1f, 20.0f);
    auto c = TerrainSource::Generate(33, {64, 20, 64}, 8, 1, 6, 0.4f, 0.1f, 20.0f);
    auto flat = TerrainSource::Generate(33, {64, 20, 64}, 8, 1, 5, 0.0f, 0.3f, 20.0f);
    EXPECT_EQ(Heights(*a), Heights(*b));
    EXPECT_NE(Heights(*a), Heights(*c));
    float lo = 1, hi = 0;
    for (float h : Heights(*a))
        lo = std::min(lo, h), hi = std::max(hi, h);
    EXPECT_GE(lo, 0.1f);
    EXPECT_LE(hi, 0.5f);
    EXPECT_GT(hi - lo, 0.1f) << "hills, not a plane";
    for (float h : Heights(*flat))
        EXPECT_EQ(h, 0.3f) << "exactly the base height";
    // Level ground above the top is clamped like any other height written.
    auto high = TerrainSource::Generate(33, {64, 20, 64}, 8, 1, 5, 0.0f, 1.5f, 20.0f);
    for (float h : Heights(*high))
        EXPECT_EQ(h, 1.0f);
    std::uint64_t seen = 0;
    EXPECT_FALSE(high->heightChanges().ChangedSince(seen).empty()) << "written like a generated map";
}

TEST_F(TerrainDataTest, RawHeightMapsAreReadAsSixteenBitLittleEndianRows) {
    const auto file = std::filesystem::temp_directory_path() / "gw-terrain-test.r16";
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 9; ++i) {
            // Sample 5 is row 1, column 2 of a 3 x 3 map and holds the largest 16-bit value, so it
            // must read as the full 10 m. The low byte is written first.
            const unsigned value = i == 5 ? 65535u : i * 1000u; // sample x = 2, z = 1
            out.put(static_cast<char>(value & 0xff)).put(static_cast<char>(value >> 8));
        }
    }
    // The stream's scope has ended by here, which closes the file and flushes its bytes before
    // they are read.
    std::string error;
    auto d = TerrainSource::ReadRaw16(file, 3, {2, 10, 2}, 4, 1, error);
    ASSERT_TRUE(d) << error;
    EXPECT_FLOAT_EQ(d->GetHeight(2, 1), 10.0f);
    EXPECT_NEAR(d->GetHeight(1, 0), 1000.0f / 65535.0f * 10, 1e-5f);

    // Nine samples make 18 bytes, whereas 5 x 5 x 2 = 50 are needed, so nothing is returned and
    // the error states both sizes.
    EXPECT_FALSE(TerrainSource::ReadRaw16(file, 5, {2, 10, 2}, 4, 1, error));
    EXPECT_NE(error.find("holds 18 bytes; a 5 x 5 map of 16-bit samples needs 50"), std::string::npos)
        << error;
    std::filesystem::remove(file);
}

} // namespace
} // namespace gw
