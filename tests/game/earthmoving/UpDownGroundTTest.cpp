/*
 * Exercises UpDownGroundT through whole missions built by the LoadingSite fixture: choosing the
 * terrain, digging, filling the bucket, loading the truck, emptying it and reporting success.
 * Build takes the mission number, which decides the terrain, the set of mud objects and whether
 * the truck starts full. Tests then raise GlobalScripts flags as the rig would, run frames or
 * seconds, and read back heights, active objects, poses and log lines. Delays are bracketed by one
 * check shortly before and one shortly after, so the order of the waits within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/earthmoving/UpDownGroundT.h"
#include "game/shell/GlobalScripts.h"
#include "tests/game/earthmoving/LoadingSite.h"

namespace gw::test {
namespace {

using G = GlobalScripts;

// The engine ends a trigger contact the moment a volume is hidden, inside the hiding call: this
// stands in for the bucket's trigger on the truck's volume.
class ContactEndsWhenHidden : public Component {
  public:
    void OnDisable() override { G::bucketinTruck = false; }
};
GW_COMPONENT(ContactEndsWhenHidden) {}

// Takes x before z, while the arrays that AllHeights gives are indexed (z, x).
float HeightAt(const Terrain* t, int x, int z) {
    return t->terrainData->GetHeights(x, z, 1, 1)(0, 0);
}

// --- choosing and keeping the ground -----------------------------------------------------------

struct TerrainChoice {
    int mission;
    int dug;                // index into Terrain, -1 for the scene's own
    std::vector<int> shown; // mission terrains active once the first frame has run
};

class TerrainChoiceCases : public LoadingSite, public ::testing::WithParamInterface<TerrainChoice> {};

TEST_P(TerrainChoiceCases, PicksTheMissionsTerrainAndShowsOnlyItsSet) {
    const TerrainChoice& c = GetParam();
    Build(c.mission);
    const Terrain* expected = c.dug < 0 ? ground : keeper->Terrain[static_cast<size_t>(c.dug)].get();
    EXPECT_EQ(keeper->myTerrain.get(), expected);
    // All five are checked, so a terrain left showing by mistake fails as surely as a missing one.
    for (int i = 0; i < 5; ++i) {
        const bool shown = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
        EXPECT_EQ(keeper->Terrain[static_cast<size_t>(i)]->gameObject()->activeSelf(), shown)
            << "Terrain[" << i << "]";
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, TerrainChoiceCases,
                         ::testing::Values(TerrainChoice{17, 0, {0, 1}}, TerrainChoice{21, 1, {1}},
                                           TerrainChoice{7, 2, {2}}, TerrainChoice{8, -1, {}},
                                           TerrainChoice{32, 3, {3}}, TerrainChoice{36, 4, {4}},
                                           TerrainChoice{38, 4, {4}}, TerrainChoice{14, -1, {0}},
                                           TerrainChoice{25, -1, {0}}, TerrainChoice{19, -1, {1}}),
                         [](const auto& info) { return "Mission" + std::to_string(info.param.mission); });

class GroundKeeping : public LoadingSite {};

// Heights, layer weights and the active state are all disturbed before the restore, because it has
// to bring back all three. The copies are taken after Build has run the first frame, the state the
// restore must return to.
TEST_F(GroundKeeping, RestoringGivesBackTheFirstFramesMapsExactlyHoweverOften) {
    Build(17);
    const Terrain* dug = keeper->myTerrain.get();
    const FloatArray2D authoredHeights = AllHeights(dug);
    const FloatArray3D authoredLayers = AllLayers(dug);

    G::bucketinGround = G::bucketMoved = true;
    Frames(30);
    G::bucketinGround = G::bucketMoved = false;
    FloatArray3D painted = authoredLayers;
    // The two weights add up to 1, as the layers of one cell should.
    painted(3, 4, 0) = 0.25f;
    painted(3, 4, 1) = 0.75f;
    dug->terrainData->SetAlphamaps(0, 0, painted);
    dug->gameObject()->SetActive(false);
    // Without this check, a dig that did nothing would let the restore pass with no work done.
    ASSERT_FALSE(Same(AllHeights(dug), authoredHeights));

    keeper->ResetTerrain();
    EXPECT_TRUE(Same(AllHeights(dug), authoredHeights));
    EXPECT_TRUE(Same(AllLayers(dug), authoredLayers));
    EXPECT_TRUE(dug->gameObject()->activeSelf());
    // A second restore, by the other entry point, would show a stored copy that the first one had
    // used up or left open to change.
    keeper->resetTerrain();
    EXPECT_TRUE(Same(AllHeights(dug), authoredHeights));
    EXPECT_TRUE(Same(AllLayers(dug), authoredLayers));
    EXPECT_EQ(Logged("Terrain Reset"), 2);
}

// No restore is called here: the quit message alone must lead to it, and exactly once.
TEST_F(GroundKeeping, QuittingInTheMiddleOfAMissionRestores) {
    Build(21);
    const Terrain* dug = keeper->myTerrain.get();
    const FloatArray2D authored = AllHeights(dug);
    G::bucketinGround = G::bucketMoved = true;
    Frames(10);
    ASSERT_FALSE(Same(AllHeights(dug), authored));
    world.BroadcastApplicationQuit();
    EXPECT_TRUE(Same(AllHeights(dug), authored));
    EXPECT_EQ(Logged("Terrain Reset"), 1);
}

// Terrain[1] is active in mission 17 too, so being shown is not enough to be dug.
TEST_F(GroundKeeping, OnlyTheChosenTerrainIsDugAndRestored) {
    Build(17);
    const FloatArray2D other = AllHeights(keeper->Terrain[1].get());
    const FloatArray2D scenes = AllHeights(ground);
    G::bucketinGround = G::bucketMoved = true;
    Frames(5);
    keeper->ResetTerrain();
    EXPECT_TRUE(Same(AllHeights(keeper->Terrain[1].get()), other));
    EXPECT_TRUE(Same(AllHeights(ground), scenes));
}

// --- digging and filling -----------------------------------------------------------------------

class Digging : public LoadingSite {};

// Each frame takes the centre's height afresh, and the centre is inside the window, so three
// frames add up to 0.0015 below the start. The dig point is over cell (10, 13), which makes the
// window columns 8 to 12 and rows 11 to 15. The filling angle is not set, so the bucket stays
// empty.
TEST_F(Digging, AMovingBucketInTheGroundDigsOnceAFrameAtItsDigPoint) {
    Build(14);
    const float centre = HeightAt(ground, 10, 13);
    G::bucketinGround = G::bucketMoved = true;
    Frames(3);
    // Each frame flattens the 5 x 5 window to the centre's height less 0.0005.
    for (int z = 11; z < 16; ++z)
        for (int x = 8; x < 13; ++x)
            EXPECT_FLOAT_EQ(HeightAt(ground, x, z), centre - 3 * 0.0005f) << x << "," << z;
    EXPECT_FALSE(G::bucketfilled);
}

// The frame that fills takes two steps of 0.0005 off the centre where a plain digging frame takes
// one, so the drop is 0.001. It also clears bucketMoved, which is what stops the digging after the
// fill.
TEST_F(Digging, TheFillFrameDigsTwiceAndLoadsTheBucket) {
    Build(17);
    const Terrain* dug = keeper->myTerrain.get();
    const float centre = HeightAt(dug, 10, 13);
    FillBucket();
    EXPECT_FLOAT_EQ(HeightAt(dug, 10, 13), centre - 2 * 0.0005f);
    EXPECT_TRUE(G::bucketfilled);
    EXPECT_FALSE(G::bucketEmpty);
    EXPECT_FALSE(G::bucketMoved);
    EXPECT_TRUE(keeper->BucketMud->activeSelf());
    EXPECT_FALSE(keeper->BucketMud1->activeSelf());
    EXPECT_EQ(Logged("Bucket is now filled with mud"), 1);
    EXPECT_TRUE(G::BucketAudioFilling);
    // The filling sound flag falls about two seconds after the fill; the checks stand at 1.9 s and
    // 2.1 s.
    Seconds(1.9);
    EXPECT_TRUE(G::BucketAudioFilling);
    Seconds(0.2);
    EXPECT_FALSE(G::BucketAudioFilling);

    // The bucket holds its load: no more digging until the rig moves it again.
    G::bucketinGround = true;
    Frames(2);
    EXPECT_FLOAT_EQ(HeightAt(dug, 10, 13), centre - 2 * 0.0005f);
}

// Mission 21 uses the objects whose names end in 1, and the first set must stay hidden.
TEST_F(Digging, MissionTwentyOneFillsTheSecondSetsHeap) {
    Build(21);
    FillBucket();
    EXPECT_TRUE(keeper->BucketMud1->activeSelf());
    EXPECT_FALSE(keeper->BucketMud->activeSelf());
}

// Ground contact and angle are both given, so the missing movement is the only thing that can hold
// back the dig and the fill.
TEST_F(Digging, ABucketAtTheFillingAngleThatIsNotMovingNeitherDigsNorFills) {
    Build(17);
    const FloatArray2D before = AllHeights(keeper->myTerrain.get());
    G::bucketinGround = G::RequiredAngleFill = true;
    Frames(5);
    EXPECT_TRUE(Same(AllHeights(keeper->myTerrain.get()), before));
    EXPECT_FALSE(G::bucketfilled);
    EXPECT_EQ(Logged("Bucket is now filled with mud"), 0);
}

TEST_F(Digging, TheDigPointHandedOverIsWhereTheNextDigHappens) {
    Build(14);
    GameObject* bucketTip = world.CreateGameObject("BucketTip");
    bucketTip->transform()->set_position({0.0f, 10.0f, 0.0f}); // terrain-local (16, 16)
    keeper->setposition(bucketTip->transform());
    EXPECT_EQ(Logged("Position is set"), 1);
    const float centre = HeightAt(ground, 16, 16);
    const float old = HeightAt(ground, 10, 13);
    G::bucketinGround = G::bucketMoved = true;
    Frames(1);
    // Cell (14, 14) is the corner of the 5 x 5 window round (16, 16), so reading it checks the
    // centre and the size of the window together.
    EXPECT_FLOAT_EQ(HeightAt(ground, 14, 14), centre - 0.0005f);
    EXPECT_FLOAT_EQ(HeightAt(ground, 10, 13), old);
}

// One mission, and whether the loader's bucket may dig in it.
struct LoaderCase {
    int mission;
    bool digs;
};

class LoaderDigging : public LoadingSite, public ::testing::WithParamInterface<LoaderCase> {};

// The loader needs only its own ground flag, with no movement flag. The corners and the middle of
// the window drop to the centre's height less 0.0005, and the cells just outside, 10 and 22, must
// not change. Missions 8 and 17 leave the whole map as it was.
TEST_P(LoaderDigging, TheLoaderDigsTenWideOnlyInItsTwoMissions) {
    Build(GetParam().mission);
    const Terrain* dug = keeper->myTerrain.get();
    const float centre = HeightAt(dug, 16, 16);
    const FloatArray2D before = AllHeights(dug);
    G::LoaderbucketinGround = true;
    Frames(1);
    if (!GetParam().digs) {
        EXPECT_TRUE(Same(AllHeights(dug), before));
        return;
    }
    // 11 x 11 around cell 16: columns and rows 11..21.
    for (int i : {11, 16, 21})
        EXPECT_FLOAT_EQ(HeightAt(dug, i, i), centre - 0.0005f) << i;
    // The helper is asked for x = 10, z = 16; the array wants the row first, hence (16, 10).
    EXPECT_FLOAT_EQ(HeightAt(dug, 10, 16), before(16, 10));
    EXPECT_FLOAT_EQ(HeightAt(dug, 22, 16), before(16, 22));
}

INSTANTIATE_TEST_SUITE_P(Missions, LoaderDigging,
                         ::testing::Values(LoaderCase{7, true}, LoaderCase{32, true}, LoaderCase{8, false},
                                           LoaderCase{17, false}),
                         [](const auto& info) { return "Mission" + std::to_string(info.param.mission); });

// --- loading the truck -------------------------------------------------------------------------

struct LoadSet {
    int mission;
    Ref<GameObject> UpDownGroundT::*pile;
    Ref<GameObject> UpDownGroundT::*heap;
    size_t dust;
    std::vector<int> counters; // after each of the three loads
    size_t secondLabel;        // the label the second load hides
};

class LoadTables : public LoadingSite, public ::testing::WithParamInterface<LoadSet> {};

// Follows three full rounds of fill and tip. Each round hides the bucket's heap, moves the truck's
// pile to the next pose and starts the dust of its own set; the third also closes the truck, hides
// the terrain, hands over the cameras and starts the wait for success. The counter is not a plain
// count of loads: it goes 1, 4, 0 in one set and 1, 2, 0 in the other.
TEST_P(LoadTables, ThreeLoadsFillTheTruckAndEndTheMission) {
    const LoadSet& s = GetParam();
    Build(s.mission);
    ASSERT_TRUE(keeper->TruckCol->activeSelf());
    EXPECT_FALSE(keeper->OutsideMudOBj->activeSelf());
    const Ref<GameObject>& pile = keeper->*s.pile;
    const Ref<GameObject>& heap = keeper->*s.heap;
    // The pose of the pile after each load. Pose 2 is skipped here and appears only when the truck
    // is emptied; pose 4 is the full truck.
    const size_t poses[] = {1, 3, 4};

    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE("load " + std::to_string(load + 1));
        FillBucket();
        ASSERT_TRUE(heap->activeSelf());
        Tip(true);
        EXPECT_EQ(Logged("Seccess Mud is in truck"), load + 1);
        EXPECT_TRUE(G::bucketEmpty);
        EXPECT_FALSE(heap->activeSelf());
        EXPECT_TRUE(pile->activeSelf());
        EXPECT_TRUE(AtPose(pile, keeper->MudPosition[poses[load]]));
        EXPECT_EQ(keeper->numberofbucketsForTests(), s.counters[static_cast<size_t>(load)]);
        EXPECT_TRUE(keeper->particals[s.dust]->activeSelf());
        // There are two dust effects, so 1 - s.dust is the one of the other set.
        EXPECT_FALSE(keeper->particals[1 - s.dust]->activeSelf());
        EXPECT_TRUE(G::BucketAudioEmpting);
        if (load == 0) {
            // The hint over the bed goes four seconds after the first load.
            Seconds(3.9);
            EXPECT_TRUE(keeper->FilledText[1]->gameObject()->activeSelf());
            EXPECT_EQ(Logged("Partical off"), 1);
            EXPECT_FALSE(keeper->particals[s.dust]->activeSelf());
            EXPECT_FALSE(G::BucketAudioEmpting);
            Seconds(0.2);
            EXPECT_FALSE(keeper->FilledText[1]->gameObject()->activeSelf());
        }
        // The test shows the label itself so that its hiding can be seen. In mission 17 it is
        // label 1, which the first load has already hidden.
        if (load == 1) keeper->FilledText[s.secondLabel]->gameObject()->SetActive(true);
        if (load < 2) {
            EXPECT_TRUE(G::TruckisEmpty);
            // Waits out the four-second timer of this load, so that it does not go off in the
            // middle of the next round.
            Seconds(4.1);
        }
        if (load == 1) {
            EXPECT_FALSE(keeper->FilledText[s.secondLabel]->gameObject()->activeSelf());
        }
    }

    EXPECT_TRUE(G::TruckisFull);
    EXPECT_FALSE(G::TruckisEmpty);
    EXPECT_FALSE(keeper->TruckCol->activeSelf());
    EXPECT_TRUE(keeper->FilledText[4]->gameObject()->activeSelf());
    EXPECT_FALSE(keeper->myTerrain->gameObject()->activeSelf());
    // The camera hand-over: wheel view, the showcase on, no chase target.
    EXPECT_EQ(chase->cameraMode, ChaseCamera::CameraMode::WHEEL);
    EXPECT_TRUE(showcase->enabled());
    EXPECT_FALSE(chase->target);

    // Success comes four seconds after the third load, and label 4 goes with it. The checks at 3.9
    // s and 4.1 s stand on either side.
    Seconds(3.9);
    EXPECT_EQ(Logged("Mission Success"), 0);
    EXPECT_TRUE(keeper->FilledText[4]->gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_EQ(Logged("Mission Success"), 1);
    EXPECT_FALSE(keeper->FilledText[4]->gameObject()->activeSelf());
    EXPECT_EQ(Manager_Vorel::instance->firstReport(), Manager_Vorel::Outcome::Success);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, LoadTables,
    ::testing::Values(LoadSet{17, &UpDownGroundT::MudOBJ, &UpDownGroundT::BucketMud, 0, {1, 4, 0}, 1},
                      LoadSet{21, &UpDownGroundT::MudOBJ1, &UpDownGroundT::BucketMud1, 1, {1, 2, 0}, 3}),
    [](const auto& info) {
        return info.param.mission == 17 ? std::string("Standard") : std::string("Second");
    });

class Dumping : public LoadingSite {};

// The load counts as lost, not delivered: the bucket is emptied and the dust shown, but the pile,
// the counter and the truck's state do not change.
TEST_F(Dumping, ALoadTippedOutsideTruckAndTerrainIsLost) {
    Build(17);
    FillBucket();
    // The heap of the other set is shown by hand to prove that a lost load hides both heaps,
    // whichever mission is running.
    keeper->BucketMud1->SetActive(true);
    Tip(false);
    EXPECT_EQ(Logged("Mud did not go in truck"), 1);
    EXPECT_EQ(Logged("Seccess Mud is in truck"), 0);
    EXPECT_TRUE(G::bucketEmpty);
    EXPECT_FALSE(G::bucketfilled);
    EXPECT_FALSE(keeper->BucketMud->activeSelf());
    EXPECT_FALSE(keeper->BucketMud1->activeSelf());
    EXPECT_TRUE(keeper->particals[0]->activeSelf());
    // The truck is as it was.
    EXPECT_FALSE(keeper->MudOBJ->activeSelf());
    EXPECT_EQ(keeper->numberofbucketsForTests(), 0);
    EXPECT_TRUE(G::TruckisEmpty);
}

// The third load hides TruckCol, and the added component clears bucketinTruck inside that very
// call. If the same frame then looked at the flag again, the load would also count as tipped
// outside: a "did not go in truck" line and a fourth "Partical On".
TEST_F(Dumping, TheLoadThatFillsTheTruckIsNotAlsoLostWhenItsVolumeCloses) {
    Build(17);
    keeper->TruckCol->AddComponent<ContactEndsWhenHidden>();
    Frames(1);
    for (int load = 0; load < 3; ++load) {
        FillBucket();
        Tip(true);
    }
    EXPECT_TRUE(G::TruckisFull);
    EXPECT_EQ(Logged("Seccess Mud is in truck"), 3);
    EXPECT_EQ(Logged("Mud did not go in truck"), 0);
    EXPECT_EQ(Logged("Partical On"), 3);
}

// The second argument keeps the bucket in the ground. Neither outcome may be logged, so the load
// is neither delivered nor lost until the bucket is clear.
TEST_F(Dumping, TippingWhileStillInTheGroundKeepsTheLoad) {
    Build(17);
    FillBucket();
    Tip(false, true);
    EXPECT_TRUE(G::bucketfilled);
    EXPECT_TRUE(keeper->BucketMud->activeSelf());
    EXPECT_EQ(Logged("Mud did not go in truck") + Logged("Seccess Mud is in truck"), 0);
}

// Mission 18 starts with a full truck. The tip still logs success and sets the empty flag, but the
// load steps are skipped: the pile stays at pose 4, the counter at 0, and the bucket's heap object
// stays active.
TEST_F(Dumping, ADumpIntoAFullTruckEmptiesTheBucketButAddsNothing) {
    Build(18);
    ASSERT_TRUE(G::TruckisFull);
    FillBucket();
    Tip(true);
    EXPECT_EQ(Logged("Seccess Mud is in truck"), 1);
    EXPECT_TRUE(G::bucketEmpty);
    EXPECT_TRUE(keeper->BucketMud->activeSelf());
    EXPECT_TRUE(AtPose(keeper->MudOBJ, keeper->MudPosition[4]));
    EXPECT_EQ(keeper->numberofbucketsForTests(), 0);
}

// The second dump comes half a second after the first, and two "off" lines must have come by two
// seconds after it. A single timer that a new dump restarted would leave only one.
TEST_F(Dumping, EveryDumpQueuesItsOwnEffectsOff) {
    Build(17);
    FillBucket();
    Tip(false);
    Seconds(0.5);
    FillBucket();
    Tip(false);
    Seconds(2.0);
    EXPECT_EQ(Logged("Partical off"), 2);
}

// --- emptying a full truck -----------------------------------------------------------------------

struct EmptyingCase {
    int mission;
    Ref<GameObject> UpDownGroundT::*pile;
    Ref<GameObject> UpDownGroundT::*groundPile;
    Ref<GameObject> UpDownGroundT::*dust;
};

class Emptying : public LoadingSite, public ::testing::WithParamInterface<EmptyingCase> {};

// While the truck's pile goes down through poses 3, 2, 1 and 0, the pile on the ground goes up
// through 0 to 3, one step a second. The truck counts as empty from the first frame of this, not
// from the end.
TEST_P(Emptying, TippingTheFullTrucksBedStartsOneRoutineThatLeavesThePileBehind) {
    const EmptyingCase& c = GetParam();
    // Raised before Build so that the check below can show the start of the mission clears it.
    // Left up, it would start the emptying without any tipping.
    G::TruckEmptyAngle = true;
    Build(c.mission);
    const Ref<GameObject>& pile = keeper->*c.pile;
    const Ref<GameObject>& outside = keeper->*c.groundPile;
    // The truck starts full, its bed not yet counted as tipped.
    EXPECT_TRUE(G::TruckisFull);
    EXPECT_FALSE(G::TruckEmptyAngle);
    EXPECT_FALSE(keeper->TruckCol->activeSelf());
    EXPECT_TRUE(pile->activeSelf());
    EXPECT_TRUE(AtPose(pile, keeper->MudPosition[4]));

    G::TruckEmptyAngle = true;
    Frames(1);
    EXPECT_TRUE(G::TruckisEmpty);
    EXPECT_FALSE(G::TruckisFull);
    EXPECT_TRUE(G::TruckAudioEmpting);
    EXPECT_TRUE((keeper->*c.dust)->activeSelf());
    EXPECT_TRUE(AtPose(pile, keeper->MudPosition[3]));
    EXPECT_TRUE(outside->activeSelf());
    EXPECT_TRUE(AtPose(outside, keeper->OutsideMudPosition[0]));
    Seconds(1.0);
    EXPECT_TRUE(AtPose(pile, keeper->MudPosition[2]));
    EXPECT_TRUE(AtPose(outside, keeper->OutsideMudPosition[1]));
    Seconds(1.0);
    EXPECT_TRUE(AtPose(pile, keeper->MudPosition[1]));
    EXPECT_TRUE(AtPose(outside, keeper->OutsideMudPosition[2]));
    Seconds(1.0);
    EXPECT_TRUE(AtPose(pile, keeper->MudPosition[0]));
    // The pile is hidden a twentieth of a second after its last pose, so a tenth is enough to see
    // it gone.
    Seconds(0.1);
    EXPECT_FALSE(pile->activeSelf());
    EXPECT_FALSE(keeper->TruckEmptyParticals->activeSelf());
    EXPECT_FALSE(keeper->TruckEmptyParticals1->activeSelf());
    EXPECT_FALSE(G::TruckAudioEmpting);
    EXPECT_EQ(chase->cameraMode, ChaseCamera::CameraMode::WHEEL);

    // The pile fell off the truck: driving on leaves it where it is.
    const Vector3 fell = outside->transform()->position();
    EXPECT_TRUE(AtPose(outside, keeper->OutsideMudPosition[3]));
    EXPECT_EQ(outside->transform()->parent(), nullptr);
    truck->transform()->set_position({40.0f, 10.0f, 3.0f});
    EXPECT_EQ(outside->transform()->position(), fell);

    // The bed still tipped (and tipped again) starts nothing more: one time line in the log.
    Seconds(10.0);
    G::TruckEmptyAngle = false;
    Frames(1);
    G::TruckEmptyAngle = true;
    Seconds(10.0);
    long timeLines = 0;
    // A line made only of digits and points is the time that the routine logs near its end. The
    // comparison gives 0 or 1, so the sum counts such lines, and a second routine would add
    // another.
    for (const std::string& line : log)
        timeLines += line.find_first_not_of("0123456789.") == std::string::npos;
    EXPECT_EQ(timeLines, 1);
    // SuccessCondition was not set, so the routine runs to its end without reporting success.
    EXPECT_EQ(Logged("Mission Success"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Missions, Emptying,
    ::testing::Values(EmptyingCase{18, &UpDownGroundT::MudOBJ, &UpDownGroundT::OutsideMudOBj,
                                   &UpDownGroundT::TruckEmptyParticals1},
                      EmptyingCase{22, &UpDownGroundT::MudOBJ1, &UpDownGroundT::OutsideMudOBj1,
                                   &UpDownGroundT::TruckEmptyParticals}),
    [](const auto& info) { return "Mission" + std::to_string(info.param.mission); });

class Unloading : public LoadingSite {};

// The slide takes 3.05 s and the wait 5 s, so the time is logged at about 8.05 s and success
// follows two seconds later, at about 10.05 s. The checks at 10.0 s and 10.1 s stand on either
// side. Success also clears both flags that led to it.
TEST_F(Unloading, WithTheCheckpointReachedTheMissionSucceedsTwoSecondsAfterTheWait) {
    Build(18);
    G::TruckEmptyAngle = G::SuccessCondition = true;
    Frames(1);
    // 1 + 1 + 1 + 0.05 s of sliding, then the 5 s wait, then the time goes to the log.
    Seconds(8.1);
    const auto timeLine = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find_first_not_of("0123456789.") == std::string::npos;
    });
    // Has to stop the test here, since the next line reads through the iterator.
    ASSERT_NE(timeLine, log.end());
    // The two sixtieths are the frames run before the waits began to count, and the tolerance is
    // one frame.
    EXPECT_NEAR(std::stof(*timeLine), 8.05f + 2.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(Logged("Mission Success"), 0);
    Seconds(1.9);
    EXPECT_EQ(Logged("Mission Success"), 0);
    Seconds(0.1);
    EXPECT_EQ(Logged("Mission Success"), 1);
    EXPECT_FALSE(G::SuccessCondition);
    EXPECT_FALSE(G::TruckEmptyAngle);
    EXPECT_EQ(Manager_Vorel::instance->firstReport(), Manager_Vorel::Outcome::Success);
}

// --- the scene-wired entry points --------------------------------------------------------------

class EntryPoints : public LoadingSite {};

// The second call passes a different number and must still be ignored, so the first call closes
// the door for any later one.
TEST_F(EntryPoints, SuccessConditionCountsOnlyOnce) {
    Build(17);
    keeper->SuccessCondition(1);
    keeper->SuccessCondition(2);
    EXPECT_EQ(Logged("SSSSSSSSSSSSSSSSSuccesssss"), 1);
}

// Mission 33 is not a loading mission: the call still logs its line, but both effects and the
// truck's volume stay hidden.
TEST_F(EntryPoints, EffectsShowOnlyInTheLoadingMissions) {
    Build(33);
    keeper->ActivateParticals();
    EXPECT_EQ(Logged("Partical On"), 1);
    EXPECT_FALSE(keeper->particals[0]->activeSelf());
    EXPECT_FALSE(keeper->particals[1]->activeSelf());
    EXPECT_FALSE(keeper->TruckCol->activeSelf());
}

} // namespace
} // namespace gw::test
