/*
 * Drives a truck in a loaded mission, turns it over and checks that the reset stands it up where
 * it was last upright. The inherited fixture turns held keys into control of the scene; Play adds
 * an update of the reset after every frame, handing it the current machine and the time. Reset
 * relies on what those updates noted, so frames stepped any other way leave it with no spot to
 * return to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/ControlModeProbe.h"
#include "app/window/MachineReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "tests/render/KeyboardFixture.h"

namespace gw::test {
namespace {

class MachineResetTest : public KeyboardFixture {
  protected:
    // Which transform is the machine depends on the control mode, so both are looked up afresh on
    // each call.
    Transform* Machine() { return ControlModeProbe::Machine(world, ControlModeProbe::Probe(world)); }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            reset_.Update(Machine(), Time::unscaledTimeAsDouble);
        }
    }
    MachineReset reset_;
};

// A dump truck driven a little, thrown on its roof, then reset: it stands on its wheels where it
// last stood upright, at rest, and the mission goes on.
TEST_F(MachineResetTest, AnOverturnedMachineIsPutBackOnItsWheelsAtItsLastUprightSpot) {
    GlobalScripts::CurrLevelIndex = 11;
    LoadScene("PlayroundView_2022");
    Frame();
    GameObject* start = Find("MissionCanvas/Briefing/PlayButton");
    ASSERT_NE(start, nullptr);
    for (int i = 0; i < 600 && !start->GetComponent<Button>()->CanPress(); ++i)
        Frame();
    Tap(SDL_SCANCODE_TAB);
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(ControlModeProbe::Probe(world), ControlsTable::Driving);
    Transform* truck = Machine();
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(reset_.Reset(*truck)) << "no spot noted yet";
    Play(60);
    // Set directly because Hold steps frames without updating the reset.
    held_.insert(SDL_SCANCODE_W);
    Play(90);
    held_.erase(SDL_SCANCODE_W);
    Play(30);
    const Vector3 upright = truck->position();
    // Over on its roof, a few metres on.
    truck->SetPositionAndRotation(upright + Vector3{4.0f, 1.0f, 0.0f},
                                  Quaternion::Euler(0.0f, 30.0f, 175.0f));
    // These frames also show the reset an overturned truck; had it noted that spot, about 4 away,
    // the 1.5 limit below would fail.
    Play(90);
    ASSERT_LT(Vector3::Dot(truck->up(), Vector3::up()), 0.0f) << "the truck should lie on its roof";
    // A recorded run tells the reset as the script line a headless replay plays back.
    std::vector<std::string> told;
    Input::SetRecorder([&told](const std::string& line) { told.push_back(line); });
    ASSERT_TRUE(reset_.Reset(*truck));
    // The recorder refers to a local vector, so it must be gone before the test ends.
    Input::SetRecorder(nullptr);
    const Vector3 placed = truck->position();
    ASSERT_EQ(told.size(), 1u);
    // Searching backwards from position 0 matches only at the start, so this is a prefix test;
    // what follows the position is left unchecked.
    EXPECT_EQ(told[0].rfind("place " + ObjectPath(truck->gameObject()) + " " + Input::FloatText(placed.x) +
                                " " + Input::FloatText(placed.y) + " " + Input::FloatText(placed.z) + " ",
                            0),
              0u)
        << told[0];
    Play(60);
    // An up component of 0.97 allows a lean of about 14 degrees.
    EXPECT_GT(Vector3::Dot(truck->up(), Vector3::up()), 0.97f) << "back on its wheels";
    EXPECT_LT(Vector3::Distance(truck->position(), upright), 1.5f) << "where it last stood upright";
    if (const Rigidbody* body = truck->gameObject()->GetComponent<Rigidbody>()) {
        EXPECT_LT(body->velocity().magnitude(), 1.0f) << "at rest";
    }
    EXPECT_FALSE(Find("MissionCanvas/FailedPanel")->activeInHierarchy());
    EXPECT_FALSE(Find("MissionCanvas/VictoryPanel")->activeInHierarchy());
}

} // namespace
} // namespace gw::test
