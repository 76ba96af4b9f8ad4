#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

class Collider;

// The pick-up bay's approach volume: snaps the forklift onto the bay, holds it for half a second
// and shows the close-up camera. It acts once.
class Camswitch : public Component {
  public:
    Ref<GameObject> cam;
    Ref<GameObject> vktcamera;
    Ref<GameObject> player;

    static inline Ref<Camswitch> Instance;

    static constexpr float kHold = 0.5f;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void kinematicfalse();
};

} // namespace gw
