#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/ControlMode.h"

namespace gw {

// The one table of the window's controls: what the keyboard and a gamepad do everywhere and in
// each way of playing. The input mapper plays it, the controls overlay (F1) shows it and the
// README lists it (Markdown() writes that list; a test keeps the two the same).
class ControlsTable {
  public:
    enum Mode {
        Everywhere = 0,
        Driving,
        ExcavatorArm,
        TruckBed,
        LoaderArm,
        Forklift,
        FirstPerson,
        MachineView,
        Menus, // worn with Everywhere while no machine is worked: the arrows move the focus
        kModeCount
    };

    static const std::vector<ControlMode>& Modes();
    static const ControlMode& Of(Mode mode) { return Modes()[static_cast<size_t>(mode)]; }
    static std::string Markdown();
    // The modes in force while the game is in `mode`, most general first: Everywhere, the view
    // controls while a machine is worked, then the mode itself (whose controls win a tie).
    static std::vector<const ControlMode*> InForce(Mode mode) { return InForce(Modes(), mode); }
    // The same of a table like this one (the player's bindings in place of the defaults).
    static std::vector<const ControlMode*> InForce(const std::vector<ControlMode>& table, Mode mode);
    // The modes ever in force together with `mode` (itself included): where a control may do
    // only one thing.
    static std::vector<size_t> Together(size_t mode);
    static bool WorksAMachine(Mode mode) { return mode >= Driving && mode <= Forklift; }

    // The window's own commands (ControlTarget::Kind::Command names).
    static constexpr const char* kOverlay = "overlay";
    static constexpr const char* kFocusNext = "focus-next";
    static constexpr const char* kFocusPrevious = "focus-previous";
    static constexpr const char* kFocusUp = "focus-up";
    static constexpr const char* kFocusDown = "focus-down";
    static constexpr const char* kFocusLeft = "focus-left";
    static constexpr const char* kFocusRight = "focus-right";
    // The way on screen (pixels, y down) one of the four focus-moving commands points; none for
    // any other command.
    static std::optional<Vector2> FocusWay(std::string_view command);
    static constexpr const char* kPress = "press";
    static constexpr const char* kVolumeDown = "volume-down";
    static constexpr const char* kVolumeUp = "volume-up";
    static constexpr const char* kMute = "mute";
    static constexpr const char* kFullscreen = "fullscreen";
    static constexpr const char* kScreenshot = "screenshot";
    static constexpr const char* kReplayNormal = "replay-normal";
    static constexpr const char* kReplayDouble = "replay-double";
    static constexpr const char* kReplayPause = "replay-pause";
    static constexpr const char* kCycleView = "cycle-view";
    static constexpr const char* kSettings = "settings";
    static constexpr const char* kResetMachine = "reset-machine";
    static constexpr const char* kPause = "pause";
    // The game's operations the pause key stands for: the pause button's, the pause panel's
    // going on (only one of the two is on screen at a time).
    static const std::vector<std::string>& PauseCalls();
    static constexpr const char* kSwitchPart = "switch-part";
    // The game's operations of the mode buttons (Drive, Arm, Bed, Bucket) the switch key presses.
    static const std::vector<std::string>& PartCalls();
    // The game's operations a first press of Return or Tab never lands on while the screen has
    // another button: leaving a page, quitting, giving consent, links away and ads. Pressing
    // Return twice then starts what the screen is for instead of undoing it.
    static const std::vector<std::string>& NeverFirstCalls();
    // The window's own axes (ControlTarget::Kind::WindowAxis names).
    static constexpr const char* kViewYaw = "view-yaw";
    static constexpr const char* kViewPitch = "view-pitch";
    static constexpr const char* kViewZoom = "view-zoom";
};

} // namespace gw
