#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

class Collider;

// The drop zone at the drop-off bay: when the lowered forks reach it the load is set down, the
// delivery goal is shown and the forklift drives again.
class ForkLifterFinal : public Component {
  public:
    Ref<GameObject> sack;
    Ref<GameObject> sack1;
    Ref<GameObject> forklifter;
    Ref<GameObject> vkt_canvas;
    Ref<GameObject> Forklifter_controls;
    Ref<GameObject> finalpoint;
    Ref<GameObject> lowerhand;
    Ref<GameObject> downbutton1;
    Ref<GameObject> downbutton2;
    Ref<GameObject> upbutton1;
    Ref<GameObject> upbutton2;

    static inline Ref<ForkLifterFinal> instance;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // The lowering button lit, the raising one dimmed.
    void buttons();
};

} // namespace gw
