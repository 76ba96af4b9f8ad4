#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gw {

class WeaponSwitcher;

// The mobile kit's hold on the weapon in hand: shoot it, toggle its zoom, step the zoom, reload it.
// A press of the "Reload" button reloads the weapon in hand.
class WeaponHandle : public Component {
  public:
    Ref<WeaponSwitcher> weapons;

    static constexpr const char* kReloadButton = "Reload";

    void Awake() override;
    void Update() override;

    void Shoot();
    void Zoom();
    void ZoomAdjust(int step);
    void Reload();
};

} // namespace gw
