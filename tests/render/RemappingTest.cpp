/*
 * Takes a rebound key along its whole path: the settings screen waits for an action's new control,
 * a key event binds it or raises a conflict, the binding goes to the preferences store as text,
 * and a reload builds the table again from that text. The screen changes the fixture's table in
 * place, and the tests find actions in it by mode and wording. The last two tests leave the screen
 * out: one loads hand-written text, the other writes and reads back the defaults.
 */
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/SettingsScreen.h"
#include "engine/render/ControlBindings.h"
#include "engine/render/ControlNames.h"
#include "game/rigs/FreeLookCam1.h"
#include "tests/render/KeyboardFixture.h"
#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

using Device = ControlBindings::Device;

// Finds an action by its exact wording in the built-in table. The place returned also indexes the
// changed and reloaded tables, which relies on them keeping the same order. An unknown wording
// records a failure but does not stop the test, which goes on with a default place.
ControlBindings::Where Action(ControlsTable::Mode mode, const std::string& what) {
    const auto& actions = ControlsTable::Of(mode).actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].what == what) return {static_cast<size_t>(mode), i};
    ADD_FAILURE() << "no action \"" << what << "\"";
    return {};
}

// Names the key by scancode, its physical position, so the tests do not depend on the keyboard
// layout.
SDL_Event KeyDown(SDL_Scancode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    return e;
}

const std::string kRaiseBoom = "Raise the boom";

class RemappingTest : public KeyboardFixture {
  protected:
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    void OpenStore() { ASSERT_TRUE(PlayerPrefs::Open(dir_.path() / "prefs.sqlite3")); }
    // The game closes and starts again: the store is read back from its file.
    void Restart() {
        PlayerPrefs::Close();
        OpenStore();
        // Loading starts from the defaults, so a changed key seen after this can only have come
        // from the store.
        table = ControlBindings::Load(ControlsTable::Modes());
    }
    // Null when no rig carries the flag, so the caller checks before use.
    FreeLookCam1* Rig() const {
        for (FreeLookCam1* rig : world.FindObjectsOfType<FreeLookCam1>())
            if (rig->checkforExcavatoronly) return rig;
        return nullptr;
    }

    // Lives as long as the test, so a reopened store finds the same file.
    TempDir dir_;
    SettingsScreen settings_;
};

// Pressing the action, then the new key, in the settings; the game started again; the new key
// works the arm and the old one no longer does.
TEST_F(RemappingTest, AReboundKeyDrivesTheMachineAfterARestart) {
    OpenStore();
    settings_.Open();
    settings_.Await(Action(ControlsTable::ExcavatorArm, "Lower the arm"), Device::Keyboard);
    EXPECT_TRUE(settings_.capturing());
    EXPECT_TRUE(settings_.Handle(KeyDown(SDL_SCANCODE_U), table));
    EXPECT_FALSE(settings_.capturing());
    EXPECT_TRUE(settings_.message().empty()) << settings_.message();
    // The name is built from the mode, the action's wording in lower case with hyphens, and the
    // device; the value gives the kind of control and the key.
    EXPECT_EQ(PlayerPrefs::GetString("gw.input.excavator-arm.lower-the-arm.key"), "key:U");

    table = ControlsTable::Modes(); // forget what the running game held
    Restart();
    GameObject* start = Briefing17();
    ASSERT_NE(start, nullptr);
    Tap(SDL_SCANCODE_TAB);
    Tap(SDL_SCANCODE_RETURN);
    // The new key belongs to the arm's mode alone, so keys held in another mode would prove
    // nothing.
    ASSERT_EQ(ControlModeProbe::Probe(world), ControlsTable::ExcavatorArm);
    FreeLookCam1* rig = Rig();
    ASSERT_NE(rig, nullptr);
    const float before = rig->m_TiltAngle;
    // The old key goes first and must not move the arm at all, which lets the same starting angle
    // serve for U.
    Hold({SDL_SCANCODE_K}, 20);
    EXPECT_FLOAT_EQ(rig->m_TiltAngle, before) << "K was given up for U";
    Hold({SDL_SCANCODE_U}, 10);
    EXPECT_GT(std::abs(rig->m_TiltAngle - before), 5.0f) << "U lowers the arm";
}

