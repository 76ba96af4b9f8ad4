#pragma once
#include "engine/core/Component.h"

namespace gw {

// A spinning picture: turns about its own z at `speed` degrees per second.
class imagerotate : public Component {
  public:
    int speed = 0;

    void Update() override;
};

} // namespace gw
