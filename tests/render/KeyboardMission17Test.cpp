#include <set>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/ControlModeProbe.h"
#include "app/window/ControlsTable.h"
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
// real gameplay scene. Only reading the physical keyboard is left out.
class KeyboardMission17Test : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        world.onInput = [this] { Controls(); };
    }

    void Controls() {
        std::vector<const ControlMode*> modes{&ControlsTable::Of(ControlsTable::Everywhere)};
        const auto mode = ControlModeProbe::Probe(world);
        if (mode != ControlsTable::Everywhere) modes.push_back(&ControlsTable::Of(mode));
        const auto commands = mapper_.Apply(modes, [this](const ControlSource& s) {
            return s.kind == ControlSource::Kind::Key && held_.count(s.code) ? 1.0f : 0.0f;
        });
        for (const std::string& c : commands) {
            if (c == ControlsTable::kFocusNext) focus_.Step(layout_);
            if (c == ControlsTable::kPress) focus_.Activate(layout_);
        }
        focus_.Refresh(layout_);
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
    // Tab through the buttons on screen to START, then Enter.
    for (int i = 0; i < 20 && focus_.focused() != start; ++i) Tap(SDL_SCANCODE_TAB);
    ASSERT_EQ(focus_.focused(), start);
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(start->activeInHierarchy()) << "START was pressed and the briefing went away";
    ASSERT_EQ(ControlModeProbe::Probe(world), ControlsTable::ExcavatorArm);

    // Frames per move at the rigs' 1.5 degrees a frame: the heap lies under the bucket at rest,
    // the truck's bed a swing to the right.
    const std::vector<std::pair<SDL_Scancode, int>> firstDig = {{SDL_SCANCODE_K, 10}};
    const std::vector<std::pair<SDL_Scancode, int>> load = {
        {SDL_SCANCODE_J, 10},  // curl the bucket: it fills
        {SDL_SCANCODE_W, 20},  // raise the boom out of the heap
        {SDL_SCANCODE_D, 49},  // swing over the truck
        {SDL_SCANCODE_K, 27},  // lower the arm over the bed
        {SDL_SCANCODE_L, 50},  // tip the load in
    };
    const std::vector<std::pair<SDL_Scancode, int>> back = {
        {SDL_SCANCODE_J, 40},  // curl back
        {SDL_SCANCODE_I, 27},  // raise the arm
        {SDL_SCANCODE_A, 49},  // swing back to the heap
        {SDL_SCANCODE_S, 20},  // lower the boom into it
    };
    for (const auto& [key, frames] : firstDig) Hold({key}, frames);
    for (int trip = 0; trip < 3; ++trip) {
        for (const auto& [key, frames] : load) Hold({key}, frames);
        EXPECT_TRUE(Logged("Seccess Mud is in truck")) << "load " << trip + 1;
        if (trip < 2)
            for (const auto& [key, frames] : back) Hold({key}, frames);
    }
    for (int i = 0; i < 60 * 10; ++i) Frame();
    EXPECT_TRUE(GlobalScripts::TruckisFull);
    EXPECT_TRUE(Logged("Mission Success"));
    EXPECT_TRUE(Find("MissionCanvas/VictoryPanel")->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt("Tank1"), 19);
}

} // namespace
} // namespace gw::test
