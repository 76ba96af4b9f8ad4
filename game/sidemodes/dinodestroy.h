#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

class Collider;

// Takes a creature out of play once the player has left it far behind: every five seconds (the
// first check ten seconds in) a creature more than `Range` away is removed, back to the pool or,
// when it was made directly, for good.
class dinodestroy : public Component {
  public:
    bool check = true;
    Ref<GameObject> Player;
    float Range = 190.0f;
    float Range1 = 30.0f;
    float Distance = 0.0f;
    bool Instantiated = false;

    static constexpr float kFirstCheck = 10.0f;
    static constexpr float kCheckEvery = 5.0f;
    static constexpr float kRemoveDelay = 3.0f;

    void Start() override;
    void Update() override;
    void OnTriggerExit(Collider& other) override;

    void repeatfunction();
    bool repeatfunctionnew();
    float checkDistance() { return Distance; }
};

} // namespace gw
