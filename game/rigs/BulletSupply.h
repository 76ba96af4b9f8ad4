#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gw {

class WeaponSwitcher;

// The combat player's bullets: when the scene wakes, the shared bullet count the fire button
// checks is filled with every round the player's guns carry, loaded and in reserve, so the first
// press fires and the count then falls with each shot.
class BulletSupply : public Component {
  public:
    Ref<WeaponSwitcher> weapons;

    void Awake() override;

    // Rounds the switcher's guns carry (knives and other weapons with no ammunition count none).
    static int RoundsCarried(const WeaponSwitcher& switcher);
};

} // namespace gw