// A conflict is a state that waits: the message names the owner while table and store stay as they
// were, until Cancel drops it or Swap settles it.
TEST_F(RemappingTest, AControlAnotherActionUsesIsRefusedShownAndResolvedOnlyOnRequest) {
    OpenStore();
    settings_.Open();
    const auto raise = Action(ControlsTable::ExcavatorArm, kRaiseBoom);
    const auto swingRight = Action(ControlsTable::ExcavatorArm, "Swing the cab right");
    struct Case {
        SDL_Scancode key;
        const char* owner; // the action that already has it, in the same way of playing or beside it
    };
    for (const Case& c :
         {Case{SDL_SCANCODE_D, "Swing the cab right"}, Case{SDL_SCANCODE_E, "Turn the view right"},
          Case{SDL_SCANCODE_F1, "Show or hide this controls overlay"}}) {
        settings_.Await(raise, Device::Keyboard);
        settings_.Handle(KeyDown(c.key), table);
        EXPECT_NE(settings_.message().find(c.owner), std::string::npos) << settings_.message();
        EXPECT_EQ(ControlNames::List(table[raise.mode].actions[raise.action].keyboard), "W / Up")
            << "nothing changed";
        EXPECT_FALSE(PlayerPrefs::HasKey("gw.input.excavator-arm.raise-the-boom.key"));
        EXPECT_FALSE(settings_.capturing()) << "the conflict waits for the player's answer";
        // Drops the pending conflict so that the next key starts afresh.
        settings_.Cancel();
    }
    // A key of another machine's mode is free for this one.
    settings_.Await(raise, Device::Keyboard);
    settings_.Handle(KeyDown(SDL_SCANCODE_R), table);
    EXPECT_TRUE(settings_.message().empty()) << "R lifts the forks, never worn with the excavator";

    // Swapping gives each the other's key.
    settings_.Await(raise, Device::Keyboard);
    settings_.Handle(KeyDown(SDL_SCANCODE_D), table);
    // The boom holds only R by now, from the step above, and the cab holds D and Right. The swap
    // gives D to the boom and R to the cab, which keeps Right: hence "Right / R".
    settings_.Swap(table);
    EXPECT_EQ(ControlNames::List(table[raise.mode].actions[raise.action].keyboard), "D");
    EXPECT_EQ(ControlNames::List(table[swingRight.mode].actions[swingRight.action].keyboard), "Right / R");
    Restart();
    EXPECT_EQ(ControlNames::List(table[raise.mode].actions[raise.action].keyboard), "D");
    EXPECT_EQ(ControlNames::List(table[swingRight.mode].actions[swingRight.action].keyboard), "Right / R");

    ControlBindings::RestoreDefaults(table, ControlsTable::Modes());
    // Reloading shows that the saved bindings are gone from the store too, not just from the
    // running table.
    Restart();
    EXPECT_EQ(ControlNames::List(table[raise.mode].actions[raise.action].keyboard), "W / Up");
    EXPECT_EQ(ControlNames::List(table[swingRight.mode].actions[swingRight.action].keyboard), "D / Right");
}

// Empty text counts as nothing saved and is not logged. Otherwise one bad part spoils the whole
// binding: "key:Q|" falls back to "A / Left" instead of keeping Q. A gamepad control saved under a
// keyboard name is refused as well.
TEST_F(RemappingTest, ASavedBindingThatCannotBeReadKeepsTheDefaultWithOneLogLine) {
    const std::string key = "gw.input.driving.steer-left.key";
    struct Case {
        const char* saved;
        const char* reads; // what the steering key reads as afterwards
        bool logged;
    };
    for (const Case& c : {Case{"key:Q", "Q", false}, Case{"key:Q|key:Left", "Q / Left", false},
                          Case{"", "A / Left", false}, Case{"key:NoSuchKey", "A / Left", true},
                          Case{"pad:a", "A / Left", true}, Case{"key:Q|", "A / Left", true},
                          Case{"mouse:x:nan", "A / Left", true}, Case{"garbage", "A / Left", true}}) {
        // Cleared each round so that the count below covers this load alone.
        log.clear();
        PlayerPrefs::SetString(key, c.saved);
        const auto loaded = ControlBindings::Load(ControlsTable::Modes());
        const auto at = Action(ControlsTable::Driving, "Steer left");
        EXPECT_EQ(ControlNames::List(loaded[at.mode].actions[at.action].keyboard), c.reads) << c.saved;
        EXPECT_EQ(Logged("Controls: the saved binding " + key + " is not understood; using the default"),
                  c.logged ? 1 : 0)
            << c.saved;
    }
}

TEST(ControlBindingsTest, EveryDefaultControlIsWrittenAndReadBackTheSame) {
    for (const ControlMode& mode : ControlsTable::Modes())
        for (const ControlAction& a : mode.actions)
            for (const auto* list : {&a.keyboard, &a.gamepad}) {
                // An action may have no default on one of the devices, which leaves nothing to
                // write.
                if (list->empty()) continue;
                const auto back = ControlBindings::Decode(ControlBindings::Encode(*list));
                // Stops here on a failed decode, as the next line reads the optional's value.
                ASSERT_TRUE(back) << ControlBindings::Encode(*list);
                EXPECT_EQ(ControlNames::List(*back), ControlNames::List(*list));
            }
}

} // namespace
} // namespace gw::test
