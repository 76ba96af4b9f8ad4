#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gw {

// The orbiting camera that circles a machine (menus, mission intros). Whatever it targets is the
// kit's active player vehicle, enabled or not, so the director points it at the mission's machine.
class ShowcaseCamera : public Component {
  public:
    Ref<Transform> target;
    float distance = 8.0f;
    float height = 1.0f;      // of the point looked at, above the target's origin
    float pitch = 15.0f;      // degrees down onto the target
    float orbitSpeed = 10.0f; // degrees per second
    float orbitAngle = 0.0f;  // current yaw around the target, degrees

    void LateUpdate() override;
};

} // namespace gw
