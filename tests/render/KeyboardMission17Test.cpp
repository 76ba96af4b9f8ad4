#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "tests/render/KeyboardFixture.h"

namespace gw::test {
namespace {

using KeyboardMission17Test = KeyboardFixture;

TEST_F(KeyboardMission17Test, TheKeysAloneStartTheMissionLoadTheTruckAndWinIt) {
    GameObject* start = Briefing17();
    ASSERT_NE(start, nullptr) << "the briefing never offered START";
    // The first Tab lands on the briefing's START, over the buttons of the screen around it.
    Tap(SDL_SCANCODE_TAB);
    ASSERT_EQ(focus_.focused(), start);
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(start->activeInHierarchy()) << "START was pressed and the briefing went away";
    ASSERT_EQ(ControlModeProbe::Probe(world), ControlsTable::ExcavatorArm);
    ASSERT_EQ(views_.view(), MachineViews::View::Orbit) << "working the arm starts in the orbit view";
    // Q turns the view a quarter round the machine: at 90 degrees a second, 60 frames.
    const float yaw = views_.orbit().yaw();
    Hold({SDL_SCANCODE_Q}, 60);
    EXPECT_NEAR(std::fmod(views_.orbit().yaw() - yaw + 360.0f, 360.0f), 90.0f, 2.0f);
    const Seen before = Look();
    ASSERT_TRUE(before.reframed) << "the working camera is replaced by the orbit";

    // Frames per move at the rigs' 1.5 degrees a frame: the heap lies under the bucket at rest,
    // the truck's bed a swing to the right. Over the bed the boom is right down and the arm right
    // up, so those moves simply run each joint to its end stop.
    const std::vector<std::pair<SDL_Scancode, int>> firstDig = {{SDL_SCANCODE_K, 10}};
    const std::vector<std::pair<SDL_Scancode, int>> load = {
        {SDL_SCANCODE_J, 10}, // curl the bucket: it fills
        {SDL_SCANCODE_I, 55}, // raise the arm out of the heap, to its stop
        {SDL_SCANCODE_D, 49}, // swing over the truck
        {SDL_SCANCODE_S, 14}, // lower the boom over the bed, to its stop
        {SDL_SCANCODE_L, 50}, // tip the load in
    };
    const std::vector<std::pair<SDL_Scancode, int>> back = {
        {SDL_SCANCODE_J, 40}, // curl back
        {SDL_SCANCODE_W, 13}, // raise the boom
        {SDL_SCANCODE_A, 49}, // swing back to the heap
        {SDL_SCANCODE_K, 54}, // lower the arm into it, to its stop
    };
    for (const auto& [key, frames] : firstDig)
        Hold({key}, frames);
    float gameTilt = 0.0f;
    for (int trip = 0; trip < 3; ++trip) {
        for (const auto& [key, frames] : load) {
            Hold({key}, frames);
            // The arm and cab move; the orbit's eye and its level horizon do not.
            const Seen now = Look();
            EXPECT_TRUE(now.reframed);
            EXPECT_NEAR(Vector3::Distance(now.drawn.eye, before.drawn.eye), 0.0f, 0.05f)
                << "after key " << key;
            EXPECT_NEAR(now.drawn.right.y, 0.0f, 1e-4f) << "the orbit's horizon tilted";
            EXPECT_NEAR(Vector3::Dot(now.drawn.forward, before.drawn.forward), 1.0f, 1e-4f);
            gameTilt = std::max(gameTilt, 1.0f - Vector3::Dot(now.game.forward, before.game.forward));
        }
        EXPECT_TRUE(Logged("Seccess Mud is in truck")) << "load " << trip + 1;
        if (trip < 2)
            for (const auto& [key, frames] : back)
                Hold({key}, frames);
    }
    EXPECT_GT(gameTilt, 0.01f)
        << "the game's own working camera rides the arm; the orbit is what keeps still";
    for (int i = 0; i < 60 * 10; ++i)
        Frame();
    EXPECT_TRUE(GlobalScripts::TruckisFull);
    EXPECT_TRUE(Logged("Mission Success"));
    EXPECT_TRUE(Find("MissionCanvas/VictoryPanel")->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt("Tank1"), 19);
}

} // namespace
} // namespace gw::test
