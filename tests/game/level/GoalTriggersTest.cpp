/*
 * Calls the trigger handlers of three level components by hand, then checks the log, the objective
 * counters and the machine's drive state. The checkpoint tests build a mission through one helper,
 * send a collider in and step frames, because a checkpoint hides itself at once while the
 * objective count drops only on a later frame. The parking test needs no such step, as the outcome
 * must be there when the call returns. The mission index and the success flag are statics, so they
 * outlive the objects a test destroys.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/level/Checkpoint.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/level/StatmentView.h"
#include "game/level/parkingpoint.h"
#include "game/level/successout.h"
#include "tests/game/level/GoalFixture.h"

namespace gw {
namespace {

// A mission whose one objective counts two checkpoints, with the real level director driving
// `player` in every role, so whichever machine the mission controls is the player.
class CheckpointTest : public test::GoalFixture {
  protected:
    // The mission index is set before the director and the view exist, so both see the tested
    // mission from their first frame. The list is resized to 44 so that indexes 0 to 43 are valid,
    // and only the tested mission gets an objective; its two targets make Enemies start at 2. The
    // log is cleared last, so tests can compare it whole without start-up lines.
    void Mission(int mission) {
        GlobalScripts::CurrLevelIndex = mission;
        director =
            Object("Control_ManagerView", "Control_ManagerView")->AddComponent<Control_Manager_Vorel>();
        player = Machine("Truck");
        director->truck = director->Loader = director->Big_Truck = director->Excavator = player;
        poseFour = Object("levelfourSuccessPosition")->transform();
        poseFour->SetPositionAndRotation({40, 0, 0}, Quaternion::Euler(0, 90, 0));
        poseEight = Object("levelEightSuccessPosition")->transform();
        poseEight->SetPositionAndRotation({-40, 0, 5}, Quaternion::Euler(0, 270, 0));
        director->levelfourSuccessPosition = poseFour;
        director->levelEightSuccessPosition = poseEight;
        view = Object("Objectives")->AddComponent<StatmentView>();
        first = Gate("Checkpoint1");
        second = Gate("Checkpoint2");
        view->AllObjectives.resize(44);
        view->AllObjectives[static_cast<size_t>(mission)].All = {
            Objective{ObjectiveTypes::Kill, {{false, first->gameObject()}, {false, second->gameObject()}}}};
        Frames(1);
        view->InitObjeiveMech();
        log.clear();
    }

    Checkpoint* Gate(const std::string& name) {
        GameObject* o = Object(name);
        o->AddComponent<BoxCollider>()->isTrigger = true;
        return o->AddComponent<Checkpoint>();
    }

    Control_Manager_Vorel* director = nullptr;
    GameObject* player = nullptr;
    Transform* poseFour = nullptr;
    Transform* poseEight = nullptr;
    StatmentView* view = nullptr;
    Checkpoint* first = nullptr;
    Checkpoint* second = nullptr;
};

// Names must match exactly, capitals included: `wheel loader` counts and `Wheel Loader` does not,
// `Truck` counts and `truck` does not.
TEST_F(CheckpointTest, OnlyTheWorkMachinesSetItOff) {
    struct Case {
        const char* name;
        bool counts;
    };
    const Case cases[] = {{"Car", false},         {"Truck", true},         {"Excavator", true},
                          {"wheel loader", true}, {"Wheel Loader", false}, {"Big_Truck", false},
                          {"truck", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mission(6);
        first->OnTriggerEnter(Touch(c.name));
        Frames(2);
        EXPECT_EQ(first->gameObject()->activeSelf(), !c.counts);
        EXPECT_EQ(view->Enemies, c.counts ? 1 : 2);
        EXPECT_EQ(Logged("chlo2"), c.counts ? 1 : 0);
        // Mission() builds objects of the same names again for the next case, so the old ones have
        // to go first.
        world.DestroyAll();
    }
}

TEST_F(CheckpointTest, CountsOneUnitAfterHidingItselfAndReArmsOnTheNextFrame) {
    Mission(6);
    Collider& truck = *player->GetComponent<BoxCollider>();
    first->OnTriggerEnter(truck);
    // Hidden at once; a second contact in the same step finds it disarmed.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(first->armed());
    first->OnTriggerEnter(truck);
    // Still 2, because the drop waits for the next frame. Had the refused second contact queued a
    // drop as well, the check after Frames(1) would find 0 instead of 1.
    EXPECT_EQ(view->Enemies, 2);
    Frames(1);
    // Both requests ran although the checkpoint's object is hidden.
    EXPECT_EQ(view->Enemies, 1);
    EXPECT_TRUE(first->armed());
    EXPECT_EQ(log, (std::vector<std::string>{"chlo2"}));
    // Mission 6 has no success pose: the machine drives on untouched.
    EXPECT_FLOAT_EQ(Drive(player).brakeInput, 0.0f);
    EXPECT_TRUE(Drive(player).engineRunning);

    // Shown again, it counts again: the second unit finishes the objective.
    first->gameObject()->SetActive(true);
    first->OnTriggerEnter(truck);
    Frames(1);
    EXPECT_EQ(view->Progress, 1);
    EXPECT_EQ(Logged("Yahan se Success huwa"), 1);
}

TEST_F(CheckpointTest, PoseMissionsFreezeTheMachineThere) {
    for (int mission : {4, 5, 7, 8, 9}) {
        SCOPED_TRACE(mission);
        Mission(mission);
        first->OnTriggerEnter(Touch("wheel loader"));
        EXPECT_EQ(log, (std::vector<std::string>{"chlo", "chlo1", "chlo2"}));
        // The drive state is read from `player`, not from the collider passed in, since the
        // director's four machine roles all point to it.
        EXPECT_FLOAT_EQ(Drive(player).brakeInput, 20000.0f);
        EXPECT_FALSE(Drive(player).canControl);
        EXPECT_FALSE(Drive(player).engineRunning);
        Frames(1);
        EXPECT_EQ(view->Enemies, 1);
        EXPECT_FALSE(GlobalScripts::SuccessCondition);
        world.DestroyAll();
    }
}

TEST_F(CheckpointTest, TippingMissionsParkTheTruckAtTheirPose) {
    struct Case {
        int mission;
        std::vector<std::string> logged;
        Vector3 pose;
    };
    const Case cases[] = {{18, {"chlo2", "19 mn chalta?"}, {40, 0, 0}}, {22, {"chlo2"}, {-40, 0, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        Mission(c.mission);
        // The truck's own collider goes in here, because the final brake value of 200 is set on
        // the machine that enters.
        first->OnTriggerEnter(*player->GetComponent<BoxCollider>());
        EXPECT_TRUE(GlobalScripts::SuccessCondition);
        EXPECT_EQ(player->transform()->position(), c.pose);
        EXPECT_FALSE(Drive(player).canControl);
        // The pose brakes the truck; the checkpoint then sets the entering machine's brake.
        EXPECT_FLOAT_EQ(Drive(player).brakeInput, 200.0f);
        for (const std::string& line : c.logged)
            EXPECT_EQ(Logged(line), 1) << line;
        EXPECT_EQ(Logged("19 mn chalta?"), c.mission == 18 ? 1 : 0);
        EXPECT_EQ(Logged("chlo"), 0);
        world.DestroyAll();
        // The flag is a static, not one of the world's objects. Left true, it would let the next
        // case pass its first check even if the checkpoint did nothing.
        GlobalScripts::SuccessCondition = false;
    }
}

class ParkingTest : public test::GoalFixture {};

TEST_F(ParkingTest, APlayersMachineEndsTheMissionAtOnce) {
    Outcomes();
    GameObject* bay = Object("ParkingBay");
    auto* parking = bay->AddComponent<parkingpoint>();
    Frames(1);
    parking->OnTriggerEnter(Touch("Car"));
    parking->OnTriggerEnter(Touch("Truck", "Truck"));
    EXPECT_FALSE(victory->activeSelf());
    EXPECT_EQ(Logged("passszzz"), 0);

    // The second argument of Touch decides, not the name: `Car` without one and `Truck` with
    // `Truck` are refused above, while this unrelated name passes with `Player`.
    parking->OnTriggerEnter(Touch("ForkliftCab", "Player"));
    // No wait: the dialog is up and the game stopped in the same call.
    EXPECT_TRUE(victory->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(log.back(), "passszzz");
    EXPECT_EQ(Logged("misionsucess"), 1);
}

// A contact logs the name once, and once more when `Player` is given, so Car leaves one line and
// Excavator two.
TEST_F(ParkingTest, SuccessOutOnlyNamesWhoDrivesThrough) {
    auto* out = Object("Exit")->AddComponent<successout>();
    out->OnTriggerEnter(Touch("Car"));
    out->OnTriggerEnter(Touch("Excavator", "Player"));
    EXPECT_EQ(log, (std::vector<std::string>{"Car", "Excavator", "Excavator"}));
}

} // namespace
} // namespace gw
