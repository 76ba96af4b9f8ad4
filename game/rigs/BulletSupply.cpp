/*
 * Sums the rounds in a player's guns and puts the total in the static count that
 * FPSInputControllerMobile reads and lowers.
 */
#include "game/rigs/BulletSupply.h"

#include "engine/core/TypeRegistry.h"
#include "game/rigs/FPSInputControllerMobile.h"
#include "kits/shooter/Weapon.h"
#include "kits/shooter/WeaponSwitcher.h"

namespace gw {

GW_COMPONENT(BulletSupply) {
    t.field("weapons", &BulletSupply::weapons);
}

int BulletSupply::RoundsCarried(const WeaponSwitcher& switcher) {
    int rounds = 0;
    // A gun with 30 loaded and 90 in reserve adds 120; an empty slot adds nothing.
    for (const Ref<Weapon>& w : switcher.weapons)
        if (w && !w->isMelee && !w->infiniteAmmo) rounds += w->ammo + w->reserveAmmo;
    return rounds;
}

void BulletSupply::Awake() {
    if (const WeaponSwitcher* switcher = weapons.get())
        FPSInputControllerMobile::bulletCount = RoundsCarried(*switcher);
}

} // namespace gw
