/*
 * Exercises how a mission's objectives advance, fade over and report success, how the intro hands
 * over to them, and how the briefing is typed out. The fixture builds an objective view and an
 * outcome manager by hand; Play fills the table for one mission and starts the view. Tests then
 * push it along with EnemyKilled or Progressed and let time pass with Run or StepFrames. The
 * briefing and table tests near the end open the gameplay scene itself and read the data it
 * carries.
 */
#include "game/level/LevelIntro.h"
#include "game/level/Statements.h"
#include "game/level/StatmentView.h"
#include "tests/game/level/MissionScene.h"

namespace gw::test {
namespace {

// An objective view built in code beside a bare outcome manager, for one mission.
class ObjectivesTest : public MissionScene {
  protected:
    // The fade image starts hidden and fully transparent, so an active image or an alpha above
    // zero later on can only be the view's doing.
    ObjectivesTest() {
        world.CreateGameObject("Manager")->AddComponent<Manager_Vorel>();
        GameObject* fade = world.CreateGameObject("Fade");
        fade->SetActive(false);
        image = fade->AddComponent<Image>();
        image->color = Color(0, 0, 0, 0);
        view = world.CreateGameObject("Objectives")->AddComponent<StatmentView>();
        view->toFade = image;
    }

    // Props start hidden, so a prop found active shows that an objective, or the intro, switched
    // it on.
    GameObject* Prop(const std::string& name) {
        GameObject* o = world.CreateGameObject(name);
        o->SetActive(false);
        return o;
    }
    // With true the object is hidden once its objective gives way to the next; with false it stays
    // shown.
    static AssociatedObject With(GameObject* o, bool disableOnNext) { return {disableOnNext, o}; }

    // Puts `objectives` at `mission` in the table and starts them.
    void Play(int mission, std::vector<Objective> objectives) {
        // The table is indexed by mission, so mission 3 needs four entries, of which the first
        // three stay empty.
        view->AllObjectives.resize(static_cast<size_t>(mission) + 1);
        view->AllObjectives[static_cast<size_t>(mission)].All = std::move(objectives);
        GlobalScripts::CurrLevelIndex = mission;
        StepFrames(1);
        // Started by hand because these tests have no LevelIntro, which makes the hand-over in the
        // intro test.
        view->InitObjeiveMech();
    }

    // Only the first report counts here, so false covers both no report yet and a first report of
    // something else.
    bool SuccessReported() const {
        return Manager_Vorel::instance->firstReport() == Manager_Vorel::Outcome::Success;
    }

