#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gw {

class BulletTime;
class Weapon;

// The player's weapons: one of them is in hand (its object shown, the others hidden), chosen by
// index and stepped round in order.
class WeaponSwitcher : public Component {
  public:
    std::vector<Ref<Weapon>> weapons;
    int currentWeapon = 0;
    Ref<BulletTime> bulletTime;

    void Start() override;

    void SelectWeapon(int index);
    void NextWeapon() { SelectWeapon(currentWeapon + 1); }
    void PreviousWeapon() { SelectWeapon(currentWeapon - 1); }
    Weapon* CurrentWeapon() const;
    // Slows the game for `seconds` of real time (the player's bullet time).
    void StartBulletTime(float seconds);
};

} // namespace gw
