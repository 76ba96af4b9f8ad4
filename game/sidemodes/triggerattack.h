#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

class Collider;

// A fire zone: while the player is inside it, `fireset` (the fire) burns.
class triggerattack : public Component {
  public:
    Ref<GameObject> fireset;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace gw
