#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/shell/SavedKeys.h"
#include "tests/render/KeyboardFixture.h"

namespace gw::test {
namespace {

// The consent screen played with keys only. The first Tab chooses OK, not the tick box, so
// Return pressed twice agrees to ads without personalising them. Backspace goes back to the tick
// box, Return ticks it (its page is swapped for the ticked one), and the focus stays on the box,
// so one more Tab reaches OK and Return agrees to personalised ads.
class ConsentKeyboardTest : public KeyboardFixture {
  protected:
    void ConsentPage() {
        LoadScene("ConsentView");
        for (int i = 0; i < 5; ++i)
            Frame();
        ASSERT_NE(Find("ConsentCanvas/ConsentUntick"), nullptr);
        ASSERT_TRUE(Find("ConsentCanvas/ConsentUntick")->activeInHierarchy()) << "the consent page is not up";
    }
    bool AnyPressable() {
        UiFocus probe;
        probe.Step(layout_);
        return probe.focused() != nullptr;
    }
    std::string Focused() const { return focus_.focused() ? focus_.focused()->name : "nothing"; }
};

TEST_F(ConsentKeyboardTest, TickThenOkWithTheKeysAlone) {
    ConsentPage();
    Tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(Focused(), "OkButton");
    Tap(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(Focused(), "TickBox");
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(Find("ConsentCanvas/ConsentTick")->activeInHierarchy()) << "Return did not tick the box";
    EXPECT_EQ(Focused(), "UntickBox") << "the focus was lost with the page";
    Tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(Focused(), "OkButton");
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(SavedKeys::ConsentAd.Get(), 1);
    EXPECT_EQ(SavedKeys::ConsentTick.Get(), 1) << "OK on the ticked page agrees to personalised ads";
}

TEST_F(ConsentKeyboardTest, ReturnTwiceNeverTicksTheBox) {
    ConsentPage();
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Focused(), "OkButton");
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(SavedKeys::ConsentAd.Get(), 1) << "OK was pressed";
    EXPECT_EQ(SavedKeys::ConsentTick.Get(), 0) << "two presses of Return gave consent to personalised ads";
}

// Each menu's first press lands on what the screen is for, never on leaving it, quitting or a
// link away; so Return pressed twice goes on into the game.
TEST_F(ConsentKeyboardTest, TheFirstPressLandsOnWhatEachScreenIsFor) {
    struct Case {
        const char* scene;
        const char* opened; // an operation pressed first to bring up a dialog, or none
        const char* first;
    };
    const Case cases[] = {
        {"Mainmenu", nullptr, "PlayButton"},
        {"Mainmenu", "Exit", "NoButton"},
        {"SelectionView_2022", nullptr, "Mission 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.opened ? std::string(" after ") + c.opened : ""));
        focus_ = UiFocus();
        focus_.NeverFirst(ControlsTable::NeverFirstCalls());
        LoadScene(c.scene);
        for (int i = 0; i == 0 || (i < 600 && !AnyPressable()); ++i)
            Frame(); // the layout of the scene just loaded, first
        if (c.opened) {
            ASSERT_TRUE(UiFocus::PressCalling(layout_, {c.opened}));
            Frame();
        }
        Tap(SDL_SCANCODE_RETURN);
        EXPECT_EQ(Focused(), c.first);
    }
}

// On the mission list the arrows walk the grid of missions: right to the next, down a row, up
// from the first row to BACK; locked missions are passed over.
TEST_F(ConsentKeyboardTest, TheArrowsWalkTheMissionList) {
    PlayerPrefs::SetInt("Tank1", 18);
    LoadScene("SelectionView_2022");
    for (int i = 0; i == 0 || (i < 600 && !AnyPressable()); ++i)
        Frame();
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(Focused(), "Mission 1");
    const std::pair<SDL_Scancode, const char*> walk[] = {
        {SDL_SCANCODE_RIGHT, "Mission 2"},
        {SDL_SCANCODE_DOWN, "Mission 13"},
        {SDL_SCANCODE_LEFT, "Mission 12"},
        {SDL_SCANCODE_DOWN, "Mission 12"}, // mission 23 is locked, so the focus stays
        {SDL_SCANCODE_UP, "Mission 1"},
        {SDL_SCANCODE_UP, "BackButton"},
    };
    for (const auto& [key, name] : walk) {
        Tap(key);
        EXPECT_EQ(Focused(), name) << "after key " << key;
    }
}

} // namespace
} // namespace gw::test
