#include "kits/controls/OnScreenControls.h"

#include "engine/core/Input.h"

namespace gw {
namespace {
constexpr std::string_view kUnnamed = "None";
}

float OnScreenControls::GetAxisRaw(std::string_view axis) {
    return Input::GetAxisRaw(axis);
}
void OnScreenControls::SetAxis(std::string_view axis, float value) {
    Input::SetAxis(axis, value);
}

std::string_view OnScreenControls::KeyName(int keyCode) {
    // The engine's key codes are a scoped int enum, so every int converts; the engine answers
    // "None" for the ones it does not name.
    return Input::KeyName(static_cast<KeyCode>(keyCode));
}

bool OnScreenControls::GetKey(int keyCode) {
    const std::string_view name = KeyName(keyCode);
    return name != kUnnamed && Input::GetKey(name);
}

bool OnScreenControls::GetKeyDown(int keyCode) {
    const std::string_view name = KeyName(keyCode);
    return name != kUnnamed && Input::GetKeyDown(name);
}

bool OnScreenControls::GetKeyUp(int keyCode) {
    const std::string_view name = KeyName(keyCode);
    return name != kUnnamed && Input::GetKeyUp(name);
}

bool OnScreenControls::SetKey(int keyCode, bool down) {
    const std::string_view name = KeyName(keyCode);
    if (name == kUnnamed) return false;
    Input::SetKey(name, down);
    return true;
}

} // namespace gw
