#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/shell/GuiTexture.h"

namespace gw {

class FPSPlayer;
class GameManager;
class WeaponSwitcher;

// The combat heads-up display: kills, health, the weapon in hand and its ammunition while
// playing; the failure dialog two seconds after the player dies; the pause menu while `Mode` is 2.
class GameUI : public Component {
  public:
    static constexpr int kPlaying = 0;
    static constexpr int kGameOver = 1;
    static constexpr int kPauseMenu = 2;
    static constexpr int kWeapons = 4;
    static constexpr float kDeathDelay = 2.0f;

    Ref<Text> killedtext;
    Ref<Text> healthtext;
    Ref<Text> Reloadingtext;
    Ref<Text> ammotext;
    int totalenemies = 0;
    GuiTexture weaponicon;
    Ref<GameObject> weaponiconpos;
    std::string skin;
    GuiTexture Logo;
    int Mode = kPlaying;
    Ref<GameManager> game;
    Ref<FPSPlayer> play;
    Ref<WeaponSwitcher> weapon;
    std::vector<Ref<GameObject>> weaponicons;
    AudioClip buttonsound;

    // The on-screen GUI of the weapon display; the mission panels switch it off while a panel is up.
    static inline bool showGUI = true;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    void death();

  private:
    void PauseMenu();
    void Playing();
    void FindPlayer();
    void UpdateWeaponIcons();
    void UpdateAmmunition();

    int i = 1;
    bool deathDue = false;
};

} // namespace gw