    Image* image = nullptr;
    StatmentView* view = nullptr;
};

TEST_F(ObjectivesTest, KillObjectiveAdvancesOnTheLastUnit) {
    GameObject* a = Prop("a");
    GameObject* b = Prop("b");
    GameObject* c = Prop("c");
    GameObject* next = Prop("next");
    Play(3, {{ObjectiveTypes::Kill, {With(a, true), With(b, true), With(c, false)}},
             {ObjectiveTypes::Secure, {With(next, false)}}});
    EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());
    // The enemy count comes from the number of objects in the Kill objective, three here.
    EXPECT_EQ(view->Enemies, 3);
    view->EnemyKilled();
    view->EnemyKilled();
    EXPECT_EQ(view->Progress, 0);
    EXPECT_EQ(view->Enemies, 1);
    view->EnemyKilled();
    EXPECT_EQ(view->Progress, 1);
    EXPECT_FALSE(next->activeSelf()) << "the next objective comes at the peak of the fade";
    EXPECT_FALSE(image->gameObject()->activeSelf()) << "a kill leaves the fade image as it is";
    // The fade peaks about one second after the kill, and the objects are swapped at that point.
    Run(1.1);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(c->activeSelf()) << "kept: DisableOnNext is false";
    EXPECT_FALSE(SuccessReported());
}

// Outside a Kill objective the enemy count must stay untouched; the one effect is a callback about
// three seconds later.
TEST_F(ObjectivesTest, EnemyKilledDuringASecureObjectiveOnlySchedulesTheCheck) {
    int rearmed = 0;
    SideModeLink::rearmBulletHitCheck = [&] { ++rearmed; };
    Play(2, {{ObjectiveTypes::Secure, {}}, {ObjectiveTypes::Kill, {}}});
    view->Enemies = 5;
    view->EnemyKilled();
    EXPECT_EQ(view->Enemies, 5);
    EXPECT_EQ(view->Progress, 0);
    // 2.95 s and then 0.1 s more bracket the three-second delay.
    Run(2.95);
    EXPECT_EQ(rearmed, 0);
    Run(0.1);
    EXPECT_EQ(rearmed, 1);
}

TEST_F(ObjectivesTest, ProgressFadesBetweenObjectivesAndReportsSuccessAfterTheLast) {
    GameObject* first = Prop("first");
    GameObject* second = Prop("second");
    Play(0, {{ObjectiveTypes::Secure, {With(first, true)}}, {ObjectiveTypes::Rescue, {With(second, true)}}});
    view->Progressed();
    EXPECT_EQ(log.back(), "Current 1");
    EXPECT_TRUE(image->gameObject()->activeSelf());
    // At 0.9 s the fade is nearly opaque but the swap has not happened; 0.2 s later, at 1.1 s, it
    // has.
    Run(0.9);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_GT(image->color.a, 0.8f);
    Run(0.2);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // 2.2 s in all covers one second of darkening and one of clearing, after which the image is
    // hidden again.
    Run(1.1);
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_FALSE(view->fadingNow());
    EXPECT_EQ(image->color.a, 0.0f);

    // Progress moves from 1 to 2, past the last index of a two-entry list, which is what ends the
    // mission.
    view->Progressed();
    EXPECT_EQ(log.back(), "Current 2");
    EXPECT_TRUE(SuccessReported());
    EXPECT_FALSE(view->fadingNow()) << "the last objective reports success without fading";
    EXPECT_FALSE(image->gameObject()->activeSelf());
}

TEST_F(ObjectivesTest, LastKillReportsSuccessAndOnlyMissionZeroLogsProgress) {
    GameObject* target = Prop("target");
    Play(7, {{ObjectiveTypes::Kill, {With(target, true)}}});
    view->EnemyKilled();
    EXPECT_EQ(view->Progress, 1);
    EXPECT_TRUE(SuccessReported());
    EXPECT_EQ(log.back(), "Yahan se Success huwa");
    // The whole log is searched, not just its end. Mission 0 writes these lines in the test above;
    // mission 7 must write none.
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("Current "); }),
        0);
    view->EnemyKilled(); // after the last objective: nothing left to count
    EXPECT_EQ(view->Progress, 1);
}

TEST_F(ObjectivesTest, IntroShowsItsObjectsThenStartsTheObjectivesOnce) {
    GameObject* enemy = Prop("enemy");
    // Entry 0 is empty and entry 1 holds the Kill objective, matching the mission index set next.
    view->AllObjectives = {{}, {{{ObjectiveTypes::Kill, {With(enemy, false)}}}}};
    GlobalScripts::CurrLevelIndex = 1;
    GameObject* banner = Prop("banner");
    GameObject* camObject = world.CreateGameObject("Cam");
    GameObject* dummy = world.CreateGameObject("Dummy");
    dummy->transform()->set_eulerAngles({0, 90, 0});
    // The intro's object is hidden while its fields are filled in; showing it further down is what
    // sets the intro going.
    GameObject* introObject = Prop("Intro");
    auto* intro = introObject->AddComponent<LevelIntro>();
    intro->ToEnable = {banner};
    intro->Cam = camObject->AddComponent<Camera>();
    intro->CamDummie = dummy->transform();
    // Despite the name, true is the setting that turns the camera to the dummy's 90 degrees. The
    // next test leaves the default and the camera stays at 0.
    intro->DontRotate = true;
    intro->delay = 1.5f;
    StepFrames(1);
    EXPECT_FALSE(view->started()) << "inert until the intro ends";

    introObject->SetActive(true);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_NEAR(camObject->transform()->eulerAngles().y, 90.0f, 1e-3f);
    // 1.45 s and then 0.1 s more bracket the 1.5 s delay.
    Run(1.45);
    EXPECT_FALSE(view->started());
    EXPECT_FALSE(enemy->activeSelf());
    Run(0.1);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_TRUE(view->started());
    EXPECT_TRUE(enemy->activeSelf());
    EXPECT_EQ(view->Enemies, 1);
    // The intro removes its own component when it ends, so hiding and showing the object again has
    // nothing left to replay.
    EXPECT_EQ(introObject->GetComponent<LevelIntro>(), nullptr);
    introObject->SetActive(false);
    introObject->SetActive(true);
    Run(2.0);
    EXPECT_FALSE(banner->activeSelf()) << "the intro plays once";
}

