#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

class Collider;

// The drop-off bay's approach volume: snaps the forklift onto the bay, shows the close-up camera
// and the lift controls with the lowering hint. The forklift stays frozen until the load is set
// down. It acts once.
class Camswitchfinal : public Component {
  public:
    Ref<GameObject> cam;
    Ref<GameObject> vktcamera;
    Ref<GameObject> player;

    static inline Ref<Camswitchfinal> Instance;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void kinematicfalse();
};

} // namespace gw
