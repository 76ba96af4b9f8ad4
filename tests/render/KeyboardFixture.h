#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/ControlModeProbe.h"
#include "app/window/ControlsTable.h"
#include "app/window/MachineViews.h"
#include "app/window/StartHint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/CameraPicker.h"
#include "engine/render/InputMapper.h"
#include "engine/render/RenderView.h"
#include "engine/render/UiFocus.h"
#include "engine/render/UiLayout.h"
#include "engine/ui/Button.h"
#include "game/shell/GlobalScripts.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {

// Mission 17 played as a keyboard player plays it: the window's own control path (the table,
// the mode it is in, the mapper, the button focus) fed with keys held for whole frames, on the
// real gameplay scene, seen through the window's orbit view. Only reading the physical keyboard
// and drawing are left out.
class KeyboardFixture : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        focus_.NeverFirst(ControlsTable::NeverFirstCalls());
        world.onInput = [this] { Controls(); };
    }

    void Controls() {
        const auto mode = ControlModeProbe::Probe(world);
        const auto modes = ControlsTable::InForce(table, mode);
        const InputMapper::Reader read = [this](const ControlSource& s) {
            return s.kind == ControlSource::Kind::Key && held_.count(s.code) ? 1.0f : 0.0f;
        };
        const auto commands = mapper_.Apply(modes, read);
        for (const std::string& c : commands) {
            if (c == ControlsTable::kFocusNext) focus_.Step(layout_);
            if (c == ControlsTable::kFocusPrevious) focus_.Step(layout_, true);
            if (const auto way = ControlsTable::FocusWay(c)) focus_.StepToward(layout_, way->x, way->y);
            if (c == ControlsTable::kPress) focus_.Activate(layout_);
            if (c == ControlsTable::kPause) UiFocus::PressCalling(layout_, ControlsTable::PauseCalls());
            if (c == ControlsTable::kSwitchPart) UiFocus::PressCalling(layout_, ControlsTable::PartCalls());
            if (c == ControlsTable::kCycleView) views_.Cycle();
        }
        StartHint::Update(world,
                          ControlsTable::WorksAMachine(mode) && StartHint::Working(*modes.back(), read));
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
        layout_.Build(world, 1280, 720, [](const std::string& t, float size, float) {
            return Vector2{0.55f * size * t.size(), 1.2f * size};
        });
    }
    void Hold(std::vector<SDL_Scancode> keys, int frames) {
        held_.insert(keys.begin(), keys.end());
        for (int i = 0; i < frames; ++i)
            Frame();
        for (SDL_Scancode k : keys)
            held_.erase(k);
        Frame();
    }
    void Tap(SDL_Scancode key) { Hold({key}, 1); }

    // Mission 17 loaded and its briefing typed out; START, once it can be pressed.
    GameObject* Briefing17() {
        LoadMission(17);
        Frame();
        GameObject* start = Find("MissionCanvas/Briefing/PlayButton");
        if (!start) return nullptr;
        for (int i = 0; i < 600 && !start->GetComponent<Button>()->CanPress(); ++i)
            Frame();
        return start->GetComponent<Button>()->CanPress() ? start : nullptr;
    }

    // Mission 17 started with the keys alone: Return chooses START, Return presses it. Whether
    // the briefing went.
    bool Started17() {
        GameObject* start = Briefing17();
        if (!start) return false;
        Tap(SDL_SCANCODE_RETURN);
        Tap(SDL_SCANCODE_RETURN);
        return !start->activeInHierarchy();
    }

    // The controls played: the table's defaults unless a test binds its own.
    std::vector<ControlMode> table = ControlsTable::Modes();
    InputMapper mapper_;
    MachineViews views_;
    CameraPicker cameras_;
    UiLayout layout_;
    UiFocus focus_;
    std::set<int> held_;
};

} // namespace gw::test
