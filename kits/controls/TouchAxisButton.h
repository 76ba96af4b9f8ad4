#pragma once
#include <string>

#include "engine/core/Component.h"

namespace gw {

// An on-screen button that holds a named axis at `axisValue` while pressed (a pedal, a steering
// arrow, a swing button) and puts it back to 0 on release.
class TouchAxisButton : public Component {
  public:
    std::string axisName;
    float axisValue = 1.0f;

    void OnPointerDown();
    void OnPointerUp();
    bool pressed() const { return pressed_; }

    // A button hidden under a finger gets no release event; letting go here keeps the axis from
    // staying stuck at its pressed value.
    void OnDisable() override;

  private:
    bool pressed_ = false;
};

} // namespace gw
