#pragma once
#include "engine/core/Component.h"

namespace gw {

// Turns its object about its own y at 50 degrees per second.
class ObjectRotaion1 : public Component {
  public:
    static constexpr float kDegreesPerSecond = 50.0f;

    void Update() override;
};

} // namespace gw
