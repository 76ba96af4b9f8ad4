#pragma once
#include <functional>

namespace gw {

// The two switches of the combat side modes that mission panels and objectives touch: the weapon
// HUD's on-screen GUI and the check flag of the bullet-hit effect. The side modes plug them in
// when they are built in; unplugged, the calls do nothing.
struct SideModeLink {
    static inline std::function<void(bool shown)> setWeaponHudGui;
    static inline std::function<void()> rearmBulletHitCheck;

    static void WeaponHudGui(bool shown) {
        if (setWeaponHudGui) setWeaponHudGui(shown);
    }
    static void RearmBulletHitCheck() {
        if (rearmBulletHitCheck) rearmBulletHitCheck();
    }
};

} // namespace gw
