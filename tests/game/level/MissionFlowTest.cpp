/*
 * Plays missions in a scene built from the real panels and checks what the player would see: which
 * panels are up, whether time runs, what is saved and which scene comes next. Most tests start a
 * mission through the shared fixture, then act through the manager, the panels or a button press
 * and advance the clock with Run or StepFrames. Delayed results are checked just before and just
 * after they fall due. Saved keys and statics carry over from one scene load to the next, and
 * several tests depend on that.
 */
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/level/AttemptCounter.h"
#include "game/shell/SavedKeys.h"
#include "tests/game/level/MissionScene.h"

namespace gw::test {
namespace {

using MissionFlowTest = MissionScene;

// The scene is opened by hand, since StartMission would run past the intro and start the game. The
// button is off at 0.45 seconds and on at 0.55, which brackets the half second.
TEST_F(MissionFlowTest, IntroShowsThePlayButtonAfterHalfASecondWithTheDrivingControlsHidden) {
    SetGameplayObjects(Objects());
    GlobalScripts::CurrLevelIndex = 3;
    Open(kGameplay);
    EXPECT_TRUE(Active("VKTCanvas"));
    Run(0.45);
    EXPECT_FALSE(Active(kPlay));
    EXPECT_FALSE(Active(kPause));
    Run(0.1);
    EXPECT_TRUE(Active(kPlay));
    EXPECT_TRUE(Active(kPause));
    EXPECT_FALSE(Active("VKTCanvas"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(manager()->gamePlayed());
}

TEST_F(MissionFlowTest, TheStartButtonStartsTheMissionAndTheIntro) {
    SetGameplayObjects(Objects());
    GlobalScripts::CurrLevelIndex = 3;
    Open(kGameplay);
    Run(0.6);
    auto* play = On<Button>(kPlay);
    // Being visible is not enough: at 0.6 seconds Press returns false, and at 3.6 the same button
    // accepts it.
    EXPECT_FALSE(play->Press()) << "usable only once the briefing has run for a while";
    Run(3.0);
    ASSERT_TRUE(play->Press());
    EXPECT_TRUE(manager()->gamePlayed());
    EXPECT_TRUE(Active("VKTCanvas"));
    EXPECT_TRUE(Active(kPause));
    EXPECT_FALSE(Active("MissionCanvas/Briefing"));
    EXPECT_TRUE(Active("MissionIntro/ObjectiveBanner"));
    EXPECT_FALSE(StatmentView::instance->started());
    // The objectives must not start with the press itself: they are still off right after it and
    // on 2.05 seconds later, when the banner has gone.
    Run(2.05);
    EXPECT_FALSE(Active("MissionIntro/ObjectiveBanner"));
    EXPECT_TRUE(StatmentView::instance->started());
}

// One row of the unlock table: the mission being won, the value of Tank1 before the dialog, and
// the value expected after it.
struct UnlockCase {
    int mission;
    int unlocked;
    int after;
};

class UnlockRuleTest : public MissionScene, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRuleTest, SuccessDialogAppliesTheUnlockRule) {
    const UnlockCase c = GetParam();
    SavedKeys::Tank1.Set(c.unlocked);
    // Set to 1 beforehand so that the 0 expected below proves the dialog cleared it.
    SavedKeys::InventoryStoredToLoad.Set(1);
    StartMission(c.mission);
    panels()->Dia_Success();
    EXPECT_EQ(SavedKeys::Tank1.Get(), c.after);
    EXPECT_TRUE(Active(kVictory));
    EXPECT_FALSE(Active(kPause));
    EXPECT_FALSE(Active(kTruckSound));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(Panels_Vorel::isGameOver);
    EXPECT_EQ(SavedKeys::InventoryStoredToLoad.Get(), 0);
    EXPECT_EQ(FakeTerrainKeeper::restores, 1);
    EXPECT_EQ(Played("MissionCanvas", "level_complete"), 1);
    // Loading the scene logs lines of its own, so only the last four are compared. Of these, only
    // the CurrLevelIndex line changes with the mission; the other three are the same text in all
    // the cases.
    const std::vector<std::string> lines(log.end() - 4, log.end());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"misionsucess", "Tank20",
                                        "CurrLevelIndex" + std::to_string(c.mission), "levelopenafter0"}));
}

