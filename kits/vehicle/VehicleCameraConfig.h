#pragma once
#include "engine/core/Component.h"

namespace gw {

// How far behind and how high above this vehicle the chase camera sits: a dump truck needs more
// room than a forklift.
class VehicleCameraConfig : public Component {
  public:
    float distance = 6.0f;
    float height = 2.0f;
};

} // namespace gw
