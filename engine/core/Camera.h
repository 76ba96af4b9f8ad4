#pragma once
#include "engine/core/Component.h"

namespace gw {

// A view into the world. Only its lens settings live here so that rigs and game rules can find,
// enable and aim cameras without knowing anything about the renderer that draws them.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

} // namespace gw