// The rows raise the stored value by one when it is the mission index plus 1 or plus 2, and leave
// it alone otherwise. For mission 5, 6 becomes 7 and 7 becomes 8, but 5 and 9 stay. The exception
// is mission 43, the last one, where 44 stays 44 although it is the index plus 1.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockRuleTest,
                         ::testing::Values(UnlockCase{5, 6, 7}, UnlockCase{5, 7, 8}, UnlockCase{5, 9, 9},
                                           UnlockCase{0, 1, 2}, UnlockCase{43, 44, 44}, UnlockCase{5, 5, 5},
                                           UnlockCase{42, 43, 44}, UnlockCase{42, 44, 45}));

TEST_F(MissionFlowTest, SuccessReportShowsTheVictoryPanelFiveSecondsLater) {
    SavedKeys::Tank1.Set(1);
    StartMission(0);
    manager()->OnSuccessAfter();
    EXPECT_FALSE(Active(kPause));
    // Run(4.95) and then Run(0.1) put the two checks at 4.95 and 5.05 seconds, on either side of
    // the delay. The pause button has to go at the report already, not with the panel.
    Run(4.95);
    EXPECT_FALSE(Active(kVictory));
    Run(0.1);
    EXPECT_TRUE(Active(kVictory));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(SavedKeys::Tank1.Get(), 2);
}

TEST_F(MissionFlowTest, SuccessWithoutNextHidesTheNextButtonAndTheControls) {
    StartMission(4);
    manager()->OnSuccessAfter(true);
    EXPECT_FALSE(Active("MissionCanvas/VictoryPanel/NextButton"));
    EXPECT_FALSE(Active("MobileControls"));
    EXPECT_FALSE(Active(kPause));
    // The Next button is checked again after the delay, because opening the victory panel must not
    // bring it back.
    Run(5.05);
    EXPECT_TRUE(Active(kVictory));
    EXPECT_FALSE(Active("MissionCanvas/VictoryPanel/NextButton"));
}

TEST_F(MissionFlowTest, SuccessReportedWhilePausedWaitsFiveSecondsOfGameTimeAfterResume) {
    StartMission(2);
    manager()->OnTapPause();
    manager()->OnSuccessAfter();
    // Pausing sets the time scale to 0, so these ten seconds add nothing to the success delay.
    // After the resume the full five are still to run, which the checks at 4.95 and 5.05 show.
    Run(10.0);
    EXPECT_FALSE(Active(kVictory));
    manager()->OnTapResume();
    Run(4.95);
    EXPECT_FALSE(Active(kVictory));
    Run(0.1);
    EXPECT_TRUE(Active(kVictory));
}

// The reports come at 0 and 1 second, so the dialogs fall due at 5 and 6. The first stops time,
// which would hold the second back for good, hence the time scale set by hand. Both log their
// line, but sound and unlock must happen once: Tank1 goes from 1 to 2, and a second pass of the
// unlock rule would make it 3, since 2 is mission 0 plus 2.
TEST_F(MissionFlowTest, SuccessReportedTwiceShowsOneDialogAndUnlocksOnce) {
    SavedKeys::Tank1.Set(1);
    StartMission(0);
    manager()->OnSuccessAfter();
    Run(1.0);
    manager()->OnSuccessAfter();
    Run(4.05);
    EXPECT_TRUE(Active(kVictory));
    Time::timeScale = 1.0f; // the second scheduled dialog must still come due
    Run(1.05);
    EXPECT_EQ(Logged("misionsucess"), 2);
    EXPECT_EQ(Played("MissionCanvas", "level_complete"), 1);
    EXPECT_EQ(SavedKeys::Tank1.Get(), 2);
}

// The first report wins. Success comes at 0 and falls due at 5; the failure reported at 1 would be
// due at 2, and the check at 2.5 finds neither its panel nor a stopped clock. The direct call to
// the panels must be refused as well, and the failure count stays at 2.
TEST_F(MissionFlowTest, FailureAfterAReportedSuccessIsIgnored) {
    SavedKeys::Tank1.Set(1);
    SavedKeys::onfail.Set(2);
    StartMission(0);
    manager()->OnSuccessAfter();
    Run(1.0);
    manager()->OnFailAfter(1.0f); // the timer running out during the success delay
    Run(1.5);
    panels()->Dia_Failed(); // and a death reported straight to the panels
    EXPECT_FALSE(Active(kFailed));
    EXPECT_EQ(Time::timeScale, 1.0f);
    Run(3.0);
    EXPECT_TRUE(Active(kVictory));
    EXPECT_FALSE(Active(kFailed));
    EXPECT_EQ(SavedKeys::onfail.Get(), 2);
    EXPECT_EQ(SavedKeys::Tank1.Get(), 2);
    EXPECT_EQ(manager()->firstReport(), Manager_Vorel::Outcome::Success);
}

