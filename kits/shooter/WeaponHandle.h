#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gw {

class WeaponSwitcher;

// The mobile kit's hold on the weapon in hand: shoot it, toggle its zoom, step the zoom.
class WeaponHandle : public Component {
  public:
    Ref<WeaponSwitcher> weapons;

    void Awake() override;

    void Shoot();
    void Zoom();
    void ZoomAdjust(int step);
};

} // namespace gw
