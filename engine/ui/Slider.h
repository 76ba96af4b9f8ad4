#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"

namespace gw {

// A bar between minValue and maxValue; values set outside the range are clamped into it. Moving
// it to a new value runs `onValueChanged`.
class Slider : public Component {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Event onValueChanged;

    float value() const { return value_; }
    void set_value(float v);

  private:
    friend struct SliderFields;
    float value_ = 0.0f;
};

} // namespace gw
