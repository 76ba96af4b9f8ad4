#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/ControlModeProbe.h"
#include "app/window/ControlsTable.h"
#include "app/window/MachineViews.h"
#include "engine/core/Time.h"
#include "engine/render/CameraPicker.h"
#include "engine/render/RenderView.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/InputMapper.h"
#include "engine/render/UiFocus.h"
#include "engine/render/UiLayout.h"
#include "engine/ui/Button.h"
#include "game/shell/GlobalScripts.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

// Mission 17 played as a keyboard player plays it: the window's own control path (the table,
// the mode it is in, the mapper, the button focus) fed with keys held for whole frames, on the
// real gameplay scene, seen through the window's orbit view. Only reading the physical keyboard
// and drawing are left out.
class KeyboardMission17Test : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        world.onInput = [this] { Controls(); };
    }

    void Controls() {
        const auto mode = ControlModeProbe::Probe(world);
        const auto commands = mapper_.Apply(ControlsTable::InForce(mode), [this](const ControlSource& s) {
            return s.kind == ControlSource::Kind::Key && held_.count(s.code) ? 1.0f : 0.0f;
        });
        for (const std::string& c : commands) {
            if (c == ControlsTable::kFocusNext) focus_.Step(layout_);
            if (c == ControlsTable::kPress) focus_.Activate(layout_);
            if (c == ControlsTable::kCycleView) views_.Cycle();
        }
        focus_.Refresh(layout_);
        views_.Update(world, mode);
        views_.Turn(mapper_.WindowAxis(ControlsTable::kViewYaw) * 90.0f * Time::unscaledDeltaTime,
                    mapper_.WindowAxis(ControlsTable::kViewPitch) * 90.0f * Time::unscaledDeltaTime);
    }

    // What the window would draw this frame, and what the game's own camera shows.
    struct Seen {
        RenderView drawn, game;
        bool reframed;
    };
    Seen Look() {
        Camera* camera = cameras_.Pick(world);
        EXPECT_NE(camera, nullptr);
        Seen seen{RenderView::Of(*camera, 1280, 720), RenderView::Of(*camera, 1280, 720), false};
        seen.reframed = views_.Reframe(*camera, seen.drawn);
        return seen;
    }

    // One frame, the interface laid out afterwards as the window draws it.
    void Frame() {
        StepFrames(1);
        layout_.Build(world, 1280, 720,
                      [](const std::string& t, float size, float) { return Vector2{0.55f * size * t.size(), 1.2f * size}; });
    }
    void Hold(std::vector<SDL_Scancode> keys, int frames) {
        held_.insert(keys.begin(), keys.end());
        for (int i = 0; i < frames; ++i) Frame();
        for (SDL_Scancode k : keys) held_.erase(k);
        Frame();
    }
    void Tap(SDL_Scancode key) { Hold({key}, 1); }

    InputMapper mapper_;
    MachineViews views_;
    CameraPicker cameras_;
    UiLayout layout_;
    UiFocus focus_;
    std::set<int> held_;
};

TEST_F(KeyboardMission17Test, TheKeysAloneStartTheMissionLoadTheTruckAndWinIt) {
    PlayerPrefs::SetInt("Tank1", 18);
    GlobalScripts::CurrLevelIndex = 17;
    LoadScene("PlayroundView_2022");
    Frame();
    GameObject* start = Find("MissionCanvas/Briefing/PlayButton");
    ASSERT_NE(start, nullptr);
    for (int i = 0; i < 600 && !start->GetComponent<Button>()->CanPress(); ++i) Frame();
    ASSERT_TRUE(start->GetComponent<Button>()->CanPress()) << "the briefing never offered START";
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
        {SDL_SCANCODE_J, 10},  // curl the bucket: it fills
        {SDL_SCANCODE_I, 55},  // raise the arm out of the heap, to its stop
        {SDL_SCANCODE_D, 49},  // swing over the truck
        {SDL_SCANCODE_S, 14},  // lower the boom over the bed, to its stop
        {SDL_SCANCODE_L, 50},  // tip the load in
    };
    const std::vector<std::pair<SDL_Scancode, int>> back = {
        {SDL_SCANCODE_J, 40},  // curl back
        {SDL_SCANCODE_W, 13},  // raise the boom
        {SDL_SCANCODE_A, 49},  // swing back to the heap
        {SDL_SCANCODE_K, 54},  // lower the arm into it, to its stop
    };
    for (const auto& [key, frames] : firstDig) Hold({key}, frames);
    float gameTilt = 0.0f;
    for (int trip = 0; trip < 3; ++trip) {
        for (const auto& [key, frames] : load) {
            Hold({key}, frames);
            // The arm and cab move; the orbit's eye and its level horizon do not.
            const Seen now = Look();
            EXPECT_TRUE(now.reframed);
            EXPECT_NEAR(Vector3::Distance(now.drawn.eye, before.drawn.eye), 0.0f, 0.05f) << "after key " << key;
            EXPECT_NEAR(now.drawn.right.y, 0.0f, 1e-4f) << "the orbit's horizon tilted";
            EXPECT_NEAR(Vector3::Dot(now.drawn.forward, before.drawn.forward), 1.0f, 1e-4f);
            gameTilt = std::max(gameTilt, 1.0f - Vector3::Dot(now.game.forward, before.game.forward));
        }
        EXPECT_TRUE(Logged("Seccess Mud is in truck")) << "load " << trip + 1;
        if (trip < 2)
            for (const auto& [key, frames] : back) Hold({key}, frames);
    }
    EXPECT_GT(gameTilt, 0.01f) << "the game's own working camera rides the arm; the orbit is what keeps still";
    for (int i = 0; i < 60 * 10; ++i) Frame();
    EXPECT_TRUE(GlobalScripts::TruckisFull);
    EXPECT_TRUE(Logged("Mission Success"));
    EXPECT_TRUE(Find("MissionCanvas/VictoryPanel")->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt("Tank1"), 19);
}

} // namespace
} // namespace gw::test
