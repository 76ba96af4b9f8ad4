/*
 * Loads the play scene for a chosen mission and checks what the director made of it: which
 * machines and props are active, where they stand, which one is controlled, and how vehicles and
 * cameras are set. GlobalScripts::CurrLevelIndex has to be written before LoadScene, because the
 * set-up has already happened when the load returns. Later steps are called on
 * Control_Manager_Vorel::instance, and results are read from objects found by name or path. Tests
 * that go through several missions call TearDown and SetUp between loads, so one mission's scene
 * does not carry over into the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Transform.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/rigs/FreeLookCam.h"
#include "game/shell/GlobalScripts.h"
#include "kits/vehicle/ChaseCamera.h"
#include "kits/vehicle/VehicleCameraConfig.h"
#include "kits/vehicle/VehicleController.h"
#include "tests/support/GameplayFixture.h"

namespace gw {
namespace {

// Scene object names, which Find() looks up as they stand, so the uneven spelling and capitals
// must be kept. A machine in this list that a mission does not name as shown must be inactive.
const char* const kMachines[] = {"Tractor",      "trailor",   "Truck",     "Excavator",
                                 "Wheel Loader", "Big_Truck", "forklifter"};

// One row of expected results. A machine and the load on it are separate entries in shown, so a
// row with a load lists the machine itself too.
struct MissionCase {
    int mission;
    std::vector<std::string> log;   // lines the set-up writes, in order
    std::vector<std::string> shown; // objects that must be active
    // The machine the director must hold as its current player, compared by the last part of the
    // path.
    std::string controlled;
};

// What a player sees at the start of each mission, written out as the mission table reads.
const std::vector<MissionCase> kMissions = {
    {0, {"0000"}, {"Tractor"}, "Tractor"},
    {1, {"llll"}, {"trailor"}, "trailor"},
    {2, {"2222"}, {"trailor", "trailor/Trailer/loadedmetrials"}, "trailor"},
    {3, {"2222"}, {"trailor"}, "trailor"},
    {4, {"0000"}, {"Wheel Loader", "Props/wheel_loader_object2"}, "Wheel Loader"},
    {5, {"llll"}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_object_loader"}, "Big_Truck"},
    {6, {"2222"}, {"Wheel Loader", "Props/wheel_loader_object2"}, "Wheel Loader"},
    {7, {}, {"Excavator", "Truck", "Wheel Loader"}, "Wheel Loader"},
    {8, {"4444"}, {"Wheel Loader", "Props/wheel_loader_object2"}, "Wheel Loader"},
    {9, {"5555"}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_object_loader"}, "Big_Truck"},
    {10, {"666"}, {"Wheel Loader", "Props/wheel_loader_object2"}, "Wheel Loader"},
    {11, {"777"}, {"Truck"}, "Truck"},
    {12, {"888"}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_object_truck"}, "Big_Truck"},
    {13, {"99999"}, {"Truck"}, "Truck"},
    {14, {"10"}, {"Excavator"}, "Excavator"},
    {15, {"11"}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_Excavator"}, "Big_Truck"},
    {16, {"12"}, {"Excavator"}, "Excavator"},
    {17, {}, {"Truck", "Excavator"}, "Excavator"},
    {18, {}, {"Excavator", "Truck"}, "Truck"},
    {19, {"15"}, {"Truck"}, "Truck"},
    {20, {"16"}, {"Excavator"}, "Excavator"},
    {21, {}, {"Truck", "Excavator"}, "Excavator"},
    {22, {}, {"Excavator", "Truck"}, "Truck"},
    {23, {"19"}, {"Excavator"}, "Excavator"},
    {24, {"20", "22"}, {"forklifter"}, "forklifter"},
    {25, {}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_Forklifter"}, "Big_Truck"},
    {26, {"22", "22"}, {"forklifter"}, "forklifter"},
    {27, {"23"}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_Forklifter", "Props/gravel1"}, "Big_Truck"},
    {28, {"24"}, {"forklifter"}, "forklifter"},
    {29, {"25"}, {"Wheel Loader", "Props/wheel_loader_object2"}, "Wheel Loader"},
    {30, {"26"}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_object_loader"}, "Big_Truck"},
    {31, {"27"}, {"Wheel Loader", "Props/wheel_loader_object2"}, "Wheel Loader"},
    {32, {}, {"Props/digger2", "Wheel Loader"}, "Wheel Loader"},
    {33, {"29"}, {"Truck"}, "Truck"},
    {34, {"30"}, {"Excavator"}, "Excavator"},
    {35, {"31"}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_Excavator"}, "Big_Truck"},
    {36, {"32"}, {"Excavator"}, "Excavator"},
    {37, {"33"}, {"Truck"}, "Truck"},
    {38, {"34"}, {"forklifter"}, "forklifter"},
    {39, {"35"}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_Forklifter"}, "Big_Truck"},
    {40, {"36"}, {"forklifter"}, "forklifter"},
    {41, {"37"}, {"forklifter"}, "forklifter"},
    {42, {"38"}, {"Big_Truck", "Big_Truck/Flatbed/BigTruck_Forklifter", "Props/Car"}, "Big_Truck"},
    {43, {"39"}, {"forklifter"}, "forklifter"},
};

// Adds nothing to the shared fixture and serves to give these tests their own suite name.
class DirectorMissions : public test::GameplayFixture {};

// Runs all rows in one test, with a scope trace naming the mission, so that a failure can be tied
// to its row.
TEST_F(DirectorMissions, EveryMissionSetsUpItsMachinesPropsAndStartPoints) {
    for (const MissionCase& c : kMissions) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        // The framework has already called SetUp for this test, so each pass first undoes the
        // previous one. The last pass leaves a SetUp open for the framework's own TearDown to
        // close.
        TearDown();
        SetUp();
        GlobalScripts::CurrLevelIndex = c.mission;
        LoadScene("PlayroundView_2022");
        // Fetched again after every load, since the director belongs to the scene that was just
        // loaded.
        auto* director = Control_Manager_Vorel::instance;
        ASSERT_NE(director, nullptr);

        // Set-up lines are single words such as "0000", so lines with a space are taken as other
        // output and dropped. A new one-word line logged during the load would therefore fail the
        // comparison.
        std::vector<std::string> setupLog;
        for (const auto& line : log)
            if (line.find(' ') == std::string::npos) setupLog.push_back(line);
        EXPECT_EQ(setupLog, c.log);
        ASSERT_TRUE(director->currentplayer);
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "Truck" is kept whole;
        // "a/b" would give "b".
        EXPECT_EQ(director->currentplayer->name, c.controlled.substr(c.controlled.rfind('/') + 1));

        std::set<std::string> shown(c.shown.begin(), c.shown.end());
        for (const auto& path : c.shown) {
            GameObject* o = Find(path);
            ASSERT_NE(o, nullptr) << path;
            // Tests the whole parent chain, because a load that is active itself is still unseen
            // when the machine carrying it is off.
            EXPECT_TRUE(o->activeInHierarchy()) << path;
        }
        for (const char* machine : kMachines) {
            // Catches machines left on by mistake, which the loop over the expected objects cannot
            // notice.
            if (!shown.count(machine)) {
                EXPECT_FALSE(Find(machine)->activeInHierarchy()) << machine;
            }
        }

        // Machines with a start point stand on it.
        const Positions& p = director->Levels.at(static_cast<size_t>(c.mission));
        // Pairs each machine's "has a start point" flag with that point. The order must match
        // owners below, since both are read with the same index.
        const std::pair<bool, Ref<Transform>> points[] = {{p.UsingTruckPosition, p.TruckPosition},
                                                          {p.UsingExcavatorPosition, p.ExcavatorPosition},
                                                          {p.UsingWheelLoaderPosition, p.WheelLoaderPosition},
                                                          {p.Usingbigtruckposition, p.BigTruckPosition},
                                                          {p.UsingForklifterPosition, p.forklifter},
                                                          {p.usingTractorposition, p.tractorposition},
                                                          {p.usingTrailerposition, p.trailerposition}};
        // Entry i is the machine for entry i of points: index 2 is the wheel loader in both. A new
        // machine has to be added to the two lists at the same place.
        const char* owners[] = {"Truck",      "Excavator", "Wheel Loader", "Big_Truck",
                                "forklifter", "Tractor",   "trailor"};
        for (size_t i = 0; i < std::size(points); ++i) {
            // A point whose flag is off is not used by this mission, so it is never dereferenced.
            if (!points[i].first) continue;
            // The first physics step lets the machine settle on its wheels; it stays where it was put.
            const Vector3 at = Find(owners[i])->transform()->position();
            // Height is zeroed on both sides because settling changes it; sideways the machine may
            // be off by less than 0.25.
            EXPECT_LT(Vector3::Distance({at.x, 0, at.z},
                                        {points[i].second->position().x, 0, points[i].second->position().z}),
                      0.25f)
                << owners[i];
        }
        // Missions 17 and 21 are the two that must start with this flag off.
        EXPECT_EQ(GlobalScripts::OnVKT, c.mission != 17 && c.mission != 21);
    }
}

// The controller belongs to the loaded scene, so the pointer must not be kept across a TearDown.
VehicleController* Vehicle(GameObject* o) {
    return o->GetComponent<VehicleController>();
}

// Compares three missions that share the truck and the excavator. In 18 the truck can be driven
// and the excavator cannot, in 21 neither can and the truck is silent with its engine off, and in
// 17 control goes to the excavator.
TEST_F(DirectorMissions, KitSettingsFollowTheMission) {
    GlobalScripts::CurrLevelIndex = 18;
    LoadScene("PlayroundView_2022");
    EXPECT_FLOAT_EQ(Vehicle(Find("Truck"))->maxspeed, 20.0f);
    EXPECT_FLOAT_EQ(Vehicle(Find("Truck"))->brakeTorque, 1000.0f);
    EXPECT_FALSE(Vehicle(Find("Excavator"))->canControl);
    EXPECT_TRUE(Vehicle(Find("Truck"))->canControl);
    EXPECT_FALSE(Find("Canvas/ModeButtons/TruckUIbtn")->activeSelf());

    // A fresh fixture and scene, so the values set for mission 18 cannot pass for those of mission
    // 21.
    TearDown();
    SetUp();
    GlobalScripts::CurrLevelIndex = 21;
    LoadScene("PlayroundView_2022");
    EXPECT_FALSE(Vehicle(Find("Excavator"))->canControl);
    EXPECT_FALSE(Vehicle(Find("Truck"))->canControl);
    EXPECT_FLOAT_EQ(Vehicle(Find("Truck"))->maxEngineSoundVolume, 0.0f);
    EXPECT_FALSE(Vehicle(Find("Truck"))->engineRunning);

    TearDown();
    SetUp();
    GlobalScripts::CurrLevelIndex = 17;
    LoadScene("PlayroundView_2022");
    EXPECT_TRUE(Vehicle(Find("Excavator"))->canControl);
    EXPECT_FALSE(Vehicle(Find("Truck"))->canControl);
    EXPECT_FLOAT_EQ(Find("Excavator")->GetComponent<VehicleCameraConfig>()->distance, 15.0f);
}

// In missions 17 and 21 the orbit is set by a delayed step, so a value written right after the
// load survives until that step runs.
TEST_F(DirectorMissions, CameraOrbitIsSetTwoSecondsIntoTheLoadingMissions) {
    const struct {
        int mission;
        float x, y;
    } cases[] = {{17, 0.0f, 10.0f}, {21, 222.0f, 21.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        TearDown();
        SetUp();
        GlobalScripts::CurrLevelIndex = c.mission;
        LoadScene("PlayroundView_2022");
        auto* chase = Find("VKTCmara")->GetComponent<ChaseCamera>();
        // The value 5 differs from all the expected angles, so both the wait and the later change
        // can be seen.
        chase->orbitX = chase->orbitY = 5.0f;
        // Stops 0.1 seconds short of the two-second mark; the next step goes 0.1 seconds past it.
        Simulate(1.9);
        EXPECT_FLOAT_EQ(chase->orbitX, 5.0f);
        Simulate(0.2);
        EXPECT_FLOAT_EQ(chase->orbitX, c.x);
        EXPECT_FLOAT_EQ(chase->orbitY, c.y);
    }
}

// Calls the orbit step directly in mission 3, where it must leave the camera alone. The two axes
// get different values, so a swap would show as well.
TEST_F(DirectorMissions, CameraOrbitCallOutsideItsMissionsChangesNothing) {
    GlobalScripts::CurrLevelIndex = 3;
    LoadScene("PlayroundView_2022");
    auto* chase = Find("VKTCmara")->GetComponent<ChaseCamera>();
    chase->orbitX = 7.0f;
    chase->orbitY = 8.0f;
    Control_Manager_Vorel::instance->setcamposition();
    EXPECT_FLOAT_EQ(chase->orbitX, 7.0f);
    EXPECT_FLOAT_EQ(chase->orbitY, 8.0f);
}

// The first switch to arm mode copies the machine's heading, 40 degrees, into the camera rig.
// After going back to driving, the second switch must use the rig target's 70 and ignore the
// machine's new 100.
TEST_F(DirectorMissions, ArmModeTakesTheMachineHeadingOnlyTheFirstTime) {
    GlobalScripts::CurrLevelIndex = 14;
    LoadScene("PlayroundView_2022");
    auto* director = Control_Manager_Vorel::instance;
    GameObject* excavator = Find("Excavator");
    excavator->transform()->set_eulerAngles({0.0f, 40.0f, 0.0f});
    director->OnExcavator();
    auto* rig = director->ExcavatorObjs[2]->GetComponent<FreeLookCam>();
    EXPECT_NEAR(rig->m_LookAngle, 40.0f, 1e-3f);
    // Leaves arm mode, so the next OnExcavator() is a real second entry.
    director->OnVkt();
    excavator->transform()->set_eulerAngles({0.0f, 100.0f, 0.0f});
    // Set after the machine is turned: if the target hangs below the machine, turning the machine
    // later would move it off 70.
    rig->target->set_eulerAngles({0.0f, 70.0f, 0.0f});
    director->OnExcavator();
    EXPECT_NEAR(rig->m_LookAngle, 70.0f, 1e-3f); // the cab's own heading, not the machine's
}

// The success calls check the mission themselves: LevelSuccess() leaves mission 6 drivable, but in
// mission 9 it locks the big truck and changes the camera mode. In mission 18
// LevelfourSuccessPosition() also waits for the success flag.
TEST_F(DirectorMissions, SuccessPosesOnlyActInTheirMissions) {
    GlobalScripts::CurrLevelIndex = 6;
    // The flag is static, so it is set here instead of relying on what ran before.
    GlobalScripts::SuccessCondition = false;
    LoadScene("PlayroundView_2022");
    Control_Manager_Vorel::instance->LevelSuccess();
    EXPECT_TRUE(Vehicle(Find("Wheel Loader"))->canControl);

    TearDown();
    SetUp();
    GlobalScripts::CurrLevelIndex = 9;
    LoadScene("PlayroundView_2022");
    Control_Manager_Vorel::instance->LevelSuccess();
    EXPECT_FALSE(Vehicle(Find("Big_Truck"))->canControl);
    EXPECT_EQ(Find("VKTCmara")->GetComponent<ChaseCamera>()->cameraMode, ChaseCamera::CameraMode::WHEEL);

    TearDown();
    SetUp();
    GlobalScripts::CurrLevelIndex = 18;
    LoadScene("PlayroundView_2022");
    const Vector3 before = Find("Truck")->transform()->position();
    Control_Manager_Vorel::instance->LevelfourSuccessPosition();
    // No frame runs between the two readings, so an exact match is right: without the flag the
    // call must not touch the truck.
    EXPECT_EQ(Find("Truck")->transform()->position(), before);
    GlobalScripts::SuccessCondition = true;
    Control_Manager_Vorel::instance->LevelfourSuccessPosition();
    // The move happens within the call itself, with no frame in between.
    EXPECT_LT(Vector3::Distance(Find("Truck")->transform()->position(),
                                Find("StartPoints/levelfourSuccessPosition")->transform()->position()),
              0.01f);
    EXPECT_FALSE(Vehicle(Find("Truck"))->canControl);
    // Put back so that the static flag does not stay true for whatever runs next.
    GlobalScripts::SuccessCondition = false;
}

} // namespace
} // namespace gw
