#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

class Collider;

// A goal volume the player's machine drives into. It counts one unit for the objective view and,
// in the missions that end in a pose, freezes the machine there. Armed once; it hides itself
// when reached, so a checkpoint counts again only when the scene shows it again.
class Checkpoint : public Component {
  public:
    // The level director's object, found when the checkpoint starts.
    Ref<GameObject> temp;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void setcheck();
    void success();

    bool armed() const { return CheckOneTime; }

  private:
    static bool Qualifies(const GameObject& entering);

    bool CheckOneTime = true;
};

} // namespace gw
