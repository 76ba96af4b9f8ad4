/*
 * Keeps the active weapon object in step with currentWeapon. Start and the next and previous steps
 * go through SelectWeapon, which wraps the index and then shows one weapon and hides the rest.
 */
#include "kits/shooter/WeaponSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "kits/shooter/BulletTime.h"
#include "kits/shooter/Weapon.h"

namespace gw {

GW_COMPONENT(WeaponSwitcher) {
    t.field("weapons", &WeaponSwitcher::weapons)
        .field("currentWeapon", &WeaponSwitcher::currentWeapon)
        .field("bulletTime", &WeaponSwitcher::bulletTime)
        .op("SelectWeapon", &WeaponSwitcher::SelectWeapon)
        .op("NextWeapon", &WeaponSwitcher::NextWeapon)
        .op("PreviousWeapon", &WeaponSwitcher::PreviousWeapon)
        .op("StartBulletTime", &WeaponSwitcher::StartBulletTime);
}

void WeaponSwitcher::Start() {
    if (!bulletTime) bulletTime = gameObject()->GetComponentInParent<BulletTime>();
    SelectWeapon(currentWeapon);
}

void WeaponSwitcher::SelectWeapon(int index) {
    const int count = static_cast<int>(weapons.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the second step: with 3
    // weapons, -1 becomes 2, and 3 becomes 0.
    currentWeapon = ((index % count) + count) % count;
    // An empty slot can be selected too; then no weapon is shown and CurrentWeapon returns null.
    for (int i = 0; i < count; ++i)
        if (Weapon* w = weapons[static_cast<size_t>(i)].get()) w->gameObject()->SetActive(i == currentWeapon);
}

Weapon* WeaponSwitcher::CurrentWeapon() const {
    // The field is public and the list may be empty, so the index is checked again here.
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<size_t>(currentWeapon)].get();
}

void WeaponSwitcher::StartBulletTime(float seconds) {
    if (BulletTime* slow = bulletTime.get()) slow->StartBulletTime(seconds);
}

} // namespace gw