// The failure is due at 8 seconds and the later success would be due at 6. The look at 7 seconds
// shows that the success was dropped, and the one at 8.1 that the failure still arrives.
TEST_F(MissionFlowTest, SuccessAfterAReportedFailureIsIgnored) {
    SavedKeys::Tank1.Set(1);
    StartMission(0);
    manager()->OnFailAfter(8.0f);
    Run(1.0);
    manager()->OnSuccessAfter();
    Run(6.0);
    EXPECT_FALSE(Active(kVictory));
    Run(1.1);
    EXPECT_TRUE(Active(kFailed));
    EXPECT_FALSE(Active(kVictory));
    EXPECT_EQ(SavedKeys::Tank1.Get(), 1);
}

TEST_F(MissionFlowTest, FailureDialogCountsFailuresInACycleOfFive) {
    // The count is saved, so it carries on through the six scene loads: the fifth failure wraps it
    // to 0 and the sixth makes it 1 again.
    const int expected[] = {1, 2, 3, 4, 0, 1};
    for (int run = 0; run < 6; ++run) {
        StartMission(1);
        manager()->OnFailAfter(0.5f);
        Run(0.55);
        ASSERT_TRUE(Active(kFailed)) << "failure " << run + 1;
        EXPECT_EQ(SavedKeys::onfail.Get(), expected[run]) << "failure " << run + 1;
    }
    // A stored value beyond the cycle also goes back to 0 instead of growing to 10.
    SavedKeys::onfail.Set(9);
    StartMission(1);
    manager()->OnFail();
    EXPECT_EQ(SavedKeys::onfail.Get(), 0);
}

TEST_F(MissionFlowTest, FailureDialogStopsEverythingOnceAndRestoresTheTerrainEveryTime) {
    StartMission(6);
    manager()->OnFail();
    EXPECT_TRUE(Active(kFailed));
    EXPECT_FALSE(Active(kPause));
    EXPECT_FALSE(Active("GameControls"));
    EXPECT_FALSE(Active(kTruckSound));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(Panels_Vorel::isGameOver);
    EXPECT_EQ(AudioRecorder::Count(AudioEvent::Kind::Stop, "Main Camera"), 1);
    EXPECT_FALSE(On<AudioSource>("Main Camera")->isPlaying());
    // The second call finds the game already over: sound and failure count stay at one, but the
    // terrain is restored again, so that count reaches 2.
    panels()->Dia_Failed();
    EXPECT_EQ(Played("MissionCanvas", "level_fail"), 1);
    EXPECT_EQ(FakeTerrainKeeper::restores, 2);
    EXPECT_EQ(SavedKeys::onfail.Get(), 1);
}

TEST_F(MissionFlowTest, PauseAndResume) {
    StartMission(2);
    manager()->OnTapPause();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(Active(kPaused));
    EXPECT_FALSE(Active(kPause));
    EXPECT_FALSE(Active("GameControls"));
    EXPECT_FALSE(Active(kTruckSound));
    EXPECT_EQ(Played("MissionCanvas", "click"), 1);
    // Resuming goes through the real button, so its wiring in the panels file is tested along with
    // the method. Press returns false when the button does not accept it, and the assertion then
    // stops the test.
    ASSERT_TRUE(On<Button>("MissionCanvas/PausedPanel/ResumeButton")->Press());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Active(kPaused));
    EXPECT_TRUE(Active(kPause));
    EXPECT_TRUE(Active(kTruckSound));
}

TEST_F(MissionFlowTest, ResumeWithoutGameControlsLeavesThePausePanelUp) {
    // False leaves the panels' GameControls reference unset. Time and the pause button still come
    // back on resume.
    StartMission(2, false);
    manager()->OnTapPause();
    manager()->OnTapResume();
    EXPECT_TRUE(Active(kPaused));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Active(kPause));
}

TEST_F(MissionFlowTest, WeaponHudGuiGoesOffWithTheControlsAndBackWithThem) {
    std::vector<bool> switched;
    // The hook goes in before the mission starts, so switches made while the scene opens are
    // recorded too. The comparison covers the whole sequence, the repeated false included.
    SideModeLink::setWeaponHudGui = [&](bool shown) { switched.push_back(shown); };
    StartMission(2);
    manager()->OnTapPause();
    manager()->OnTapResume();
    EXPECT_EQ(switched, (std::vector<bool>{true, false, false, true}));
}

