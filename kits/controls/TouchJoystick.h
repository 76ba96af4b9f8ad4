#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace gw {

// The on-screen stick: a drag from where the finger came down, `radius` pixels for a full
// deflection, written to two named axes (screen y grows upwards, so pushing up is positive).
class TouchJoystick : public Component {
  public:
    std::string horizontalAxis = "Joystick Move X";
    // A second axis that gets the same sideways value, for two readers that must turn together
    // (the excavator's two rigs both swing the cab); empty for none.
    std::string horizontalAxis2;
    std::string verticalAxis = "Joystick Move Y";
    float radius = 100.0f;

    void OnPointerDown(float x, float y);
    void OnDrag(float x, float y);
    void OnPointerUp();
    Vector2 deflection() const { return deflection_; }

    void OnDisable() override;

  private:
    void Write(Vector2 value);

    bool held_ = false;
    Vector2 origin_;
    Vector2 deflection_;
};

} // namespace gw
