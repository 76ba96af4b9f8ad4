#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace gw {

class FPSPlayer;

// The mobile kit's first-person motor: the touch controls set where to look, where to walk and
// whether to jump, and the motor hands that to the player it drives.
class FPSMotor : public Component {
  public:
    Ref<FPSPlayer> player;

    void Awake() override;

    void SetLookDirection(Vector2 look);
    Vector2 lookDirection() const { return look_; }
    // (sideways, 0, forward), each -1..1.
    void Move(Vector3 direction);
    Vector3 moveDirection() const { return move_; }
    void SetJumpInput(bool jump);
    bool jumpInput() const { return jump_; }

  private:
    Vector2 look_;
    Vector3 move_;
    bool jump_ = false;
};

} // namespace gw
