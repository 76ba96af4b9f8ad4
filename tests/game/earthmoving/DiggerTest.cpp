/*
 * Drives the bucket's trigger logic by hand and checks what follows from it. A contact's tag sets
 * the shared bucket flags and hands over the dig point, while its name may add to a progress
 * counter; on the next frame that counter picks a band, which poses and shows the snow piles. The
 * second fixture adds a driven loader whose snow load drops when reversing and returns at the snow
 * box. Objects and references must be in place before the first frame, because start-up state is
 * read there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/earthmoving/Digger.h"
#include "game/earthmoving/UpDownGroundT.h"
#include "game/earthmoving/parentTrigger.h"
#include "game/shell/GlobalScripts.h"
#include "kits/vehicle/ShowcaseCamera.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"
#include "tests/engine/MathAssertions.h"
#include "tests/game/earthmoving/BucketFlagsFixture.h"

namespace gw::test {
namespace {

// A machine with a bucket trigger, a digging component to hand the dig point to (kept inactive:
// only its hand-over is under test), the snow piles, the 23 poses and the snow load.
class DiggerTest : public BucketFlagsFixture {
  protected:
    // The root's name matters: the flags test expects the loader's own flag only under "Wheel
    // Loader". The pointers kept in the fixture go stale after world.DestroyAll(), so this must be
    // called again before they are used.
    Digger* MakeBucket(const std::string& machine, bool forLoaders) {
        GameObject* root = world.CreateGameObject(machine);
        GameObject* arm = world.CreateGameObject("LiftArm", root->transform());
        bucket = world.CreateGameObject("LoaderBucket", arm->transform());
        bucket->tag = "Bucket";
        digger = bucket->AddComponent<Digger>();
        digger->ForLoadersOnly = forLoaders;
        GameObject* director = world.CreateGameObject("Director");
        director->SetActive(false);
        digging = director->AddComponent<UpDownGroundT>();
        digger->Position = director;
        return digger;
    }

    // Needs the digger from MakeBucket, and has to run before the first frame, which already
    // places and hides piles.
    void MakeSnow() {
        for (int i = 0; i < 7; ++i) {
            GameObject* pile = world.CreateGameObject("Snow" + std::to_string(i));
            digger->SnowMeshes.push_back(pile);
        }
        // Position, rotation and scale differ from pose to pose, so a match identifies one pose.
        // Pose 3, for example, is at (3, 1, -6), turned 30 degrees, with an x scale of 1.3.
        for (int i = 0; i < Digger::kBands; ++i) {
            GameObject* pose = world.CreateGameObject("Pose" + std::to_string(i));
            pose->transform()->set_position({float(i), 1.0f, float(-2 * i)});
            pose->transform()->set_rotation(Quaternion::Euler(0.0f, 10.0f * float(i), 0.0f));
            pose->transform()->set_localScale({1.0f + 0.1f * float(i), 2.0f, 1.0f});
            digger->SnowPosition.push_back(pose->transform());
        }
    }

    // A marker touched by the bucket, then one frame for the bands.
    void TouchAndFrame(const std::string& name, int count = 1) {
        // A new marker is made for each touch, since a touched one is hidden. The single frame
        // comes after the whole loop, so a count above 1 can move the counter past a band before a
        // frame looks at it.
        for (int i = 0; i < count; ++i)
            digger->OnTriggerEnter(Touchable(name));
        Frames(1);
    }

    GameObject* Pile(int i) const { return digger->SnowMeshes[static_cast<size_t>(i)].get(); }
    Transform* Pose(int i) const { return digger->SnowPosition[static_cast<size_t>(i)].get(); }
    // Compares world position and rotation but local scale, the same three values MakeSnow sets on
    // a pose.
    bool AtPose(int pile, int pose) const {
        const Transform* p = Pile(pile)->transform();
        return Near(p->position(), Pose(pose)->position()) &&
               SameRotation(p->rotation(), Pose(pose)->rotation()) &&
               Near(p->localScale(), Pose(pose)->localScale());
    }
    static bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; }
    // Active state of each pile in list order, so one comparison covers the whole row.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& pile : digger->SnowMeshes)
            shown.push_back(pile->activeSelf());
        return shown;
    }

    GameObject* bucket = nullptr;
    Digger* digger = nullptr;
    UpDownGroundT* digging = nullptr;
};

TEST_F(DiggerTest, EnterAndExitRaiseAndClearTheBucketFlags) {
    struct Case {
        const char* machine;
        const char* tag;
        bool ground;
        bool loaderGround;
        bool truck;
        long loaderLines;
    };
    // The machine's name decides only the loader flag and its log line; the tag decides ground or
    // truck. A contact tagged "Bucket" raises nothing.
    const Case cases[] = {
        {"Wheel Loader", "Terrain", true, true, false, 1},  {"Excavator", "Terrain", true, false, false, 0},
        {"Wheel Loader", "Truck", false, false, true, 0},   {"Excavator", "Truck", false, false, true, 0},
        {"Wheel Loader", "Bucket", false, false, false, 0},
    };
    for (const Case& c : cases) {
        // A new world and an empty log for each row, so the line counts belong to that row alone.
        // The flags are static and outlive the world; the exit at the end of each row is what
        // lowers them for the next.
        world.DestroyAll();
        log.clear();
        MakeBucket(c.machine, false);
        Frames(1);
        Collider& other = Touchable("Ground", c.tag);
        digger->OnTriggerEnter(other);
        const std::string label = std::string(c.machine) + " / " + c.tag;
        EXPECT_EQ(GlobalScripts::bucketinGround, c.ground) << label;
        EXPECT_EQ(GlobalScripts::LoaderbucketinGround, c.loaderGround) << label;
        EXPECT_EQ(GlobalScripts::bucketinTruck, c.truck) << label;
        EXPECT_EQ(Logged("Wheel loader Bucket is In Terrain"), c.loaderLines) << label;
        // Every terrain contact hands this bucket over as the dig point.
        EXPECT_EQ(digging->Diggerposition.get() == bucket->transform(), c.ground) << label;
        EXPECT_EQ(Logged("Position is set"), c.ground ? 1 : 0) << label;

        digger->OnTriggerExit(other);
        EXPECT_FALSE(GlobalScripts::bucketinGround) << label;
        EXPECT_FALSE(GlobalScripts::LoaderbucketinGround) << label;
        EXPECT_FALSE(GlobalScripts::bucketinTruck) << label;
    }
}

// Both flags are raised first, which also shows that touching the truck doesn't lower the ground
// flag. Leaving an untagged marker or another bucket must then clear neither.
TEST_F(DiggerTest, LeavingSomethingElseLeavesTheFlagsAlone) {
    MakeBucket("Wheel Loader", false);
    Frames(1);
    digger->OnTriggerEnter(Touchable("Ground", "Terrain"));
    digger->OnTriggerEnter(Touchable("Bed", "Truck"));
    digger->OnTriggerExit(Touchable("Left"));
    digger->OnTriggerExit(Touchable("Box", "Bucket"));
    EXPECT_TRUE(GlobalScripts::bucketinGround);
    EXPECT_TRUE(GlobalScripts::LoaderbucketinGround);
    EXPECT_TRUE(GlobalScripts::bucketinTruck);
}

// The tag and the name are judged separately, so one contact can raise the ground flags and also
// count as a marker worth 1.
TEST_F(DiggerTest, ATerrainTaggedCenterMarkerCountsAndPutsTheBucketInTheGround) {
    MakeBucket("Wheel Loader", true);
    Frames(1);
    Collider& marker = Touchable("Center", "Terrain");
    digger->OnTriggerEnter(marker);
    EXPECT_TRUE(GlobalScripts::bucketinGround);
    EXPECT_TRUE(GlobalScripts::LoaderbucketinGround);
    EXPECT_FALSE(marker.gameObject()->activeSelf());
    EXPECT_EQ(digger->progress(), 1.0f);
}

TEST_F(DiggerTest, MarkersAreWorthHalfOrOneAndDisappearWhenTouched) {
    MakeBucket("Wheel Loader", false);
    Frames(1);
    struct Case {
        const char* name;
        float after;
        bool hidden;
    };
    // The expected values are running totals on one digger: 0.5, then 0.5 + 0.5 = 1, then 1 + 1 =
    // 2. Lower-case "center" and "SnowBox" add nothing and stay visible, so names are matched with
    // their case.
    for (Case c : {Case{"Left", 0.5f, true},
                   {"Right", 1.0f, true},
                   {"Center", 2.0f, true},
                   {"center", 2.0f, false},
                   {"SnowBox", 2.0f, false}}) {
        Collider& marker = Touchable(c.name);
        digger->OnTriggerEnter(marker);
        EXPECT_EQ(digger->progress(), c.after) << c.name;
        EXPECT_EQ(marker.gameObject()->activeSelf(), !c.hidden) << c.name;
    }
}

TEST(DiggerBands, CounterRangesMapToTheirBands) {
    struct Case {
        float counter;
        std::optional<int> band;
    };
    // Band 0 is the counter at exactly 0. Up to 63 a band is three wide and includes its upper
    // end, so 3 is band 1 and 3.5 is band 2. The last band runs from above 63 to 70, and beyond
    // that there is none.
    const Case cases[] = {{0.0f, 0},   {0.5f, 1},   {3.0f, 1},   {3.5f, 2},
                          {6.0f, 2},   {6.5f, 3},   {30.0f, 10}, {60.5f, 21},
                          {63.0f, 21}, {63.5f, 22}, {70.0f, 22}, {70.5f, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(Digger::BandOf(c.counter), c.band) << c.counter;
}

TEST_F(DiggerTest, FirstFrameShowsTheFirstPileAtTheFirstPoseAndHidesTheRest) {
    MakeBucket("Wheel Loader", true);
    MakeSnow();
    Frames(1);
    // The piles beyond the first are hidden by the digger, not by the fixture, which leaves them
    // as created.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(digger->snowMesh.get(), Pile(0));
    EXPECT_TRUE(AtPose(0, 0));
}

TEST_F(DiggerTest, LeftRunsTheFirstBandAndFurtherTouchesUpToThreeDoNothingMore) {
    MakeBucket("Wheel Loader", true);
    MakeSnow();
    Frames(1);
    TouchAndFrame("Left");
    EXPECT_TRUE(AtPose(0, 1));
    // The counter goes 0.5, 1, 2, 2.5 and stays in band 1, so the pile must keep pose 1 although
    // each touch is followed by a frame.
    for (const char* marker : {"Right", "Center", "Left"}) {
        TouchAndFrame(marker);
        EXPECT_TRUE(AtPose(0, 1)) << marker << " at " << digger->progress();
    }
    EXPECT_EQ(digger->progress(), 2.5f);
    TouchAndFrame("Left");
    EXPECT_TRUE(AtPose(0, 1)) << "3 is still the first band";
    // 3 + 0.5 = 3.5 is the first value above the band's upper end.
    TouchAndFrame("Right");
    EXPECT_TRUE(AtPose(0, 2));
}

TEST_F(DiggerTest, SixCentersShowTheBanksAndTheSeventhGrowsThem) {
    MakeBucket("Wheel Loader", true);
    MakeSnow();
    Frames(1);
    // Six touches of 1 bring the counter to 6, the upper end of band 2. Piles 5 and 6 are the
    // banks: shown by now, but still at their original height.
    for (int i = 0; i < 6; ++i)
        TouchAndFrame("Center");
    EXPECT_TRUE(AtPose(0, 2));
    EXPECT_TRUE(Pile(5)->activeSelf());
    EXPECT_TRUE(Pile(6)->activeSelf());
    EXPECT_EQ(Pile(5)->transform()->localScale().y, 1.0f);
    // At 7 band 3 begins and adds 0.2 to the height of both banks.
    TouchAndFrame("Center");
    EXPECT_TRUE(AtPose(0, 3));
    for (int bank : {5, 6})
        EXPECT_NEAR(Pile(bank)->transform()->localScale().y, 1.2f, 1e-6f) << bank;
}

TEST_F(DiggerTest, ClearingEveryMarkerWalksThePilesThroughAllBands) {
    MakeBucket("Wheel Loader", true);
    MakeSnow();
    Frames(1);
    struct Step {
        int band;
        int pile; // the moving pile once the band has run
        std::vector<bool> shown;
    };
    // The moving pile 0 and the two banks, 5 and 6, are showing; piles 1 to 4 wait for later
    // bands.
    const std::vector<bool> first{true, false, false, false, false, true, true};
    // Shown piles stay shown while the moving one changes. From band 16 the piles have all
    // appeared, and earlier ones are moved again: pile 0 at 16, pile 1 at 21, pile 4 at 22.
    const Step steps[] = {
        {2, 0, first},
        {9, 0, first},
        {10, 1, {true, true, false, false, false, true, true}},
        {12, 2, {true, true, true, false, false, true, true}},
        {15, 4, {true, true, true, true, true, true, true}},
        {16, 0, {true, true, true, true, true, true, true}},
        {21, 1, {true, true, true, true, true, true, true}},
        {22, 4, {true, true, true, true, true, true, true}},
    };
    for (const Step& s : steps) {
        // The upper end of a band is three times its number, so band 9 ends at 27. Band 22 is the
        // exception and ends at 70, not 66.
        const float top = s.band == 22 ? 70.0f : 3.0f * static_cast<float>(s.band);
        // One touch of 1 per frame can't step over a band that is three wide, so each band gets
        // its turn.
        while (digger->progress() < top)
            TouchAndFrame("Center");
        EXPECT_EQ(digger->snowMesh.get(), Pile(s.pile)) << "band " << s.band;
        EXPECT_TRUE(AtPose(s.pile, s.band)) << "band " << s.band;
        EXPECT_EQ(Shown(), s.shown) << "band " << s.band;
    }
    EXPECT_EQ(digger->progress(), 70.0f);
    // 0.2 + 0.1 + 0.2 + 0.1 over bands 3 to 6.
    for (int bank : {5, 6})
        EXPECT_NEAR(Pile(bank)->transform()->localScale().y, 1.6f, 1e-5f) << bank;
    const Vector3 last = Pile(4)->transform()->position();
    // This takes the counter to 71, which has no band, so the pile keeps the pose of band 22.
    TouchAndFrame("Center");
    EXPECT_TRUE(Near(Pile(4)->transform()->position(), last)) << "above 70 nothing moves";
}

TEST_F(DiggerTest, ABandJumpedOverInOneFrameNeverRuns) {
    MakeBucket("Wheel Loader", true);
    MakeSnow();
    Frames(1);
    TouchAndFrame("Center", 4); // 0 to 4 in one frame: band 1 is passed over
    EXPECT_TRUE(AtPose(0, 2));
    TouchAndFrame("Center", 6); // 10: band 3 is passed over, the banks stay as they were
    EXPECT_TRUE(AtPose(0, 4));
    // Only band 4's 0.1 is added. Had band 3 run as well, the height would be 1.3.
    EXPECT_NEAR(Pile(5)->transform()->localScale().y, 1.1f, 1e-6f);
}

TEST_F(DiggerTest, WithoutTheLoaderSwitchMarkersCountButNoPileMoves) {
    // The switch governs the piles alone. The counter still reaches 7, and the piles are hidden
    // rather than left as created.
    MakeBucket("Wheel Loader", false);
    MakeSnow();
    Frames(1);
    TouchAndFrame("Center", 7);
    EXPECT_EQ(digger->progress(), 7.0f);
    EXPECT_EQ(Shown(), std::vector<bool>(7, false));
}

// The snow load rides in the bucket until the loader backs up; the snow box hands it back.
class SnowLoadTest : public DiggerTest {
  protected:
    void SetUp() override {
        DiggerTest::SetUp();
        Build(true);
    }

    // Wires the load to its loader and ground snow, and the digger to the load and its attach
    // point, then steps the first frame. References set after that frame would miss the start-up
    // reads.
    void Build(bool canControl) {
        MakeBucket("Wheel Loader", true);
        loader = world.Find("Wheel Loader");
        vehicle = loader->AddComponent<VehicleController>();
        vehicle->canControl = canControl;
        GameObject* camera = world.CreateGameObject("Camera");
        // The camera's target is what makes the loader the active vehicle; one test below clears
        // it to take the vehicle away.
        camera->AddComponent<ShowcaseCamera>()->target = loader->transform();
        world.CreateGameObject("Kit")->AddComponent<VehicleSceneManager>()->showcaseCamera =
            camera->GetComponent<ShowcaseCamera>();
        attach = world.CreateGameObject("Attach", bucket->transform());
        attach->transform()->set_localPosition({0.0f, -0.3f, 0.5f});
        load = world.CreateGameObject("SnowLoad", attach->transform());
        // The offset from the attach point is deliberate: a load that was snapped back sits at
        // zero, so it can be told from one that was never moved.
        load->transform()->set_localPosition({0.2f, 0.0f, 0.0f});
        snowLoad = load->AddComponent<parentTrigger>();
        snowLoad->WheelLoader = loader;
        backmesh = world.CreateGameObject("GroundSnow");
        backmesh->SetActive(false);
        snowLoad->backmesh = backmesh;
        digger->Parent = attach;
        digger->OBJ = load;
        Frames(1);
    }

    // Sets the controller's values directly. The loader's transform doesn't move by this, so tests
    // that need it elsewhere translate it themselves.
    void Drive(float speed, int direction) {
        vehicle->speed = speed;
        vehicle->direction = direction;
        Frames(3);
    }

    GameObject* loader = nullptr;
    VehicleController* vehicle = nullptr;
    GameObject* attach = nullptr;
    GameObject* load = nullptr;
    parentTrigger* snowLoad = nullptr;
    GameObject* backmesh = nullptr;
};

TEST_F(SnowLoadTest, OnlyReversingAtATruncatedSpeedOfOneOrMoreDropsTheLoad) {
    struct Case {
        float speed;
        int direction;
        bool drops;
    };
    // The dropping case comes last because the rows share one load and a drop lasts. 0.99
    // truncates to 0 and keeps the load, 8 forwards keeps it too, and 1 in reverse releases it.
    for (Case c : {Case{0.0f, -1, false}, {0.99f, -1, false}, {8.0f, 1, false}, {1.0f, -1, true}}) {
        Drive(c.speed, c.direction);
        EXPECT_EQ(snowLoad->nullparent, c.drops) << c.speed << " " << c.direction;
        EXPECT_EQ(load->transform()->parent() == nullptr, c.drops) << c.speed << " " << c.direction;
        EXPECT_EQ(backmesh->activeSelf(), c.drops) << c.speed << " " << c.direction;
        EXPECT_EQ(snowLoad->speed, static_cast<int>(c.speed));
    }
}

TEST_F(SnowLoadTest, TheDroppedLoadStaysWhereItFellAndTheSnowBoxSnapsItBack) {
    const Vector3 carriedAt = load->transform()->position();
    digger->OnTriggerEnter(Touchable("SnowBox"));
    EXPECT_EQ(load->transform()->parent(), attach->transform()) << "a carried load is left alone";
    EXPECT_TRUE(Near(load->transform()->localPosition(), {0.2f, 0.0f, 0.0f}));

    Drive(3.0f, -1);
    ASSERT_TRUE(snowLoad->nullparent);
    // Moves the loader away after the drop. The load has no parent any more, so it must stay at
    // the world position it was carried at.
    loader->transform()->Translate({0.0f, 0.0f, -5.0f});
    EXPECT_TRUE(Near(load->transform()->position(), carriedAt));

    // The return happens inside the contact itself, with no frame needed: parent restored, local
    // position zeroed rather than put back to 0.2, drop mark cleared and ground snow hidden.
    digger->OnTriggerEnter(Touchable("SnowBox"));
    EXPECT_EQ(load->transform()->parent(), attach->transform());
    EXPECT_TRUE(Near(load->transform()->localPosition(), Vector3::zero()));
    EXPECT_FALSE(snowLoad->nullparent);
    EXPECT_FALSE(backmesh->activeSelf());
}

TEST_F(SnowLoadTest, ALoaderThatCouldNotBeDrivenAtTheStartNeverDropsTheLoad) {
    // SetUp has already built a drivable loader and stepped a frame. That world is thrown away,
    // and Build replaces the fixture's pointers along with it.
    world.DestroyAll();
    Build(false);
    vehicle->canControl = true; // read once, at the start
    Drive(5.0f, -1);
    EXPECT_FALSE(snowLoad->nullparent);
}

TEST_F(SnowLoadTest, WithNoActiveVehicleTheLoadStaysPut) {
    // Speed and direction are still set on the controller, but with no target there is no active
    // vehicle to read them from, so the load's own speed stays at 0.
    world.Find("Camera")->GetComponent<ShowcaseCamera>()->target = nullptr;
    Drive(5.0f, -1);
    EXPECT_FALSE(snowLoad->nullparent);
    EXPECT_EQ(snowLoad->speed, 0) << "nothing was read";
}

} // namespace
} // namespace gw::test
