/*
 * Opens the mission selection scene with various stored progress and checks which entries can be
 * picked, how out-of-range values are repaired and how a pick leads to the gameplay scene.
 * Progress is a count of open missions, from 1 to 44, while missions are indexed from 0, so the
 * newest one is progress - 1. Stored progress and GlobalScripts::tweenCheck must be set before the
 * scene is opened, because its start-up reads, corrects and logs them.
 */
#include "game/shell/SelectionS_Vorel.h"

#include "game/shell/SavedKeys.h"
#include "tests/game/FlowFixture.h"

namespace gw::test {
namespace {

class SelectionTest : public FlowFixture {
  protected:
    SelectionS_Vorel* selection() const { return On<SelectionS_Vorel>("SelectionCanvas"); }
    // Entries are named from 1: mission 7 is "Mission 8".
    static std::string Entry(int mission) {
        return "SelectionCanvas/LevelSelection/Mission " + std::to_string(mission + 1);
    }
    bool Playable(int mission) const { return On<Button>(Entry(mission))->interactable; }
    bool Locked(int mission) const { return Active(Entry(mission) + "/Lock"); }
    bool Newest(int mission) const { return Active(Entry(mission) + "/Newest"); }

    // Every entry below `open` is playable and unlocked, every other one is locked, and only entry
    // open - 1 carries the newest-mission mark.
    void ExpectOpen(int open) const {
        for (int m = 0; m < SelectionS_Vorel::kMissionCount; ++m) {
            SCOPED_TRACE("mission " + std::to_string(m));
            EXPECT_EQ(Playable(m), m < open);
            EXPECT_EQ(Locked(m), m >= open);
            EXPECT_EQ(Newest(m), m == open - 1);
        }
    }
};

TEST_F(SelectionTest, FirstRunStoresOneAndOpensOnlyTheFirstMission) {
    // A stopped clock is set on purpose, to show that opening the scene starts time again.
    Time::timeScale = 0.0f;
    Open(kSelection);
    EXPECT_EQ(SavedKeys::Tank1.Get(), 1);
    EXPECT_TRUE(SavedKeys::Tank1.Exists());
    EXPECT_EQ(selection()->levelOpen, 1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Logged("0"), 1);
    ExpectOpen(1);
}

// Progress below 1 is raised to 1 and progress above 44 is cut to 44. The tween value returns to 0
// only when progress is at or past 44: 44 with 7 gives 0, while 43 with 2 keeps 2.
struct ClampCase {
    int stored;
    int tweenBefore;
    int storedAfter;
    int tweenAfter;
};

class SelectionClampTest : public SelectionTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SelectionClampTest, KeepsProgressWithinTheMissions) {
    const ClampCase c = GetParam();
    SavedKeys::Tank1.Set(c.stored);
    GlobalScripts::tweenCheck = c.tweenBefore;
    Open(kSelection);
    EXPECT_EQ(SavedKeys::Tank1.Get(), c.storedAfter);
    EXPECT_EQ(GlobalScripts::tweenCheck, c.tweenAfter);
    EXPECT_EQ(Logged(std::to_string(c.tweenAfter)), 1);
    ExpectOpen(c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Stored, SelectionClampTest,
                         ::testing::Values(ClampCase{100, 5, 44, 0}, ClampCase{44, 7, 44, 0},
                                           ClampCase{-5, 3, 1, 3}, ClampCase{0, 0, 1, 0},
                                           ClampCase{12, 4, 12, 4}, ClampCase{43, 2, 43, 2}));

// Progress of 10 does not trigger the reset, so the 50 survives; the check of the entries shows
// that start-up still reached its end.
TEST_F(SelectionTest, TweenCheckPastTheLastEntryStillFinishesStartUp) {
    SavedKeys::Tank1.Set(10);
    GlobalScripts::tweenCheck = 50;
    Open(kSelection);
    EXPECT_EQ(Logged("50"), 1);
    ExpectOpen(10);
    EXPECT_EQ(GlobalScripts::tweenCheck, 50);
}

TEST_F(SelectionTest, PickingAMissionLoadsTheGameplaySceneOnlyOnceTheBarIsFull) {
    // Eight open missions make index 7 the last one that can be picked.
    SavedKeys::Tank1.Set(8);
    Open(kSelection);
    // Starting from another index proves that the press itself wrote the 7.
    GlobalScripts::CurrLevelIndex = 43;
    ASSERT_TRUE(On<Button>(Entry(7))->Press());
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 7);
    EXPECT_EQ(Played("SelectionCanvas", "click"), 1);
    EXPECT_TRUE(Active("SelectionCanvas/LoadingOverlay"));
    EXPECT_FALSE(Active("SelectionCanvas/LevelSelection"));
    StepFrames(1);
    EXPECT_FALSE(Active("SelectionCanvas/BackButton"));
    EXPECT_FALSE(Active("SelectionCanvas/Background"));
    EXPECT_EQ(Logged("Pro :0"), 1);

