#pragma once
#include "engine/core/Component.h"

namespace gw {

// A planet of the space backdrops: turns about its own z at `speed` degrees per second.
class planetrotate : public Component {
  public:
    int speed = 0;

    void Update() override;
};

} // namespace gw
