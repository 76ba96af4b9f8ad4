/*
 * Registers the slider's fields and keeps values set through set_value in range.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace gw {

struct SliderFields {
    static constexpr auto value = &Slider::value_;
};

GW_COMPONENT(Slider) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("interactable", &Slider::interactable)
        .field("value", SliderFields::value)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("set_value", &Slider::set_value);
}

void Slider::set_value(float v) {
    // Clamped before comparing: in a range of 0 to 1 with the value at 1, setting 3 changes
    // nothing and runs no event.
    const float clamped = std::clamp(v, minValue, maxValue);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke();
}

} // namespace gw
