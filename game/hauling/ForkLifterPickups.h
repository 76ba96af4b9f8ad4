#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

class Collider;

// The pick-up zone at the load: when the forks reach it, the load rides on the forks, the
// forklift is held still and the lift controls replace the driving controls.
class ForkLifterPickups : public Component {
  public:
    Ref<GameObject> sack;
    Ref<GameObject> forklifter;
    Ref<GameObject> vkt_canvas;
    Ref<GameObject> Forklifter_controls;
    Ref<GameObject> finaldest;
    Ref<GameObject> upperhand;
    Ref<GameObject> down_Button1;
    Ref<GameObject> down_button2;

    static inline Ref<ForkLifterPickups> instance;

    // Set when the load goes on the forks; the lift clears it once the load is lifted clear (the
    // drop-off bay clears it too), so raising the forks at any other time ends no pick-up.
    bool liftPending = false;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace gw