TEST_F(MissionFlowTest, RestartTappedTwiceReloadsOnce) {
    SavedKeys::InventoryStoredToLoad.Set(1);
    StartMission(8);
    ASSERT_EQ(SceneLoadCounter::loads, 1);
    manager()->OnTapPause();
    // No frame runs between the two presses, so the second still reaches the old scene. The load
    // counter shows the result: 1 after the start and 2 after a full second, not 3.
    On<Button>("MissionCanvas/PausedPanel/RestartButton")->Press();
    On<Button>("MissionCanvas/PausedPanel/RestartButton")->Press();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(SavedKeys::InventoryStoredToLoad.Get(), 0);
    EXPECT_EQ(FakeTerrainKeeper::restores, 1);
    Run(1.0);
    EXPECT_EQ(SceneLoadCounter::loads, 2);
    EXPECT_EQ(scene(), "PlayroundView_2022");
    // The reloaded scene's manager has its own restart.
    manager()->OnTapRestart();
    Run(0.1);
    EXPECT_EQ(SceneLoadCounter::loads, 3);
}

TEST_F(MissionFlowTest, MainMenuButtonGoesBackToTheSelection) {
    StartMission(8);
    manager()->OnTapPause();
    ASSERT_TRUE(On<Button>("MissionCanvas/PausedPanel/MenuButton")->Press());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(FakeTerrainKeeper::restores, 1);
    // The scene change is not immediate; the test gives it one frame before looking at the scene
    // name.
    StepFrames(1);
    EXPECT_EQ(scene(), "SelectionView_2022");
}

TEST_F(MissionFlowTest, NextAdvancesTheMissionAndReloadsTheGameplayScene) {
    // With 1 stored, winning mission 0 opens the next one, so the Next button leads to an unlocked
    // mission.
    SavedKeys::Tank1.Set(1);
    StartMission(0);
    manager()->OnSuccessAfter();
    Run(5.05);
    ASSERT_TRUE(On<Button>("MissionCanvas/VictoryPanel/NextButton")->Press());
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 1);
    EXPECT_EQ(GlobalScripts::tweenCheck, 1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    const std::vector<std::string> lines(log.end() - 2, log.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"Next Press", "1"}));
    StepFrames(1);
    EXPECT_EQ(scene(), "PlayroundView_2022");
    EXPECT_EQ(SceneLoadCounter::loads, 2);
    EXPECT_FALSE(Active(kVictory));
    // This line carries the new index, so it shows that the reloaded scene was set up for mission
    // 1 and not for the one just won.
    EXPECT_EQ(Logged("statment value is=1"), 1);
}

struct LastNextCase {
    int stored;
    int after;
};

class NextAfterLastMissionTest : public MissionScene, public ::testing::WithParamInterface<LastNextCase> {};

// Mission 43 is the last index, so Next has nothing to advance to and the index returns to 0.
// Btn_Next is called without a success dialog, which keeps the unlock rule out of the stored
// value.
TEST_P(NextAfterLastMissionTest, GoesBackToTheSelectionWithoutLockingOpenedMissions) {
    SavedKeys::Tank1.Set(GetParam().stored);
    StartMission(43);
    panels()->Btn_Next();
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);
    EXPECT_EQ(SavedKeys::Tank1.Get(), GetParam().after);
    StepFrames(1);
    EXPECT_EQ(scene(), "SelectionView_2022");
}

// The stored value is raised to at least 41 and not lowered: 30 and 40 become 41, while 41 and 44
// stay as they are.
INSTANTIATE_TEST_SUITE_P(Stored, NextAfterLastMissionTest,
                         ::testing::Values(LastNextCase{30, 41}, LastNextCase{40, 41}, LastNextCase{41, 41},
                                           LastNextCase{44, 44}));

TEST_F(MissionFlowTest, TimeUpDialogShowsTheFailurePanelEvenAfterAResult) {
    SavedKeys::InventoryStoredToLoad.Set(1);
    StartMission(9);
    panels()->Dia_Success();
    // Unlike the failure dialog, which gives way to a success reported earlier, this one shows the
    // failure panel even though the success dialog is already up.
    panels()->Dia_TimesUp();
    EXPECT_TRUE(Active(kFailed));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(Active("GameControls"));
    EXPECT_EQ(SavedKeys::InventoryStoredToLoad.Get(), 0);
}

