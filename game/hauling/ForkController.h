#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace gw {

// The forklift's lift, worked by holding PageUp or PageDown (the lift buttons press them). The
// forks travel first; the carriage rides the mast only while the forks sit at the end of their
// stroke in the direction being driven: it climbs once they are at the top and comes down once
// they are at the bottom. Lifting the carriage high enough with a load ends the pick-up.
class ForkController : public Component {
  public:
    Ref<Transform> fork;
    Ref<Transform> mast;
    float speedTranslate = 0.5f;
    Vector3 maxY;
    Vector3 minY;
    Vector3 maxYmast;
    Vector3 minYmast;
    Ref<GameObject> forklifters_;
    bool mastMoveTrue = false;

    // The forks are bolted on off the carriage's centre; sideways they never move.
    static constexpr float kForkX = -0.366f;
    // The carriage height (local) at which a lifted load is clear to drive away.
    static constexpr float kCarriageClear = 0.35f;

    void Awake() override;
    void FixedUpdate() override;

  private:
    // Moves the forks a step toward `target`, keeping them at their fixed sideways offset.
    void MoveForks(Vector3 target, float step);
    // Moves the mast stage a step toward `target` when the forks have reached `forkEnd` (a height).
    void MoveMast(Vector3 target, float forkEnd, float step);
    void EndPickup();

    // The pick-up ended during the current hold of PageUp: the end repeats while that hold lasts.
    bool endedThisHold_ = false;
};

} // namespace gw
