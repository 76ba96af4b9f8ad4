#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/MeshRenderer.h"

namespace gw {

class FPSPlayer;

// A character's gun: every `interval` seconds it may fire at a target within `range`, hurting it
// by `damage` and showing the muzzle flash for `flashTime`.
class CharacterAttack : public Component {
  public:
    Ref<MeshRenderer> muzzleFlash;
    float damage = 4.0f;
    float range = 30.0f;
    float interval = 1.5f;
    float flashTime = 0.05f;

    // Fires at the player when it is in range and the gun is ready; true when it fired.
    bool Attack(FPSPlayer& target);

    void Update() override;
    void OnDisable() override;

  private:
    float nextShot_ = 0.0f;
    float flashUntil_ = -1.0f;
};

} // namespace gw