TEST_F(MissionFlowTest, CommercialBreakClearsTheRatingFlag) {
    StartMission(9);
    manager()->OnRated();
    ASSERT_TRUE(Panels_Vorel::rateUsFlag);
    panels()->Dia_CommercialBreak();
    EXPECT_FALSE(Panels_Vorel::rateUsFlag);
    EXPECT_TRUE(Active("MissionCanvas/CommercialPanel"));
    EXPECT_FALSE(Active(kPause));
    ASSERT_TRUE(On<Button>("MissionCanvas/CommercialPanel/ContinueButton")->Press());
    EXPECT_FALSE(Active("MissionCanvas/CommercialPanel"));
    EXPECT_TRUE(Active(kPause));
}

TEST_F(MissionFlowTest, RatingAnswersAreStored) {
    StartMission(9);
    manager()->OnLater();
    EXPECT_EQ(SavedKeys::RateSeen.Get(), 1);
    // A second answer shows that RateSeen counts upwards and is not just set to 1.
    manager()->OnLater();
    EXPECT_EQ(SavedKeys::RateSeen.Get(), 2);
    manager()->OnRated();
    EXPECT_EQ(SavedKeys::Rated.Get(), 1);
    EXPECT_TRUE(Panels_Vorel::rateUsFlag);
    // The flag is a static and would outlive the scene; opening the scene again must clear it.
    Open(kGameplay);
    EXPECT_FALSE(Panels_Vorel::rateUsFlag) << "cleared when the scene starts";
}

// The hint panel is one, shown in missions 13 and 17: each time it says how to work that
// mission's machine (the truck between walls, the excavator digging), not the other's.
TEST_F(MissionFlowTest, StartHintOnlyInMissionsThirteenAndSeventeenEachWithItsOwnWords) {
    StartMission(0);
    const std::string wanted[] = {"walls", "bucket"};
    for (int mission = 0; mission < 44; ++mission) {
        GlobalScripts::CurrLevelIndex = mission;
        // The panel is hidden before the call, or the hint shown for mission 13 would still be up
        // at 14 and look like a wrong hit. One loaded scene serves all 44 rounds because
        // firsttime() goes by the current index.
        Find("MissionCanvas/StartHint")->SetActive(false);
        manager()->firsttime();
        EXPECT_EQ(Active("MissionCanvas/StartHint"), mission == 13 || mission == 17) << "mission " << mission;
    }
    for (int i = 0; i < 2; ++i) {
        GlobalScripts::CurrLevelIndex = i == 0 ? 13 : 17;
        manager()->firsttime();
        const std::string said = On<Text>("MissionCanvas/StartHint/HintText")->text;
        EXPECT_NE(said.find(wanted[i]), std::string::npos)
            << "mission " << GlobalScripts::CurrLevelIndex << ": " << said;
        // With two missions, 1 - i picks the other one's word: at i = 0 the text must contain
        // `walls` and must not contain `bucket`.
        EXPECT_EQ(said.find(wanted[1 - i]), std::string::npos)
            << "mission " << GlobalScripts::CurrLevelIndex << ": " << said;
    }
}

TEST_F(MissionFlowTest, AttemptBannerCloses) {
    StartMission(0);
    ASSERT_TRUE(On<Button>("MissionCanvas/AttemptBanner/CloseAttempts")->Press());
    EXPECT_FALSE(Active("MissionCanvas/AttemptBanner"));
}

// The banner counts the plays of a mission in a row: a restart (from the pause or the failure
// panel) or choosing it again from the menu is one more attempt; another mission starts at 1.
struct AttemptCase {
    // The name also becomes the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    enum class Then { Restart, RestartAfterFailure, Next, SameFromTheMenu, OtherFromTheMenu };
    std::vector<Then> steps;
    std::vector<std::string> banners; // on the first load, then after each step
};

// GoogleTest finds this by the argument's type and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const AttemptCase& c, std::ostream* os) {
    *os << c.name;
}

