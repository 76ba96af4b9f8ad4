/*
 * Turns a finger's drag into a deflection of length 1 at most and writes it to the named Input
 * axes. A press fixes the origin, drags are measured from it, and a release or disabling writes
 * zero. Drags outside a press are ignored.
 */
#include "kits/controls/TouchJoystick.h"

#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(TouchJoystick) {
    t.field("horizontalAxis", &TouchJoystick::horizontalAxis)
        .field("horizontalAxis2", &TouchJoystick::horizontalAxis2)
        .field("verticalAxis", &TouchJoystick::verticalAxis)
        .field("radius", &TouchJoystick::radius)
        .op("OnPointerDown", &TouchJoystick::OnPointerDown)
        .op("OnDrag", &TouchJoystick::OnDrag)
        .op("OnPointerUp", &TouchJoystick::OnPointerUp);
}

void TouchJoystick::OnPointerDown(float x, float y) {
    held_ = true;
    origin_ = {x, y};
    Write(Vector2::zero());
}

void TouchJoystick::OnDrag(float x, float y) {
    // A zero radius would divide by zero and a negative one would reverse the stick.
    if (!held_ || radius <= 0.0f) return;
    // With radius 100, a finger 50 right and 20 up gives (0.5, 0.2).
    Vector2 offset = (Vector2{x, y} - origin_) / radius;
    // The stick's knob stops at the rim: a long drag is full deflection, not more.
    if (offset.sqrMagnitude() > 1.0f) offset = offset.normalized();
    Write(offset);
}

void TouchJoystick::OnPointerUp() {
    if (!held_) return;
    held_ = false;
    Write(Vector2::zero());
}

void TouchJoystick::OnDisable() {
    OnPointerUp();
}

void TouchJoystick::Write(Vector2 value) {
    deflection_ = value;
    Input::SetAxis(horizontalAxis, value.x);
    if (!horizontalAxis2.empty()) Input::SetAxis(horizontalAxis2, value.x);
    Input::SetAxis(verticalAxis, value.y);
}

} // namespace gw
