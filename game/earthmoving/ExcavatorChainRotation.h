#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// Makes a crawler track look as if it runs: its texture scrolls with the player vehicle's speed
// and driving direction, in steps of 0.05. The offset follows from the game clock (not summed
// up), so a change of speed jumps the texture to where the new speed puts it; standing still
// keeps the last offset.
class ExcavatorChainRotation : public Component {
  public:
    Ref<GameObject> Excavator;
    Ref<GameObject> forward;
    Ref<GameObject> backward;
    int speed = 0;
    int direction = 1;
    bool controable = false;

    void Start() override;
    void FixedUpdate() override;

  private:
    float mult = 10.0f;
    float temp = 0.0f;
    float roundtemp = 0.0f;
};

} // namespace gw
