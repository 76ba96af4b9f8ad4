/*
 * Hooks into the kit's gun: when a hit finds the kill flag down, the shot goes to the action
 * camera that the gun holds.
 */
#include "game/rigs/KillCameraShot.h"

#include "engine/core/GameObject.h"
#include "game/rigs/ActionCamraControl.h"
#include "game/sidemodes/CharacterDamage.h"
#include "kits/shooter/Weapon.h"

namespace gw {

namespace {
// The comma expression installs the hook during static initialization and yields true for the
// constant.
[[maybe_unused]] const bool kGunExtended = (Weapon::afterHit = &KillCameraShot::AfterHit, true);
} // namespace

bool KillCameraShot::IsHeadShot(const RaycastHit& hit) {
    if (!hit.collider) return false;
    const std::string& name = hit.collider->gameObject()->name;
    return name == "Head" || name == "STAG_ Head";
}

void KillCameraShot::AfterHit(Weapon& weapon, const RaycastHit& hit, Vector3 origin, Vector3 direction) {
    if (CharacterDamage::alive) return;
    GameObject* holder = weapon.actionCamera.get();
    if (auto* camera = holder ? holder->GetComponent<ActionCamraControl>() : nullptr)
        camera->setbullet(nullptr, origin, hit, direction, IsHeadShot(hit));
    // Raised even when the gun holds no camera, so each lowering is consumed by one hit.
    CharacterDamage::alive = true;
}

} // namespace gw
