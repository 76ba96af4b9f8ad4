#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/ControlsTable.h"
#include "app/window/SettingsScreen.h"
#include "app/window/SettingsShortcuts.h"
#include "engine/render/ControlBindings.h"

namespace gw::test {
namespace {

using Device = ControlBindings::Device;
using Commands = std::vector<std::string>;

ControlBindings::Where Everywhere(const std::string& command) {
    const auto& actions = ControlsTable::Of(ControlsTable::Everywhere).actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].target.names == std::vector<std::string>{command})
            return {ControlsTable::Everywhere, i};
    ADD_FAILURE() << "no action runs " << command;
    return {};
}

// The window's frames with the settings screen: a key's press is offered to the screen as an
// event, then the shortcuts read the keys held, as WindowGame does.
class SettingsShortcutsTest : public ::testing::Test {
  protected:
    Commands Frame(std::set<SDL_Scancode> held, std::set<SDL_Scancode> pressed = {}) {
        for (SDL_Scancode key : pressed) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = key;
            const bool capturing = settings_.capturing();
            if (settings_.Handle(e, table_) && capturing) shortcuts_.Taken();
        }
        held.insert(pressed.begin(), pressed.end());
        const InputMapper::Reader read = [&held](const ControlSource& s) {
            return s.kind == ControlSource::Kind::Key && held.count(static_cast<SDL_Scancode>(s.code)) ? 1.0f
                                                                                                       : 0.0f;
        };
        return shortcuts_.Apply(table_, settings_.open(), settings_.capturing(), read);
    }
    // A key pressed for one frame and let go; what it ran.
    Commands Tap(SDL_Scancode key) {
        const Commands ran = Frame({}, {key});
        Frame({});
        return ran;
    }

    std::vector<ControlMode> table_ = ControlsTable::Modes();
    SettingsScreen settings_;
    SettingsShortcuts shortcuts_;
};

struct KeyCase {
    const char* name;
    SDL_Scancode key;
    Commands runs;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

const KeyCase kKeys[] = {
    {"F12Screenshot", SDL_SCANCODE_F12, {ControlsTable::kScreenshot}},
    {"F1Overlay", SDL_SCANCODE_F1, {ControlsTable::kOverlay}},
    {"F11FullScreen", SDL_SCANCODE_F11, {ControlsTable::kFullscreen}},
    // The screen's own keys, and the game's, run nothing of the window's.
    {"EscClosesOnly", SDL_SCANCODE_ESCAPE, {}},
    {"ReturnPressesOnlyTheScreensButton", SDL_SCANCODE_RETURN, {}},
    {"TabStepsOnlyInTheScreen", SDL_SCANCODE_TAB, {}},
    {"F10", SDL_SCANCODE_F10, {}},
    {"MuteKey", SDL_SCANCODE_M, {}},
    {"VolumeKey", SDL_SCANCODE_MINUS, {}},
    {"PauseKey", SDL_SCANCODE_P, {}},
};

class SettingsShortcutKeysTest : public SettingsShortcutsTest,
                                 public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SettingsShortcutKeysTest, OverTheOpenSettingsOnlyTheWindowsShortcutsRun) {
    settings_.Open();
    Frame({});
    EXPECT_EQ(Frame({}, {GetParam().key}), GetParam().runs);
    EXPECT_EQ(Frame({GetParam().key}), Commands{}) << "a key held runs once";
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingsShortcutKeysTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// With the screen closed the game's own mapper has the keys; the shortcuts run nothing twice.
TEST_F(SettingsShortcutsTest, ClosedTheyLeaveTheKeysToTheGame) {
    EXPECT_EQ(Tap(SDL_SCANCODE_F12), Commands{});
    // A key held as the screen opens (F1 down, then F10) is not a new press.
    Frame({SDL_SCANCODE_F1});
    settings_.Open();
    EXPECT_EQ(Frame({SDL_SCANCODE_F1}), Commands{});
    Frame({});
    EXPECT_EQ(Tap(SDL_SCANCODE_F1), Commands{ControlsTable::kOverlay});
}

// Waiting for a new control, the screen takes F12 or F1 as that control: no screenshot, no
// overlay, neither while the key is still held after, and the next press works again.
TEST_F(SettingsShortcutsTest, AKeyTakenAsANewControlRunsNothing) {
    settings_.Open();
    Frame({});
    settings_.Await(Everywhere(ControlsTable::kScreenshot), Device::Keyboard);
    ASSERT_TRUE(settings_.capturing());
    EXPECT_EQ(Frame({}, {SDL_SCANCODE_F12}), Commands{}) << "the new key of the screenshot itself";
    EXPECT_FALSE(settings_.capturing());
    EXPECT_EQ(Frame({SDL_SCANCODE_F12}), Commands{});
    EXPECT_EQ(Frame({SDL_SCANCODE_F12}), Commands{});
    Frame({});

    settings_.Await(Everywhere(ControlsTable::kFullscreen), Device::Keyboard);
    EXPECT_EQ(Frame({}, {SDL_SCANCODE_F1}), Commands{});
    EXPECT_FALSE(settings_.message().empty()) << "F1 already shows the overlay: the screen says so";
    EXPECT_EQ(Frame({SDL_SCANCODE_F1}), Commands{});
    settings_.Cancel();
    Frame({});
    EXPECT_EQ(Tap(SDL_SCANCODE_F12), Commands{ControlsTable::kScreenshot});
}

// The player's own keys for them work over the screen, the old ones no longer.
TEST_F(SettingsShortcutsTest, ReboundShortcutsWorkOverTheScreen) {
    settings_.Open();
    Frame({});
    settings_.Await(Everywhere(ControlsTable::kScreenshot), Device::Keyboard);
    Frame({}, {SDL_SCANCODE_F9});
    Frame({});
    EXPECT_EQ(Tap(SDL_SCANCODE_F9), Commands{ControlsTable::kScreenshot});
    EXPECT_EQ(Tap(SDL_SCANCODE_F12), Commands{});
}

} // namespace
} // namespace gw::test
