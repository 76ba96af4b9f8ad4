#pragma once
#include <string_view>

#include "kits/controls/OnScreenControls.h"

namespace gw {

// The virtual-joystick kit's view of input: its two stick axes and its buttons by name ("Jump",
// "Fire1", ...). The on-screen stick and buttons write them; in headless runs the script does.
class VirtualJoystick {
  public:
    VirtualJoystick() = delete;

    static constexpr std::string_view kMoveX = OnScreenControls::kJoystickMoveX;
    static constexpr std::string_view kMoveY = OnScreenControls::kJoystickMoveY;

    static float GetAxis(std::string_view axis);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    static void SetButton(std::string_view button, bool down);
};

} // namespace gw
