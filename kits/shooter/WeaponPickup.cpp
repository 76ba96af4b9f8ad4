/*
 * Adds ammunition to one of the player's weapons on trigger contact and then destroys the pickup.
 * It stays in the scene when the collider belongs to no player or when weaponIndex leads to no
 * weapon.
 */
#include "kits/shooter/WeaponPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "kits/shooter/FPSPlayer.h"
#include "kits/shooter/Weapon.h"
#include "kits/shooter/WeaponSwitcher.h"

namespace gw {

GW_COMPONENT(WeaponPickup) {
    t.field("weaponIndex", &WeaponPickup::weaponIndex)
        .field("ammoAmount", &WeaponPickup::ammoAmount)
        .op("RemoveAfter", &WeaponPickup::RemoveAfter);
}

void WeaponPickup::RemoveAfter(float seconds) {
    World::Current().Destroy(gameObject(), seconds);
}

void WeaponPickup::OnTriggerEnter(Collider& other) {
    FPSPlayer* player = other.gameObject()->GetComponentInParent<FPSPlayer>();
    if (!player) return;
    auto* switcher = player->gameObject()->GetComponentInChildren<WeaponSwitcher>(true);
    if (!switcher || weaponIndex < 0 || weaponIndex >= static_cast<int>(switcher->weapons.size())) return;
    Weapon* weapon = switcher->weapons[static_cast<size_t>(weaponIndex)].get();
    if (!weapon) return;
    // Only the reserve grows, with no upper limit; the magazine is left to a reload. The weapon
    // need not be the one in hand.
    weapon->reserveAmmo += ammoAmount;
    World::Current().Destroy(gameObject());
}

} // namespace gw
