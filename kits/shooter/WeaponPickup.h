#pragma once
#include "engine/core/Component.h"

namespace gw {

class Collider;

// A weapon lying on the ground: the player walking into it takes its ammunition into the weapon
// of the same index. Dropped weapons may be told to vanish after a while.
class WeaponPickup : public Component {
  public:
    int weaponIndex = 1;
    int ammoAmount = 30;

    void RemoveAfter(float seconds);

    void OnTriggerEnter(Collider& other) override;
};

} // namespace gw
