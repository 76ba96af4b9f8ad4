#pragma once
#include <string_view>

namespace gw {

// The named raw axes and key states that on-screen controls, the keyboard and gamepad (window
// build) and the script player (headless runs) write, and that rigs and vehicles read. Every
// value lives in the engine's Input, so whoever writes it, every reader sees the same thing.
class OnScreenControls {
  public:
    OnScreenControls() = delete;

    static constexpr std::string_view kMouseX = "Mouse X";
    static constexpr std::string_view kMouseY = "Mouse Y";
    static constexpr std::string_view kJoystickMoveX = "Joystick Move X";
    static constexpr std::string_view kJoystickMoveY = "Joystick Move Y";
    static constexpr std::string_view kHorizontal = "Horizontal";
    static constexpr std::string_view kVertical = "Vertical";
    // The driving axes carry their own names so they never collide with the rigs' axes above.
    static constexpr std::string_view kThrottle = "Throttle";   // -1..1
    static constexpr std::string_view kSteering = "Steering";   // -1..1, positive turns right
    static constexpr std::string_view kHandbrake = "Handbrake"; // 0..1

    static constexpr int kPageUp = 280;
    static constexpr int kPageDown = 281;

    static float GetAxisRaw(std::string_view axis);
    static void SetAxis(std::string_view axis, float value);

    // Keys by the engine's numeric key code (PageUp 280, PageDown 281). A code the engine does
    // not name reads as released and cannot be pressed.
    static bool GetKey(int keyCode);
    static bool GetKeyDown(int keyCode);
    static bool GetKeyUp(int keyCode);
    static bool SetKey(int keyCode, bool down);
    // The key's name as scripts and scene data write it, or "None".
    static std::string_view KeyName(int keyCode);
};

} // namespace gw
