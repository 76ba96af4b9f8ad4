/*
 * Draws the combat display afresh on each GUI call, with `Mode` choosing between the pause menu,
 * the wait for the failure dialog and normal play. `GameManager` supplies the kills and sets the
 * game-over mode, the player supplies the health, and the weapon switcher supplies the weapon and
 * its ammunition. Normal play also looks the player up again when the reference is empty, and
 * reactivates the player that the pause menu switched off.
 */
#include "game/sidemodes/GameUI.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/level/Manager_Vorel.h"
#include "game/level/Panels_Vorel.h"
#include "game/shell/Gui.h"
#include "game/shell/SideModeLink.h"
#include "game/shell/Sounds.h"
#include "game/sidemodes/GameManager.h"
#include "kits/shooter/FPSPlayer.h"
#include "kits/shooter/Weapon.h"
#include "kits/shooter/WeaponSwitcher.h"

namespace gw {

GW_COMPONENT(GameUI) {
    t.field("killedtext", &GameUI::killedtext)
        .field("healthtext", &GameUI::healthtext)
        .field("Reloadingtext", &GameUI::Reloadingtext)
        .field("ammotext", &GameUI::ammotext)
        .field("totalenemies", &GameUI::totalenemies)
        .field("weaponicon", &GameUI::weaponicon)
        .field("weaponiconpos", &GameUI::weaponiconpos)
        .field("skin", &GameUI::skin)
        .field("Logo", &GameUI::Logo)
        .field("Mode", &GameUI::Mode)
        .field("game", &GameUI::game)
        .field("play", &GameUI::play)
        .field("weapon", &GameUI::weapon)
        .field("weaponicons", &GameUI::weaponicons)
        .field("buttonsound", &GameUI::buttonsound)
        .op("death", &GameUI::death);
}

GW_STATIC_HOLDER(GameUI) {
    h.field("showGUI", &GameUI::showGUI);
}

namespace {
constexpr const char* kMainMenuScene = "Mainmenu";
constexpr int kKillFontSize = 30;
constexpr int kWeaponFontSize = 16;
constexpr int kReloadHidesAt = 97;

void SetTextShown(Text* text, bool shown) {
    if (text) text->set_enabled(shown);
}
} // namespace

void GameUI::Awake() {
    // Hands the shell a callback, so code there can show or hide this display without depending on
    // this class.
    SideModeLink::setWeaponHudGui = [](bool shown) { GameUI::showGUI = shown; };
}

void GameUI::Start() {
    World& world = World::Current();
    game = world.FindObjectOfType<GameManager>();
    FindPlayer();
    if (WeaponSwitcher* switcher = weapon.get()) Debug::Log(std::to_string(switcher->currentWeapon));
}

void GameUI::FindPlayer() {
    play = World::Current().FindObjectOfType<FPSPlayer>();
    // The weapon switcher is searched for under the player, so both references are refreshed
    // together and are empty together when there is no player.
    weapon = play ? play->gameObject()->GetComponentInChildren<WeaponSwitcher>(true) : nullptr;
}

void GameUI::OnGUI() {
    if (!showGUI) return;
    if (!skin.empty()) Gui::skin = skin;
    if (Mode == kPauseMenu) {
        PauseMenu();
    } else if (Mode == kGameOver) {
        // One call is enough: the dialog shows once, and further calls would only pile up.
        if (!deathDue) Invoke("death", kDeathDelay);
        deathDue = true;
    } else if (Mode == kPlaying) {
        Playing();
    }
}

// Runs on every GUI call while paused, so the player, the cursor and the time scale are held in
// their paused state until a button changes `Mode`.
void GameUI::PauseMenu() {
    if (FPSPlayer* player = play.get()) player->gameObject()->SetActive(false);
    Gui::cursorLocked = false;
    Time::timeScale = 0.0f;
    const float w = Gui::screenWidth;
    const float h = Gui::screenHeight;
    GuiStyle centred = Gui::label;
    centred.alignment = GuiStyle::Align::MiddleCenter;
    Gui::Label({0.0f, h / 2.0f + 10.0f, w, 30.0f}, "Pause", centred);
    Gui::DrawTexture({w / 2.0f - static_cast<float>(Logo.width) / 2.0f, h / 2.0f - 150.0f,
                      static_cast<float>(Logo.width), static_cast<float>(Logo.height)},
                     Logo);
    if (Gui::Button({w / 2.0f - 150.0f, h / 2.0f + 50.0f, 300.0f, 40.0f}, "Resume")) {
        Mode = kPlaying;
        Time::timeScale = 1.0f;
    }
    if (Gui::Button({w / 2.0f - 150.0f, h / 2.0f + 100.0f, 300.0f, 40.0f}, "Main menu")) {
        // The time scale is global and would stay at zero in the next scene, so it is restored
        // before loading.
        Time::timeScale = 1.0f;
        Mode = kPlaying;
        SceneManager::LoadScene(kMainMenuScene);
    }
}

void GameUI::Playing() {
    if (Input::GetKeyDown(KeyCode::P))
        if (Manager_Vorel* manager = Manager_Vorel::instance.get()) manager->OnTapPause();
    FPSPlayer* player = play.get();
    if (!player) {
        // Nothing more is drawn on this call; the display picks up from the next one if a player
        // was found.
        FindPlayer();
        return;
    }
    player->gameObject()->SetActive(true);
    Gui::label.fontSize = kKillFontSize;
    GameManager* keeper = game.get();
    // Kills beyond the expected total leave the text as it was: with 10 expected, the tenth kill
    // writes "10/10" and an eleventh changes nothing.
    if (keeper && killedtext && totalenemies >= keeper->Killed)
        killedtext->text = std::to_string(keeper->Killed) + "/" + std::to_string(totalenemies);
    if (Text* health = healthtext.get()) health->text = FormatFloat(player->hitPoints);
    Gui::label.fontSize = kWeaponFontSize;
    UpdateWeaponIcons();
    UpdateAmmunition();
}

// `i` is the weapon index being waited for, not the one shown. It starts at 1: when weapon 1 comes
// into hand, icon 0 is hidden, icon 1 is shown and `i` moves to 2. After weapon 3 it wraps to 0,
// whose predecessor is again icon 3.
void GameUI::UpdateWeaponIcons() {
    WeaponSwitcher* switcher = weapon.get();
    // Once a match has moved `i` on, this test fails until the next awaited weapon is in hand, so
    // the sound plays once per change and not on every call.
    if (!switcher || switcher->currentWeapon != i) return;
    const int previous = i > 0 ? i - 1 : kWeapons - 1;
    if (previous < static_cast<int>(weaponicons.size()))
        if (GameObject* icon = weaponicons[static_cast<size_t>(previous)].get()) icon->SetActive(false);
    SetTextShown(Reloadingtext.get(), false);
    if (i < static_cast<int>(weaponicons.size()))
        if (GameObject* icon = weaponicons[static_cast<size_t>(i)].get()) icon->SetActive(true);
    PlayOneShotOn(gameObject(), buttonsound);
    i = i >= kWeapons - 1 ? 0 : i + 1;
}

// Shows either the reload progress or the ammunition count. Weapons with infinite ammunition show
// neither, and with no weapon in hand the texts are left as they were.
void GameUI::UpdateAmmunition() {
    WeaponSwitcher* switcher = weapon.get();
    const Weapon* inHand = switcher ? switcher->CurrentWeapon() : nullptr;
    if (!inHand) return;
    Text* reloading = Reloadingtext.get();
    if (inHand->ammo <= 0 && inHand->reloadProgress > 0.0f) {
        if (inHand->infiniteAmmo) {
            SetTextShown(reloading, false);
            return;
        }
        // `reloadProgress` is the share still to go, so 0.75 reads as 25%. Rounding down keeps
        // 100% from appearing while any share remains.
        const int percent = static_cast<int>(std::floor((1.0f - inHand->reloadProgress) * 100.0f));
        SetTextShown(reloading, true);
        if (reloading) reloading->text = "Reloading " + std::to_string(percent) + "%";
        // The label goes away slightly before the reload ends, from 97% on, so its last visible
        // figure is at most 96%.
        if (percent >= kReloadHidesAt) SetTextShown(reloading, false);
        return;
    }
    if (inHand->infiniteAmmo) {
        SetTextShown(ammotext.get(), false);
        return;
    }
    SetTextShown(ammotext.get(), true);
    if (Text* ammo = ammotext.get()) ammo->text = std::to_string(inHand->ammo);
    // Takes down a reload label that may still be showing from an earlier call.
    SetTextShown(reloading, false);
}

void GameUI::death() {
    if (Panels_Vorel* panels = Panels_Vorel::instance.get()) panels->Dia_Failed();
}

} // namespace gw
