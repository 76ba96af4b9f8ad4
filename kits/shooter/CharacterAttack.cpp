/*
 * Attack may be called every frame, as CharacterAI does; it decides by itself whether a shot is
 * due. A shot damages the player directly, with no projectile or ray, and lights the flash that
 * Update later puts out.
 */
#include "kits/shooter/CharacterAttack.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "kits/shooter/FPSPlayer.h"

namespace gw {

GW_COMPONENT(CharacterAttack) {
    t.field("muzzleFlash", &CharacterAttack::muzzleFlash)
        .field("damage", &CharacterAttack::damage)
        .field("range", &CharacterAttack::range)
        .field("interval", &CharacterAttack::interval)
        .field("flashTime", &CharacterAttack::flashTime);
}

bool CharacterAttack::Attack(FPSPlayer& target) {
    if (Time::time < nextShot_) return false;
    // Being out of range does not use up the interval, so the gun fires as soon as the player
    // comes within reach.
    if (Vector3::Distance(transform()->position(), target.transform()->position()) > range) return false;
    nextShot_ = Time::time + interval;
    flashUntil_ = Time::time + flashTime;
    if (MeshRenderer* flash = muzzleFlash.get()) flash->set_enabled(true);
    target.ApplyDamage(damage);
    return true;
}

void CharacterAttack::Update() {
    MeshRenderer* flash = muzzleFlash.get();
    if (flash && flash->enabled() && Time::time >= flashUntil_) flash->set_enabled(false);
}

// Update stops with the component, so a flash lit at that moment would stay on.
void CharacterAttack::OnDisable() {
    if (MeshRenderer* flash = muzzleFlash.get()) flash->set_enabled(false);
}

} // namespace gw