using Then = AttemptCase::Then;
// The list of banners is one longer than the list of steps, since the first load adds an entry. In
// NextMissionStartsAgain the restart gives 2, Next drops back to 1 and the last restart gives 2,
// so the new mission is counted in its own right.
const AttemptCase kAttempts[] = {
    {"FirstPlay", {}, {"ATTEMPT 1"}},
    {"Restarts", {Then::Restart, Then::Restart}, {"ATTEMPT 1", "ATTEMPT 2", "ATTEMPT 3"}},
    {"RestartAfterFailure", {Then::RestartAfterFailure}, {"ATTEMPT 1", "ATTEMPT 2"}},
    {"NextMissionStartsAgain",
     {Then::Restart, Then::Next, Then::Restart},
     {"ATTEMPT 1", "ATTEMPT 2", "ATTEMPT 1", "ATTEMPT 2"}},
    {"SameMissionFromTheMenu", {Then::SameFromTheMenu}, {"ATTEMPT 1", "ATTEMPT 2"}},
    {"OtherMissionFromTheMenu",
     {Then::Restart, Then::OtherFromTheMenu},
     {"ATTEMPT 1", "ATTEMPT 2", "ATTEMPT 1"}},
};

class AttemptBannerTest : public MissionScene, public ::testing::WithParamInterface<AttemptCase> {
  protected:
    // If the text is missing, a fixed string is returned in place of a null access, and the final
    // comparison then shows which step lost the banner.
    std::string Banner() const {
        const Text* text = On<Text>("MissionCanvas/AttemptBanner/AttemptText");
        return text ? text->text : "(no banner text)";
    }
};

TEST_P(AttemptBannerTest, TheBannerSaysWhichAttemptThisIs) {
    // The count survives scene loads, so one left by an earlier test could make the first banner
    // start above 1. It has to be cleared before StartMission loads the scene.
    AttemptCounter::Reset();
    SavedKeys::Tank1.Set(10);
    const int mission = 4;
    StartMission(mission);
    std::vector<std::string> seen{Banner()};
    for (Then step : GetParam().steps) {
        switch (step) {
        case Then::Restart:
            manager()->OnTapPause();
            ASSERT_TRUE(On<Button>("MissionCanvas/PausedPanel/RestartButton")->Press());
            Run(1.0);
            break;
        case Then::RestartAfterFailure:
            manager()->OnFail();
            ASSERT_TRUE(On<Button>("MissionCanvas/FailedPanel/RestartButton")->Press());
            Run(1.0);
            break;
        case Then::Next:
            // OnSuccess opens the dialog without the five-second wait, so Next can be pressed in
            // the same frame.
            manager()->OnSuccess();
            ASSERT_TRUE(On<Button>("MissionCanvas/VictoryPanel/NextButton")->Press());
            StepFrames(1);
            break;
        case Then::SameFromTheMenu:
        case Then::OtherFromTheMenu:
            manager()->OnTapPause();
            ASSERT_TRUE(On<Button>("MissionCanvas/PausedPanel/MenuButton")->Press());
            StepFrames(1);
            ASSERT_EQ(scene(), "SelectionView_2022");
            // The mission is started directly, not by a click in the selection screen. The same
            // journey keeps the current index; the other goes from mission 4 to 6.
            StartMission(step == Then::SameFromTheMenu ? GlobalScripts::CurrLevelIndex : mission + 2);
            break;
        }
        // Reading the banner makes sense only in the gameplay scene, so a step that ended
        // elsewhere stops the test here.
        ASSERT_EQ(scene(), "PlayroundView_2022");
        seen.push_back(Banner());
    }
    EXPECT_EQ(seen, GetParam().banners);
}

INSTANTIATE_TEST_SUITE_P(Journeys, AttemptBannerTest, ::testing::ValuesIn(kAttempts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionFlowTest, ResumeButtonAndOldResetOperations) {
    StartMission(0);
    manager()->OnTapPause();
    panels()->Btn_Resume();
    EXPECT_EQ(log.back(), "btn_resue");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Active(kPause));
    EXPECT_TRUE(On<AudioSource>("Main Camera")->isPlaying());
    EXPECT_EQ(AudioRecorder::Count(AudioEvent::Kind::Play, "Main Camera"), 2)
        << "once on load, once on resume";
    // resetLevel logs its line, but the gameplay scene has to be still the current one a frame
    // later.
    panels()->resetLevel();
    EXPECT_EQ(Logged("Restet"), 1);
    StepFrames(1);
    EXPECT_EQ(scene(), "PlayroundView_2022") << "there is no scene of the old name in the build";
}

// The dialogs and a restart clear this key to 0, while quitting in the middle of a mission sets it
// to 1.
TEST_F(MissionFlowTest, QuittingDuringAMissionMarksTheQuit) {
    StartMission(0);
    world.BroadcastApplicationQuit();
    EXPECT_EQ(SavedKeys::InventoryStoredToLoad.Get(), 1);
}

} // namespace
} // namespace gw::test
