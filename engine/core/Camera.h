#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

// A view into the world. Only its lens settings live here so that rigs and game rules can find,
// enable and aim cameras without knowing anything about the renderer that draws them.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Where the window last drew this camera's picture from, when it drew it from a view of its
    // own (an orbit round the machine, a seat in the cab): rays through the screen start there.
    // Never set in a headless run.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    std::optional<Pose> shownFrom;
};

} // namespace gw
