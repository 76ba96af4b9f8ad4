/*
 * Holds a named Input key down between a pointer press and its release, with disabling treated as
 * a release.
 */
#include "kits/controls/TouchHoldButton.h"

#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(TouchHoldButton) {
    t.field("buttonName", &TouchHoldButton::buttonName)
        .op("OnPointerDown", &TouchHoldButton::OnPointerDown)
        .op("OnPointerUp", &TouchHoldButton::OnPointerUp);
}

void TouchHoldButton::OnPointerDown() {
    pressed_ = true;
    Input::SetKey(buttonName, true);
}

void TouchHoldButton::OnPointerUp() {
    // A button disabled while idle must not let go of a key that something else is holding.
    if (!pressed_) return;
    pressed_ = false;
    Input::SetKey(buttonName, false);
}

void TouchHoldButton::OnDisable() {
    OnPointerUp();
}

} // namespace gw