TEST_F(ObjectivesTest, IntroKeepsTheCameraUnlessToldNotToRotate) {
    GameObject* camObject = world.CreateGameObject("Cam");
    GameObject* dummy = world.CreateGameObject("Dummy");
    dummy->transform()->set_eulerAngles({0, 90, 0});
    GameObject* introObject = Prop("Intro");
    auto* intro = introObject->AddComponent<LevelIntro>();
    intro->Cam = camObject->AddComponent<Camera>();
    intro->CamDummie = dummy->transform();
    StepFrames(1);
    introObject->SetActive(true);
    EXPECT_NEAR(camObject->transform()->eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(MissionScene, BriefingTypesTheMissionTextAndUnlocksTheStartButtonAtThreeAndAHalfSeconds) {
    SetGameplayObjects(Objects());
    GlobalScripts::CurrLevelIndex = 5;
    // Stopped beforehand so that the scale of 1 checked below must have been set while the scene
    // opened.
    Time::timeScale = 0.0f;
    Open(kGameplay);
    const auto* briefing = On<Statements>("MissionCanvas/Briefing");
    const std::string& expected = briefing->bottomstatements.at(5);
    const Text* text = On<Text>("MissionCanvas/Briefing/BriefingText");
    auto* start = On<Button>(kPlay);
    EXPECT_EQ(Logged("statment value is=5"), 1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    StepFrames(34); // 0.567 s
    EXPECT_EQ(text->text, "");
    StepFrames(1); // 0.583 s
    EXPECT_EQ(text->text, expected.substr(0, 1));
    EXPECT_EQ(Played("MissionCanvas/Briefing", "typing"), 1);
    // 34 + 1 + 174 makes 209 frames, or 3.483 s at 60 a second; two more reach 3.517 s and cross
    // the 3.5 s mark.
    StepFrames(174); // 3.483 s
    EXPECT_FALSE(start->interactable);
    StepFrames(2); // 3.517 s
    EXPECT_TRUE(start->interactable);
    // Allows 0.0834 s a letter plus a second to spare: a 100-letter text would get 9.34 s more.
    Run(expected.size() * 0.0834 + 1.0);
    EXPECT_EQ(text->text, expected);
    EXPECT_EQ(Played("MissionCanvas/Briefing", "typing"), static_cast<long>(expected.size()));
}

TEST_F(MissionScene, ShippedTableGivesEveryMissionAnObjectiveAndABriefing) {
    SetGameplayObjects(Objects());
    Open(kGameplay);
    const auto* view = On<StatmentView>("Objectives");
    const auto* briefing = On<Statements>("MissionCanvas/Briefing");
    // The sizes are asserted, not just expected, because the loop below indexes both tables
    // without a bounds check.
    ASSERT_EQ(view->AllObjectives.size(), 44u);
    ASSERT_EQ(briefing->bottomstatements.size(), 44u);
    for (int m = 0; m < 44; ++m) {
        EXPECT_FALSE(view->AllObjectives[static_cast<size_t>(m)].All.empty()) << "mission " << m;
        EXPECT_FALSE(briefing->bottomstatements[static_cast<size_t>(m)].empty()) << "mission " << m;
    }
}

} // namespace
} // namespace gw::test
