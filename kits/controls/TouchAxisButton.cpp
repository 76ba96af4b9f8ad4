/*
 * Writes a fixed value to one named Input axis on press and 0 on release. Disabling takes the same
 * release path, and the pressed flag lets only the first release after a press write.
 */
#include "kits/controls/TouchAxisButton.h"

#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(TouchAxisButton) {
    t.field("axisName", &TouchAxisButton::axisName)
        .field("axisValue", &TouchAxisButton::axisValue)
        .op("OnPointerDown", &TouchAxisButton::OnPointerDown)
        .op("OnPointerUp", &TouchAxisButton::OnPointerUp);
}

void TouchAxisButton::OnPointerDown() {
    pressed_ = true;
    Input::SetAxis(axisName, axisValue);
}

void TouchAxisButton::OnPointerUp() {
    // Without a press of its own, writing 0 would wipe a value another control holds on this axis.
    if (!pressed_) return;
    pressed_ = false;
    Input::SetAxis(axisName, 0.0f);
}

void TouchAxisButton::OnDisable() {
    OnPointerUp();
}

} // namespace gw
