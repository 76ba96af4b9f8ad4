/*
 * Checks four small scene components by calling their handlers directly and reading back heights,
 * flags, positions and log lines. terrainEdit writes one fixed height into one cell, settrigger
 * raises and lowers the filling-angle flag, settrigger1 only logs, and check places its object
 * between two markers. Frames matter for two of them: terrainEdit has found its terrain after one
 * frame, and check repeats its placement each frame and uses the game time as a fraction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/earthmoving/check.h"
#include "game/earthmoving/settrigger.h"
#include "game/earthmoving/settrigger1.h"
#include "game/earthmoving/terrainEdit.h"
#include "game/shell/GlobalScripts.h"
#include "tests/engine/MathAssertions.h"
#include "tests/game/earthmoving/BucketFlagsFixture.h"

namespace gw::test {
namespace {

using TerrainTriggersTest = BucketFlagsFixture;

// The height written is absolute, not a step down: three contacts leave the cell at 0.018, not
// lower each time. The full scan shows that no neighbour changes, and the tag of the touching
// object plays no part.
TEST_F(TerrainTriggersTest, TerrainEditFlattensTheCellUnderItOnAnyContact) {
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform()->set_position({-40.0f, 0.0f, -40.0f});
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->terrainData = std::make_shared<TerrainData>(33, Vector3{64.0f, 20.0f, 64.0f});
    FloatArray2D heights(33, 33, 0.3f);
    terrain->terrainData->SetHeights(0, 0, heights);
    GameObject* spot = world.CreateGameObject("Spot");
    // 13 m and 21 m into a 64 m terrain of 33 samples: cells int(6.70) = 6 and int(10.83) = 10.
    spot->transform()->set_position({-27.0f, 5.0f, -19.0f});
    auto* edit = spot->AddComponent<terrainEdit>();
    Frames(1);
    // The test never assigns terr, so the component has to have found the terrain by itself during
    // that frame.
    ASSERT_EQ(edit->terr.get(), terrain);

    for (const char* tag : {"Untagged", "Bucket", "Untagged"})
        edit->OnTriggerEnter(Touchable("Thing", tag));
    const FloatArray2D after = terrain->terrainData->GetHeights(0, 0, 33, 33);
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x)
            ASSERT_FLOAT_EQ(after(z, x), x == 6 && z == 10 ? 0.018f : 0.3f) << x << ", " << z;
    EXPECT_EQ(edit->desiredHeight, 0.018f);
    EXPECT_EQ(log, std::vector<std::string>(3, "Thing hit to tarrain"));
}

// Contacts by the ground are ignored both ways. An exit by the bucket clears the flag even with no
// enter before it, which is why the log has two exits for one enter.
TEST_F(TerrainTriggersTest, TheFillingAngleVolumeFollowsTheBucketInAndOut) {
    auto* volume = world.CreateGameObject("FillAngle")->AddComponent<settrigger>();
    Collider& bucket = Touchable("ExcavatorBucket", "Bucket");
    Collider& ground = Touchable("Ground", "Terrain");

    volume->OnTriggerEnter(ground);
    EXPECT_FALSE(GlobalScripts::RequiredAngleFill);
    volume->OnTriggerEnter(bucket);
    EXPECT_TRUE(GlobalScripts::RequiredAngleFill);
    volume->OnTriggerExit(ground);
    EXPECT_TRUE(GlobalScripts::RequiredAngleFill);
    volume->OnTriggerExit(bucket);
    EXPECT_FALSE(GlobalScripts::RequiredAngleFill);

    GlobalScripts::RequiredAngleFill = true; // as the rig raises it from the bucket's tilt
    volume->OnTriggerExit(bucket);
    EXPECT_FALSE(GlobalScripts::RequiredAngleFill);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Enter Filling angle", "Exit Filling angle", "Exit Filling angle"}));
}

// The flag starts raised so that a handler that cleared it on exit would be caught. The ground's
// contacts add no log line.
TEST_F(TerrainTriggersTest, TheEmptyingAngleVolumeOnlyReports) {
    auto* volume = world.CreateGameObject("EmptyAngle")->AddComponent<settrigger1>();
    Collider& bucket = Touchable("ExcavatorBucket", "Bucket");
    Collider& ground = Touchable("Ground", "Terrain");
    GlobalScripts::RequiredAngleEmpty = true;
    for (Collider* other : {&bucket, &ground}) {
        volume->OnTriggerEnter(*other);
        volume->OnTriggerExit(*other);
    }
    EXPECT_TRUE(GlobalScripts::RequiredAngleEmpty);
    EXPECT_FALSE(GlobalScripts::RequiredAngleFill);
    EXPECT_EQ(log, (std::vector<std::string>{"Enter Empty angle",
                                             "Exit Empty anglesssssssssssssssssssssssssssssssss"}));
}

// The fraction is 5 / 60 = 1/12, so 12 along x gives 1 and 6 along y gives 0.5. It is measured
// from the start marker each time and does not build up, so ten more frames leave the block in
// place.
TEST_F(TerrainTriggersTest, CheckRestsAFixedStepAlongTheLineOnceUpHasBeenUsed) {
    GameObject* start = world.CreateGameObject("Start");
    GameObject* end = world.CreateGameObject("End");
    start->transform()->set_position({0.0f, 0.0f, 0.0f});
    end->transform()->set_position({12.0f, 6.0f, 0.0f});
    GameObject* block = world.CreateGameObject("Block");
    block->transform()->set_position({0.0f, 0.0f, 30.0f});
    auto* c = block->AddComponent<check>();
    c->startpos = start->transform();
    c->endpos = end->transform();
    Frames(3);
    EXPECT_TRUE(VectorNear(block->transform()->position(), {0.0f, 0.0f, 30.0f}))
        << "nothing until a control is used";

    c->up();
    const Vector3 rest{1.0f, 0.5f, 0.0f}; // 5 x 1/60 of the way
    EXPECT_TRUE(VectorNear(block->transform()->position(), rest));
    Frames(10);
    EXPECT_TRUE(VectorNear(block->transform()->position(), rest));
    // One line from the call to up and one from each of the ten frames.
    EXPECT_EQ(log.size(), 11u);

    Frames(60); // past one second of game time
    // By now 73 frames, about 1.2 s, have run. The fraction stops at 1, so down lands exactly on
    // the start marker.
    c->down();
    EXPECT_TRUE(VectorNear(block->transform()->position(), Vector3::zero()));
    EXPECT_TRUE(c->manage) << "down does not end the up placement";
    Frames(1);
    EXPECT_TRUE(VectorNear(block->transform()->position(), rest));
    // Eleven lines and then sixty more fill indexes 0 to 70, so the line from down is at 71.
    EXPECT_EQ(log[71], "down");
}

TEST_F(TerrainTriggersTest, CheckDownEarlyInTheGameStopsPartWayFromTheEnd) {
    GameObject* start = world.CreateGameObject("Start");
    GameObject* end = world.CreateGameObject("End");
    end->transform()->set_position({10.0f, 0.0f, 0.0f});
    auto* c = world.CreateGameObject("Block")->AddComponent<check>();
    c->startpos = start->transform();
    c->endpos = end->transform();
    Frames(15);
    ASSERT_GT(Time::time, 0.2f);
    ASSERT_LT(Time::time, 0.3f);
    c->down();
    EXPECT_NEAR(c->transform()->position().x, 10.0f * (1.0f - Time::time), 1e-4f)
        << "the game time is the fraction";
    EXPECT_FALSE(c->manage);
    EXPECT_EQ(log, std::vector<std::string>{"down"});
}

} // namespace
} // namespace gw::test
