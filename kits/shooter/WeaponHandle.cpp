/*
 * Passes shoot, zoom and reload requests on to the switcher's current weapon. The weapon is looked
 * up anew on each call, so a switch counts from the next request on, and without a switcher or a
 * current weapon the request does nothing.
 */
#include "kits/shooter/WeaponHandle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"
#include "kits/shooter/Weapon.h"
#include "kits/shooter/WeaponSwitcher.h"

namespace gw {

GW_COMPONENT(WeaponHandle) {
    t.field("weapons", &WeaponHandle::weapons)
        .op("Shoot", &WeaponHandle::Shoot)
        .op("Zoom", &WeaponHandle::Zoom)
        .op("ZoomAdjust", &WeaponHandle::ZoomAdjust)
        .op("Reload", &WeaponHandle::Reload);
}

void WeaponHandle::Awake() {
    // A switcher that is already set is kept.
    if (!weapons) weapons = gameObject()->GetComponentInChildren<WeaponSwitcher>(true);
}

void WeaponHandle::Update() {
    if (Input::GetButtonDown(kReloadButton)) Reload();
}

void WeaponHandle::Reload() {
    if (Weapon* w = weapons ? weapons->CurrentWeapon() : nullptr) w->StartReload();
}

void WeaponHandle::Shoot() {
    // The result of Fire is dropped, so callers do not learn of a refused shot.
    if (Weapon* w = weapons ? weapons->CurrentWeapon() : nullptr) w->Fire();
}

void WeaponHandle::Zoom() {
    if (Weapon* w = weapons ? weapons->CurrentWeapon() : nullptr) w->Zoom();
}

void WeaponHandle::ZoomAdjust(int step) {
    if (Weapon* w = weapons ? weapons->CurrentWeapon() : nullptr) w->ZoomAdjust(step);
}

} // namespace gw
