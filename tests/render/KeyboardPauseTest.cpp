#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/render/KeyboardFixture.h"

namespace gw::test {
namespace {

using KeyboardPauseTest = KeyboardFixture;

// A keyboard player pauses with Esc (or P) and goes on with the same key: it presses the
// mission's own pause button, then the pause panel's RESUME, so the game pauses as it does for
// a tap. Before the pause button shows, and under the pause panel, the key presses nothing else.
TEST_F(KeyboardPauseTest, EscPausesTheMissionAndGoesOn) {
    GameObject* start = Briefing17();
    ASSERT_NE(start, nullptr) << "the briefing never offered START";
    Tap(SDL_SCANCODE_RETURN);
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_FALSE(start->activeInHierarchy()) << "START was pressed";
    GameObject* paused = Find("MissionCanvas/PausedPanel");
    GameObject* pause = Find("MissionCanvas/PauseButton");
    ASSERT_NE(paused, nullptr);
    ASSERT_NE(pause, nullptr);
    for (int i = 0; i < 120 && !pause->activeInHierarchy(); ++i)
        Frame();
    ASSERT_TRUE(pause->activeInHierarchy());

    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}) {
        Tap(key);
        EXPECT_TRUE(paused->activeInHierarchy()) << "key " << key << " paused";
        EXPECT_EQ(Time::timeScale, 0.0f);
        Hold({}, 10);
        EXPECT_TRUE(paused->activeInHierarchy()) << "the panel stays until the key again";
        Tap(key);
        EXPECT_FALSE(paused->activeInHierarchy()) << "key " << key << " went on";
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_TRUE(pause->activeInHierarchy());
    }
}

} // namespace
} // namespace gw::test
