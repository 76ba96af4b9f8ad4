/*
 * Plays missions in the loaded scene and checks what MissionNotes reports about them: loads
 * counted, distance to the goal, reason for failing and whether the HUD notes show. Start brings a
 * mission from its briefing into play; the tests then pass in log lines through Line, or switch
 * panels and call Update. One notes_ object lives through every Start of a test, so anything left
 * over from an earlier mission would show.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/window/ControlModeProbe.h"
#include "app/window/MissionNotes.h"
#include "engine/core/GameObject.h"
#include "game/shell/GlobalScripts.h"
#include "tests/render/KeyboardFixture.h"

namespace gw::test {
namespace {

class MissionNotesTest : public KeyboardFixture {
  protected:
    void Start(int mission) {
        GlobalScripts::CurrLevelIndex = mission;
        ASSERT_NE(BriefingOf(mission), nullptr);
        // Updated once with the briefing still up and again when the mission runs, so notes_ meets
        // the new mission before play begins.
        notes_.Update(world, ControlModeProbe::Probe(world));
        Tap(SDL_SCANCODE_TAB);
        Tap(SDL_SCANCODE_RETURN);
        StepSeconds(3.0); // the intro, then the goal objects
        notes_.Update(world, ControlModeProbe::Probe(world));
    }
    GameObject* BriefingOf(int mission) {
        // Set ahead of LoadScene, so that anything reading the index while the scene comes up gets
        // this mission.
        GlobalScripts::CurrLevelIndex = mission;
        LoadScene("PlayroundView_2022");
        Frame();
        GameObject* start = Find("MissionCanvas/Briefing/PlayButton");
        // Waits at most 600 frames for the button to accept a press. A missing button skips the
        // wait and comes back null; one that never becomes ready is still returned.
        for (int i = 0; start && i < 600 && !start->GetComponent<Button>()->CanPress(); ++i)
            Frame();
        return start;
    }
    MissionNotes notes_;
};

TEST_F(MissionNotesTest, TheLoadsOfALoadingMissionAreCountedFromTheGamesLinesAndStartOverWithTheNextMission) {
    Start(17);
    EXPECT_EQ(notes_.loads(), 0);
    // The count follows the lines up to kLoads and then stays there: if kLoads were 3, four lines
    // would give 1, 2, 3, 3.
    for (int i = 1; i <= 4; ++i) {
        notes_.Line("Seccess Mud is in truck");
        EXPECT_EQ(notes_.loads(), std::min(i, MissionNotes::kLoads));
    }
    Vector3 goal;
    float distance = 0.0f;
    EXPECT_FALSE(notes_.Goal(world, goal, distance)) << "loading has no place to drive to";
    Start(11);
    EXPECT_EQ(notes_.loads(), 0) << "a new mission counts afresh";
}

TEST_F(MissionNotesTest, ADrivingMissionsGoalIsFoundAndItsDistanceMeasuredFromTheMachine) {
    Start(11);
    Vector3 goal;
    float distance = 0.0f;
    ASSERT_TRUE(notes_.Goal(world, goal, distance));
    const Transform* machine = ControlModeProbe::Machine(world, ControlModeProbe::Probe(world));
    ASSERT_NE(machine, nullptr);
    EXPECT_NEAR(distance, Vector3::Distance(goal, machine->position()), 1e-3f);
    // Wide bounds that leave the goal's exact place open, ruling out only one beside the machine
    // or one absurdly far away.
    EXPECT_GT(distance, 10.0f);
    EXPECT_LT(distance, 500.0f);
}

TEST_F(MissionNotesTest, TheFailureSaysWhy) {
    struct Case {
        const char* line; // what the game logged, or null for the clock running out
        MissionNotes::Failure why;
    };
    for (const Case& c : {Case{"Hit A Wall   Car_Body", MissionNotes::Failure::Traffic},
                          Case{"Hit A Wall   Barrier 2", MissionNotes::Failure::Barrier},
                          Case{nullptr, MissionNotes::Failure::TimeUp}}) {
        // Starting again for each case also shows that the failure of the case before has been
        // cleared.
        Start(11);
        EXPECT_EQ(notes_.failure(), MissionNotes::Failure::None);
        if (c.line) {
            notes_.Line(c.line);
        } else {
            // Running out of time is told by the panel and not by a line, so it takes an Update to
            // be noticed; the other two reasons are there straight after Line.
            Find("Canvas/TimeUpPanel")->SetActive(true);
            notes_.Update(world, ControlModeProbe::Probe(world));
        }
        EXPECT_EQ(notes_.failure(), c.why) << (c.line ? c.line : "time up");
        EXPECT_STRNE(MissionNotes::Why(c.why), "");
    }
}

// The loads counter and the goal's distance lie over the running mission; a dialog put over it
// (the pause panel, the commercial break, a result) takes them away, and going on brings them back.
TEST_F(MissionNotesTest, TheHudNotesGiveWayToEveryDialog) {
    struct Case {
        const char* dialog;
        int mission;
    };
    // Two dialogs are tried over loading mission 17 and two over driving mission 11, so both kinds
    // of note are seen to give way.
    for (const Case& c : {Case{"MissionCanvas/PausedPanel", 17}, Case{"MissionCanvas/CommercialPanel", 11},
                          Case{"MissionCanvas/VictoryPanel", 17}, Case{"MissionCanvas/FailedPanel", 11}}) {
        Start(c.mission);
        EXPECT_TRUE(notes_.hudShown()) << "mission " << c.mission << " runs";
        GameObject* dialog = Find(c.dialog);
        ASSERT_NE(dialog, nullptr) << c.dialog;
        dialog->SetActive(true);
        notes_.Update(world, ControlModeProbe::Probe(world));
        EXPECT_FALSE(notes_.hudShown()) << c.dialog;
        dialog->SetActive(false);
        notes_.Update(world, ControlModeProbe::Probe(world));
        EXPECT_TRUE(notes_.hudShown()) << c.dialog << " went";
    }
}

} // namespace
} // namespace gw::test
