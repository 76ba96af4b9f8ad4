/*
 * Drives the trigger contact and the per-frame step of RaiseLowerTerrain1 against a small terrain
 * whose heights can be worked out by hand. Build lays the map, hangs the digger on a bucket and
 * runs one frame; ContactAt then places the bucket and calls the trigger handler directly. Digging
 * is judged by reading heights back, filling and tipping by the GlobalScripts flags and the
 * captured log lines. The flags are static, so a value set by one step stays in force for the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/terrain/RectInt.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/earthmoving/RaiseLowerTerrain1.h"
#include "game/shell/GlobalScripts.h"
#include "tests/game/earthmoving/BucketFlagsFixture.h"

namespace gw::test {
namespace {

constexpr int kResolution = 33;
constexpr float kStep = 0.0005f;

// A 33 x 33 map over 33 m, so a point's cell is its whole metres, with every height different so
// a test can tell which cell a dig took its centre from.
class RaiseLowerTerrain1Test : public BucketFlagsFixture {
  protected:
    void SetUp() override {
        BucketFlagsFixture::SetUp();
        Build();
    }

    // Runs from SetUp and again for each row of the dig table, after DestroyAll has taken the old
    // objects away. It assigns all five pointer members afresh, since the old ones would dangle.
    void Build() {
        ground = &Touchable("Ground", "Terrain");
        // With the terrain away from the world origin, a dig that forgot to subtract its position
        // would miss the expected cells.
        ground->transform()->set_position({-100.0f, 0.0f, 50.0f});
        terrain = ground->gameObject()->AddComponent<Terrain>();
        terrain->terrainData = std::make_shared<TerrainData>(kResolution, Vector3{33.0f, 10.0f, 33.0f});
        data = terrain->terrainData.get();
        FloatArray2D heights(kResolution, kResolution);
        for (int z = 0; z < kResolution; ++z)
            for (int x = 0; x < kResolution; ++x)
                heights(z, x) = Original(x, z);
        data->SetHeights(0, 0, heights);
        bucket = world.CreateGameObject("Bucket");
        digger = bucket->AddComponent<RaiseLowerTerrain1>();
        digger->myTerrain = terrain;
        Frames(1);
    }

    // One column adds 0.002 and one row 0.0001. Taking the centre from a neighbouring cell
    // therefore misses by at least 0.0001, a hundred times the 1e-6 the tests allow.
    static float Original(int x, int z) {
        return 0.4f + 0.002f * static_cast<float>(x) + 0.0001f * static_cast<float>(z);
    }
    // Takes x before z, whereas the arrays of heights are indexed row first, as (z, x).
    float Height(int x, int z) const { return data->GetHeights(x, z, 1, 1)(0, 0); }

    // The bucket over a cell of the map (the middle of it), then a contact with the terrain.
    void ContactAt(float x, float z) {
        bucket->transform()->set_position(terrain->GetPosition() + Vector3{x, 3.0f, z});
        digger->OnTriggerEnter(*ground);
    }

    Collider* ground = nullptr;
    Terrain* terrain = nullptr;
    TerrainData* data = nullptr;
    GameObject* bucket = nullptr;
    RaiseLowerTerrain1* digger = nullptr;
};

// Checks the whole map for each row: a cell outside the written window keeps its original height,
// one inside has the new centre height times its ring's share. For 10.5 m without smoothing, cell
// 10 less 3 / 2 = 1 gives origin 9, the shift of two gives 11, and the centre is 11 + 1 = 12.
TEST_F(RaiseLowerTerrain1Test, TheContactDigLandsTwoCellsOnFromTheClampedOrigin) {
    struct Case {
        const char* what;
        float x, z; // metres, which here are cells
        int smooth;
        RectInt written; // its corner is the shifted origin
        int centreX, centreZ;
        std::vector<float> ringShares; // of the new centre height, from the window's edge inwards
    };
    const Case cases[] = {
        // 3 x 3, origin 9 before the shift, flat at the centre height minus one step.
        {"flat", 10.5f, 10.5f, 0, {11, 11, 3, 3}, 12, 12, {1.0f}},
        // 4 x 4 with the outer ring at half.
        {"one ring", 10.5f, 10.5f, 1, {10, 10, 4, 4}, 12, 12, {0.5f, 1.0f}},
        // 5 x 5: the third pass starts at cell int(1.5) = 1 again, so only the rim is lower.
        {"two rings", 15.5f, 6.5f, 2, {15, 6, 5, 5}, 17, 8, {1.0f / 3.0f, 1.0f, 1.0f}},
        // The origin is clamped to 0 first and shifted after, so it lands at 2.
        {"clamped at the origin", 0.5f, 1.5f, 0, {2, 2, 3, 3}, 3, 3, {1.0f}},
        // Past the far edge only the cells on the map are written; the centre height comes from
        // the nearest cell inside.
        {"clipped at the far edge", 31.5f, 20.5f, 0, {32, 21, 1, 3}, 32, 22, {1.0f}},
        {"wholly off the map", 32.5f, 20.5f, 0, {}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        world.DestroyAll();
        log.clear();
        Build();
        digger->SmoothArea = c.smooth;
        ContactAt(c.x, c.z);
        // An empty window has no centre to read. No cell passes the window check then either, so
        // the 0 is not used.
        const float y = c.written.empty() ? 0.0f : Original(c.centreX, c.centreZ) - kStep;
        const int side = 3 + c.smooth;
        for (int z = 0; z < kResolution; ++z) {
            for (int x = 0; x < kResolution; ++x) {
                float expected = Original(x, z);
                if (x >= c.written.x && x < c.written.xMax() && z >= c.written.y && z < c.written.yMax()) {
                    const int wx = x - c.written.x;
                    const int wz = z - c.written.y;
                    // Counts the steps to the nearest edge of the full window, not the clipped
                    // one. In a 4 x 4 window, cell (1, 2) gives min(1, 2, 2, 1) = 1, the inner
                    // ring, while (0, 2) gives 0, the rim.
                    const int ring = std::min({wx, wz, side - 1 - wx, side - 1 - wz});
                    expected =
                        y *
                        c.ringShares[static_cast<size_t>(std::min<int>(ring, int(c.ringShares.size()) - 1))];
                }
                ASSERT_NEAR(Height(x, z), expected, 1e-6f) << c.what << " at " << x << ", " << z;
            }
        }
        EXPECT_EQ(log, std::vector<std::string>{"Ground hit to tarrain"}) << c.what << ": no refused window";
    }
}

// The second contact reads its centre from ground the first has already lowered, so the drops add
// up to 0.001. Cell (10, 10), right under the bucket, keeps its height because of the shift.
TEST_F(RaiseLowerTerrain1Test, TwoContactsSinkTheShiftedPatchTwiceBelowItsThenCentre) {
    digger->SmoothArea = 0;
    ContactAt(10.5f, 10.5f);
    ContactAt(10.5f, 10.5f);
    for (int z = 11; z <= 13; ++z)
        for (int x = 11; x <= 13; ++x)
            EXPECT_NEAR(Height(x, z), Original(12, 12) - 2 * kStep, 1e-6f) << x << ", " << z;
    EXPECT_EQ(Height(10, 10), Original(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"Ground hit to tarrain", "Ground hit to tarrain"}));
}

// The bucket hangs where a terrain contact would dig cell (12, 12), so only the touched object can
// be what stops the dig.
TEST_F(RaiseLowerTerrain1Test, OnlyTheTerrainIsDug) {
    bucket->transform()->set_position(terrain->GetPosition() + Vector3{10.5f, 3.0f, 10.5f});
    digger->OnTriggerEnter(Touchable("Bed", "Truck"));
    EXPECT_EQ(Height(12, 12), Original(12, 12));
    EXPECT_TRUE(log.empty());
}

// Digging needs the bucket in the ground and moving; filling needs that plus an empty bucket and
// the filling angle. Each row after the first drops one condition. A fill swaps the full and empty
// flags and clears bucketMoved, while a dig without a fill leaves all three alone.
TEST_F(RaiseLowerTerrain1Test, AContactFillsAnEmptyBucketThatMovesInTheGroundAtTheFillingAngle) {
    struct Case {
        bool inGround, moved, empty, fillAngle;
        bool digging, fills;
    };
    const Case cases[] = {
        {true, true, true, true, true, true},    {true, true, true, false, true, false},
        {true, true, false, true, true, false},  {true, false, true, true, false, false},
        {false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        log.clear();
        GlobalScripts::bucketinGround = c.inGround;
        GlobalScripts::bucketMoved = c.moved;
        GlobalScripts::bucketEmpty = c.empty;
        GlobalScripts::bucketfilled = !c.empty;
        GlobalScripts::RequiredAngleFill = c.fillAngle;
        ContactAt(10.5f, 10.5f);
        std::vector<std::string> expected{"Ground hit to tarrain"};
        if (c.digging) expected.push_back("Digging");
        if (c.fills) expected.push_back("Bucket is now filled with mud");
        const std::string label =
            testing::PrintToString(std::vector<bool>{c.inGround, c.moved, c.empty, c.fillAngle});
        EXPECT_EQ(log, expected) << label;
        EXPECT_EQ(GlobalScripts::bucketfilled, c.fills || !c.empty) << label;
        EXPECT_EQ(GlobalScripts::bucketEmpty, c.empty && !c.fills) << label;
        EXPECT_EQ(GlobalScripts::bucketMoved, c.moved && !c.fills) << label;
    }
}

// The tip happens in the frame step and needs a full bucket, the emptying angle and a truck
// contact together. The stages withhold one of them at a time.
TEST_F(RaiseLowerTerrain1Test,
       AFullBucketAtTheEmptyingAngleTipsIntoTheTruckAndClearsTheTruckContactEveryFrame) {
    GlobalScripts::bucketfilled = true;
    GlobalScripts::bucketEmpty = false;
    GlobalScripts::bucketinTruck = true;
    Frames(3);
    EXPECT_TRUE(GlobalScripts::bucketinTruck) << "not at the emptying angle: nothing happens";

    GlobalScripts::RequiredAngleEmpty = true;
    GlobalScripts::bucketinTruck = false;
    Frames(1);
    EXPECT_TRUE(GlobalScripts::bucketfilled) << "no truck, no tip";
    GlobalScripts::bucketinTruck = true;
    Frames(1);
    EXPECT_FALSE(GlobalScripts::bucketinTruck) << "a truck contact lasts one frame";
    EXPECT_FALSE(GlobalScripts::bucketfilled);
    EXPECT_TRUE(GlobalScripts::bucketEmpty);
    EXPECT_EQ(log, std::vector<std::string>{"Seccess Mud is in truck"});

    // The angle flag is still up here, so the empty bucket is the one thing that keeps the contact
    // from being cleared.
    GlobalScripts::bucketinTruck = true;
    Frames(1);
    EXPECT_TRUE(GlobalScripts::bucketinTruck) << "an empty bucket leaves the truck contact alone";
}

TEST_F(RaiseLowerTerrain1Test, SetpositionOnlyRecordsTheDigPoint) {
    digger->setposition(bucket->transform());
    EXPECT_EQ(digger->Diggerposition.get(), bucket->transform());
    EXPECT_EQ(log, std::vector<std::string>{"Position is set"});
}

} // namespace
} // namespace gw::test
