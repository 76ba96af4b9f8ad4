/*
 * Passes each call straight to the engine's Input and keeps no state of its own. SetButton goes
 * through SetKey, as TouchHoldButton does, so both write to the same set of names.
 */
#include "kits/controls/VirtualJoystick.h"

#include "engine/core/Input.h"

namespace gw {

float VirtualJoystick::GetAxis(std::string_view axis) {
    return Input::GetAxisRaw(axis);
}
bool VirtualJoystick::GetButton(std::string_view button) {
    return Input::GetButton(button);
}
bool VirtualJoystick::GetButtonDown(std::string_view button) {
    return Input::GetButtonDown(button);
}
bool VirtualJoystick::GetButtonUp(std::string_view button) {
    return Input::GetButtonUp(button);
}
void VirtualJoystick::SetButton(std::string_view button, bool down) {
    Input::SetKey(button, down);
}

} // namespace gw
