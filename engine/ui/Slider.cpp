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
        .field("value", SliderFields::value);
}

void Slider::set_value(float v) { value_ = std::clamp(v, minValue, maxValue); }

} // namespace gw
