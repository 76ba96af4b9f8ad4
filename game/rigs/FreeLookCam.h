#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/rigs/FreeLookRig.h"

namespace gw {

// The excavator's cab swing ("Mouse X") and boom ("Mouse Y"). Its target is the cab, Target2 the
// boom; it publishes the cab and boom sound flags.
class FreeLookCam : public FreeLookRig {
  public:
    bool BoomMaxAngle = false; // latch of the boom end-stop flag

    // Re-seeds the swing when the machine enters working mode: from `obj`'s world yaw when
    // `check`, else from the cab's own, so a machine driven and turned meanwhile does not jump.
    // `yvalue` is not used.
    void SetRotation(Ref<GameObject> obj, float yvalue, bool check);

    void HandleRotationMovement() override;

  private:
    void Tilt(float y);
};

} // namespace gw