    // The bar grows by a tenth of the frame time each frame: half full five seconds after the pick.
    StepFrames(299);
    EXPECT_EQ(On<Text>("SelectionCanvas/LoadingOverlay/LoadingText")->text, "<size=35>50%</size>");
    EXPECT_NEAR(On<Slider>("SelectionCanvas/LoadingOverlay/LoadingBar")->value(), 0.5f, 1e-4f);
    // The bar needs 600 frames to fill. At 594 it stands at 0.99 and the scene must not have
    // changed; 612 leaves a few frames for the load.
    StepFrames(594 - 300); // 9.9 s after the pick
    EXPECT_EQ(scene(), "SelectionView_2022");
    StepFrames(612 - 594); // 10.2 s
    EXPECT_EQ(scene(), "PlayroundView_2022");
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 7);
}

TEST_F(SelectionTest, LockedEntriesCannotBePicked) {
    Open(kSelection);
    EXPECT_FALSE(On<Button>(Entry(1))->Press());
    // Twelve seconds is more than the ten a full bar takes, so a load started by mistake would
    // have shown itself.
    Run(12.0);
    EXPECT_EQ(scene(), "SelectionView_2022");
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 43);
}

TEST_F(SelectionTest, BackGoesToTheMenuAndGoGoesStraightToTheGameplayScene) {
    Open(kSelection);
    selection()->OnBtnBack();
    StepFrames(1);
    EXPECT_EQ(scene(), "Mainmenu");
    Open(kSelection);
    selection()->go();
    StepFrames(1);
    EXPECT_EQ(scene(), "PlayroundView_2022");
}

TEST_F(SelectionTest, CutScenePrefMakesTheOpeningCutSceneDueAgain) {
    SavedKeys::snowscene.Set(1);
    Open(kSelection);
    selection()->cutscenepref();
    EXPECT_EQ(SavedKeys::snowscene.Get(), 0);
    // The key is written as 0 and not deleted, so it still exists.
    EXPECT_TRUE(SavedKeys::snowscene.Exists());
}

// The percentage is rounded to the nearest whole number and a half goes up: 0.125 is 12.5 and
// shows 13, while 0.994 is 99.4 and shows 99, so 100% does not appear that early.
TEST(LoadingText, ShowsTheBarAsAWholePercentage) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "<size=35>0%</size>"},    {0.5f, "<size=35>50%</size>"},   {1.0f, "<size=35>100%</size>"},
        {0.125f, "<size=35>13%</size>"}, {0.994f, "<size=35>99%</size>"}, {0.0049f, "<size=35>0%</size>"}};
    for (const auto& [bar, shown] : cases)
        EXPECT_EQ(SelectionS_Vorel::LoadingText(bar), shown) << bar;
}

} // namespace
} // namespace gw::test
