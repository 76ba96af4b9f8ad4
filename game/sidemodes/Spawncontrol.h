#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

class Collider;

// Keeps a spawner near the player: it moves the spawner onto the player at the start and every
// time the player walks out of this zone.
class Spawncontrol : public Component {
  public:
    Ref<GameObject> SpawnObj;
    Ref<GameObject> Player;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void BringSpawner();
};

} // namespace gw
