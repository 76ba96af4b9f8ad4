#include <gtest/gtest.h>

#include "app/window/RatingWait.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/GlobalScripts.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

class RatingWaitTest : public GameplayFixture {};

// The first success panel comes without the rating prompt; once the player has left it, the
// prompt is back and a later success panel shows it, in this run and the next.
TEST_F(RatingWaitTest, TheRatingPromptWaitsUntilTheFirstSuccessPanelIsLeft) {
    GlobalScripts::CurrLevelIndex = 17;
    LoadScene("PlayroundView_2022");
    RatingWait wait;
    GameObject* panel = Find(RatingWait::kPanel);
    GameObject* prompt = Find(RatingWait::kPrompt);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->activeSelf());
    wait.Update(world);
    EXPECT_TRUE(prompt->activeSelf()) << "nothing is touched before a success";

    panel->SetActive(true); // the first success
    wait.Update(world);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(prompt->activeInHierarchy()) << "the first success panel is the player's alone";
    StepFrames(5);
    wait.Update(world);
    EXPECT_FALSE(prompt->activeInHierarchy());

    panel->SetActive(false); // left
    wait.Update(world);
    EXPECT_TRUE(prompt->activeSelf()) << "put back as the player leaves";
    EXPECT_EQ(PlayerPrefs::GetInt(RatingWait::kWaitedKey), 1);

    RatingWait nextRun; // the key holds: a later success asks
    panel->SetActive(true);
    nextRun.Update(world);
    EXPECT_TRUE(prompt->activeInHierarchy());
}

} // namespace
} // namespace gw::test
