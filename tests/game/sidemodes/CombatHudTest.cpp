/*
 * These tests cover the combat display and the scene parts around it: weapon icons, ammunition and
 * reload texts, kill and health counts, the pause menu, the failure dialog and the level manager.
 * The set-up builds a player with four weapons, a score keeper, a display wired to plain labels
 * and icons, and a hidden failure panel. Each test changes the state of the game, steps some
 * frames and reads the result from the labels, the recorded sounds or the list of drawn GUI
 * commands. Most changes are picked up by polling, so a frame has to pass before they can be
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/level/Panels_Vorel.h"
#include "game/sidemodes/GameManager.h"
#include "game/sidemodes/GameUI.h"
#include "game/sidemodes/LevlMangerS_Vorel.h"
#include "tests/game/sidemodes/CombatFixture.h"

namespace gw::test {
namespace {

class CombatHudTest : public CombatFixture {
  protected:
    void SetUp() override {
        player = MakePlayer();
        // MakePlayer supplies weapons 0 and 1. These two become 2 and 3, so that the test of the
        // icons can go through four of them.
        for (const char* name : {"Pistol", "Sniper"}) {
            auto* extra = world.CreateGameObject(name, player.weapons->transform())->AddComponent<Weapon>();
            player.weapons->weapons.push_back(extra);
        }
        keeper = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
        GameObject* canvas = world.CreateGameObject("HUD");
        canvas->AddComponent<AudioSource>();
        hud = canvas->AddComponent<GameUI>();
        hud->killedtext = Label("Killed");
        hud->healthtext = Label("Health");
        hud->Reloadingtext = Label("Reloading");
        hud->ammotext = Label("Ammo");
        hud->totalenemies = 3;
        hud->buttonsound = AudioClip("click");
        hud->Logo = GuiTexture{"logo", 200, 80};
        for (int k = 0; k < GameUI::kWeapons; ++k) {
            GameObject* icon = world.CreateGameObject("Icon" + std::to_string(k));
            icon->SetActive(false);
            hud->weaponicons.push_back(icon);
        }
        failed = world.CreateGameObject("FailedPanel");
        failed->SetActive(false);
        auto* panels = world.CreateGameObject("Panels")->AddComponent<Panels_Vorel>();
        panels->failedPanel = failed;
    }

    Ref<Text> Label(const std::string& name) { return world.CreateGameObject(name)->AddComponent<Text>(); }
    bool IconShown(int k) const { return hud->weaponicons[static_cast<size_t>(k)]->activeSelf(); }
    long Clicks() const { return AudioRecorder::Count(AudioEvent::Kind::OneShot, "HUD", "click"); }

    Player player{};
    GameManager* keeper = nullptr;
    GameUI* hud = nullptr;
    GameObject* failed = nullptr;
};

TEST_F(CombatHudTest, TheWeaponIconsFollowTheWeaponsInTheOrderOneTwoThreeZero) {
    // Weapon 0 is the last in the display's cycle, so starting with it shows no icon and makes no
    // click until weapon 1 has been in hand.
    player.weapons->currentWeapon = 0;
    Step(3);
    EXPECT_FALSE(IconShown(0)) << "waiting for weapon 1";
    EXPECT_EQ(Clicks(), 0);
    for (int weapon : {1, 2, 3, 0}) {
        player.weapons->SelectWeapon(weapon);
        Step(2);
        EXPECT_TRUE(IconShown(weapon));
        // The icon before weapon 0 is number 3, since the cycle wraps round.
        EXPECT_FALSE(IconShown(weapon == 0 ? 3 : weapon - 1));
    }
    EXPECT_EQ(Clicks(), 4) << "one click for each change, not each frame";
}

TEST_F(CombatHudTest, TheAmmunitionTextsFollowTheWeaponInHand) {
    struct Case {
        int ammo;
        float reload;
        bool infinite;
        bool ammoShown;
        bool reloadShown;
        std::string reloadText;
    };
    // The text gives 100 * (1 - reload) as a percentage, so 0.04 reads 96% and is shown, while
    // 0.02 still writes 98% but is already hidden. With infinite ammunition the reload text is
    // hidden in both rows; the count goes off with 5 rounds and no reload, but stays on with 0
    // rounds at 0.5.
    for (const Case& c :
         {Case{12, 0.0f, false, true, false, ""}, Case{0, 0.5f, false, true, true, "Reloading 50%"},
          Case{0, 0.04f, false, true, true, "Reloading 96%"},
          Case{0, 0.02f, false, true, false, "Reloading 98%"}, Case{0, 0.5f, true, true, false, ""},
          Case{5, 0.0f, true, false, false, ""}}) {
        SCOPED_TRACE(std::to_string(c.ammo) + " / " + std::to_string(c.reload));
        // The rows share one display. Without this reset, a count hidden or a text written by an
        // earlier row could decide the result of a later one.
        hud->ammotext->set_enabled(true);
        hud->Reloadingtext->text.clear();
        player.rifle->ammo = c.ammo;
        player.rifle->reloadProgress = c.reload;
        player.rifle->infiniteAmmo = c.infinite;
        Step();
        EXPECT_EQ(hud->ammotext->enabled(), c.ammoShown);
        EXPECT_EQ(hud->Reloadingtext->enabled(), c.reloadShown);
        if (!c.reloadText.empty()) {
            EXPECT_EQ(hud->Reloadingtext->text, c.reloadText);
        }
        if (c.ammoShown && c.reload == 0.0f) {
            EXPECT_EQ(hud->ammotext->text, std::to_string(c.ammo));
        }
    }
}

TEST_F(CombatHudTest, KillsAndHealthAreShownWhilePlaying) {
    Step();
    // One call adds 100 points and also counts as one kill, which gives the 1 in 1/3; the 3 is the
    // total set on the display in SetUp.
    keeper->AddScore(100);
    player.root->GetComponent<FPSPlayer>()->ApplyDamage(4.0f);
    Step();
    EXPECT_EQ(hud->killedtext->text, "1/3");
    EXPECT_EQ(hud->healthtext->text, "96");
    EXPECT_EQ(keeper->Score, 100);
}

TEST_F(CombatHudTest, ThePlayersDeathShowsTheFailureDialogOnceTwoSecondsLater) {
    // The fixture does not connect the player's death to the keeper, so the test does it here,
    // before the fatal damage.
    player.root->GetComponent<FPSPlayer>()->onDie.AddListener([this] { keeper->GameOver(); });
    Step();
    player.root->GetComponent<FPSPlayer>()->ApplyDamage(500.0f);
    // The mode changes within the damage call itself, before another frame has run. The panel
    // follows between 1.9 s and 2.1 s later.
    EXPECT_EQ(hud->Mode, GameUI::kGameOver);
    Run(1.9);
    EXPECT_FALSE(failed->activeSelf());
    Run(0.2);
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("onfail"), 1);
    // Game time is set running at normal speed again, so that a dialog raised a second time would
    // have three seconds in which to push the count past 1.
    Time::timeScale = 1.0f;
    Run(3.0);
    EXPECT_EQ(PlayerPrefs::GetInt("onfail"), 1);
}

TEST_F(CombatHudTest, ThePauseMenuHoldsTheGameUntilResume) {
    Step();
    hud->Mode = GameUI::kPauseMenu;
    Step();
    EXPECT_FALSE(player.root->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    std::vector<std::string> drawn;
    for (const Gui::Command& c : Gui::Drawn())
        drawn.push_back(c.text);
    // The order matters as well as the content, because the logo is fetched by its index just
    // below.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Pause", "logo", "Resume", "Main menu"}));
    const GuiRect logo = Gui::Drawn()[1].rect;
    // The logo is 200 wide, so starting 100 left of the middle centres it. Its top edge lies 150
    // above the middle of the screen.
    EXPECT_FLOAT_EQ(logo.x, Gui::screenWidth / 2 - 100);
    EXPECT_FLOAT_EQ(logo.y, Gui::screenHeight / 2 - 150);
    Gui::Press("Resume");
    Step(2);
    EXPECT_EQ(hud->Mode, GameUI::kPlaying);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(player.root->activeSelf());
}

TEST_F(CombatHudTest, TheMissionPanelsSwitchTheDisplaysGuiOff) {
    Step();
    // The pause menu draws something each frame it is allowed to, so an empty list means that the
    // GUI was switched off and not that there was nothing to draw.
    hud->Mode = GameUI::kPauseMenu;
    SideModeLink::WeaponHudGui(false);
    Step();
    EXPECT_TRUE(Gui::Drawn().empty());
    SideModeLink::WeaponHudGui(true);
    Step();
    EXPECT_FALSE(Gui::Drawn().empty());
}

TEST_F(CombatHudTest, TheLevelManagerShowsTheMissionsLevelAndTheKillTarget) {
    std::vector<Ref<GameObject>> levels;
    for (int k = 0; k < 3; ++k) {
        GameObject* level = world.CreateGameObject("Level" + std::to_string(k));
        level->SetActive(false);
        levels.push_back(level);
    }
    GlobalScripts::CurrLevelIndex = 2;
    GameObject* enemy = world.CreateGameObject("Enemy");
    StatmentView* view = KillObjective({enemy, enemy, enemy});
    // The count is set by hand because this test does not run the objective's own initialisation.
    view->Enemies = 3;
    auto* manager = world.CreateGameObject("LevelManager")->AddComponent<LevlMangerS_Vorel>();
    manager->ActiveLevels = levels;
    manager->texttarget = Label("Target");
    // A scale other than 1 is set first, so that the check for 1 below proves that the level
    // manager restored it.
    Time::timeScale = 0.5f;
    Step();
    EXPECT_TRUE(levels[2]->activeSelf());
    EXPECT_FALSE(levels[0]->activeSelf());
    EXPECT_EQ(Logged("Level is 2"), 1);
    EXPECT_EQ(manager->totalenemies, 3);
    // The level manager puts spaces round the slash, whereas the display's own kill text has none.
    EXPECT_EQ(manager->texttarget->text, "0 / 3");
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(LevlMangerS_Vorel::Inatance.get(), manager);
}

} // namespace
} // namespace gw::test
