/*
 * Builds the table that ties keys, mouse and pad to what they do, and answers questions about it.
 * Each builder function fills one mode's list, and Modes() joins the lists once, in an order that
 * has to match the Mode values because those serve as indices. InForceIndices holds the single
 * rule for which lists apply together; InForce uses it to look lists up and Together to find which
 * can coincide. Markdown writes the same table out as text.
 */
#include "app/window/ControlsTable.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/render/ControlNames.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/shooter/WeaponHandle.h"

namespace gw {
namespace {

using K = ControlSource;
using T = ControlTarget;
using OSC = OnScreenControls;

// These short forms keep the rows below readable. A row holds the action's text, its target, the
// keyboard and mouse sources, and the pad sources, in that order.
ControlSource Key(SDL_Scancode s) {
    return K::Key(s);
}
ControlSource Pad(SDL_GameControllerButton b) {
    return K::PadButton(b);
}
// A stick's half as SDL reports it: x grows to the right, y downwards.
ControlSource Stick(SDL_GameControllerAxis a, float direction) {
    return K::PadAxis(a, direction);
}
// A trigger rests at zero and moves only towards positive values, so it needs no direction, unlike
// a stick.
ControlSource Trigger(SDL_GameControllerAxis a) {
    return K::PadAxis(a, 1.0f);
}

// A string_view does not turn into a std::string by itself, so the conversion is spelled out once
// here.
std::string Name(std::string_view n) {
    return std::string(n);
}

std::vector<ControlAction> EverywhereActions() {
    // These rows apply in every mode, so their keys and pad buttons must stay clear of all the
    // other lists; at present none of them is used again below. An empty last list means the
    // action has no pad control.
    return {
        {"Show or hide this controls overlay",
         T::Command(ControlsTable::kOverlay),
         {Key(SDL_SCANCODE_F1)},
         {Pad(SDL_CONTROLLER_BUTTON_BACK)}},
        {"Choose the next button on screen",
         T::Command(ControlsTable::kFocusNext),
         {Key(SDL_SCANCODE_TAB)},
         {Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
        {"Choose the previous button on screen",
         T::Command(ControlsTable::kFocusPrevious),
         {Key(SDL_SCANCODE_BACKSPACE)},
         {Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}},
        {"Press the chosen button (the first press chooses one)",
         T::Command(ControlsTable::kPress),
         {Key(SDL_SCANCODE_RETURN), Key(SDL_SCANCODE_KP_ENTER)},
         {Pad(SDL_CONTROLLER_BUTTON_START)}},
        {"Volume down",
         T::Command(ControlsTable::kVolumeDown),
         {Key(SDL_SCANCODE_MINUS), Key(SDL_SCANCODE_KP_MINUS)},
         {}},
        {"Volume up",
         T::Command(ControlsTable::kVolumeUp),
         {Key(SDL_SCANCODE_EQUALS), Key(SDL_SCANCODE_KP_PLUS)},
         {}},
        {"Sound off or on", T::Command(ControlsTable::kMute), {Key(SDL_SCANCODE_M)}, {}},
        {"Full screen or window", T::Command(ControlsTable::kFullscreen), {Key(SDL_SCANCODE_F11)}, {}},
        {"Save a screenshot in the data folder",
         T::Command(ControlsTable::kScreenshot),
         {Key(SDL_SCANCODE_F12)},
         {}},
        {"Open the settings (Esc closes them)",
         T::Command(ControlsTable::kSettings),
         {Key(SDL_SCANCODE_F10)},
         {}},
        {"Pause the mission, or go on",
         T::Command(ControlsTable::kPause),
         {Key(SDL_SCANCODE_ESCAPE), Key(SDL_SCANCODE_P)},
         {}},
        {"Watching a replay: normal speed",
         T::Command(ControlsTable::kReplayNormal),
         {Key(SDL_SCANCODE_1)},
         {}},
        {"Watching a replay: double speed",
         T::Command(ControlsTable::kReplayDouble),
         {Key(SDL_SCANCODE_2)},
         {}},
        {"Watching a replay: pause or go on",
         T::Command(ControlsTable::kReplayPause),
         {Key(SDL_SCANCODE_0), Key(SDL_SCANCODE_PAUSE)},
         {}},
    };
}

std::vector<ControlAction> DrivingActions() {
    // Throttle and steering are one axis each, split into two rows of opposite sign: W or the
    // right trigger pushes kThrottle towards 1, S or the left trigger towards -1. ForkliftActions
    // starts from this list, so a change here reaches the forklift too.
    return {
        {"Drive forwards (brakes when rolling back)",
         T::Axis(Name(OSC::kThrottle), 1.0f),
         {Key(SDL_SCANCODE_W), Key(SDL_SCANCODE_UP)},
         {Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)}},
        {"Brake, then reverse",
         T::Axis(Name(OSC::kThrottle), -1.0f),
         {Key(SDL_SCANCODE_S), Key(SDL_SCANCODE_DOWN)},
         {Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT)}},
        {"Steer left",
         T::Axis(Name(OSC::kSteering), -1.0f),
         {Key(SDL_SCANCODE_A), Key(SDL_SCANCODE_LEFT)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, -1.0f)}},
        {"Steer right",
         T::Axis(Name(OSC::kSteering), 1.0f),
         {Key(SDL_SCANCODE_D), Key(SDL_SCANCODE_RIGHT)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, 1.0f)}},
        {"Handbrake",
         T::Axis(Name(OSC::kHandbrake), 1.0f),
         {Key(SDL_SCANCODE_SPACE)},
         {Pad(SDL_CONTROLLER_BUTTON_B)}},
    };
}

// The cab swings on the boom rig's axis and the arm and bucket on the other rig's: a swing turns
// both, so the arm stays on the cab.
std::vector<std::string> Swing() {
    return {Name(OSC::kMouseX), Name(OSC::kJoystickMoveX)};
}

// The pad's sticks do what the phone's two on-screen sticks do; the keys are the same moves.
std::vector<ControlAction> ExcavatorArmActions() {
    // Mind the signs, which differ from part to part. SDL gives a negative y for a stick pushed
    // up, so the left stick's -1 half drives kMouseY towards 1 and raises the boom. On
    // kJoystickMoveY a positive value lowers the arm, so pushing the right stick up lowers it, and
    // I, the upper key, sends -1.
    return {
        {"Swing the cab left",
         T::Axes(Swing(), -1.0f),
         {Key(SDL_SCANCODE_A), Key(SDL_SCANCODE_LEFT)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, -1.0f)}},
        {"Swing the cab right",
         T::Axes(Swing(), 1.0f),
         {Key(SDL_SCANCODE_D), Key(SDL_SCANCODE_RIGHT)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, 1.0f)}},
        {"Raise the boom",
         T::Axis(Name(OSC::kMouseY), 1.0f),
         {Key(SDL_SCANCODE_W), Key(SDL_SCANCODE_UP)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTY, -1.0f)}},
        {"Lower the boom",
         T::Axis(Name(OSC::kMouseY), -1.0f),
         {Key(SDL_SCANCODE_S), Key(SDL_SCANCODE_DOWN)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTY, 1.0f)}},
        {"Lower the arm",
         T::Axis(Name(OSC::kJoystickMoveY), 1.0f),
         {Key(SDL_SCANCODE_K)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f)}},
        {"Raise the arm",
         T::Axis(Name(OSC::kJoystickMoveY), -1.0f),
         {Key(SDL_SCANCODE_I)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTY, 1.0f)}},
        {"Curl the bucket in (dig, fill)",
         T::Axis(Name(OSC::kHorizontal), -1.0f),
         {Key(SDL_SCANCODE_J)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, -1.0f)}},
        {"Open the bucket (tip it out)",
         T::Axis(Name(OSC::kHorizontal), 1.0f),
         {Key(SDL_SCANCODE_L)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)}},
    };
}

std::vector<ControlAction> TruckBedActions() {
    // As with the excavator's arm, a negative kJoystickMoveY is what raises: W sends -1, and on
    // the pad the right stick is pulled down. Both axes sit on the right stick, while the keys use
    // the left hand's W, A, S and D or the arrows.
    return {
        {"Turn the view (the bed turns with it)",
         T::Axis(Name(OSC::kJoystickMoveX), -1.0f),
         {Key(SDL_SCANCODE_A), Key(SDL_SCANCODE_LEFT)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, -1.0f)}},
        {"Turn the view the other way",
         T::Axis(Name(OSC::kJoystickMoveX), 1.0f),
         {Key(SDL_SCANCODE_D), Key(SDL_SCANCODE_RIGHT)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)}},
        {"Raise the bed (tip the load)",
         T::Axis(Name(OSC::kJoystickMoveY), -1.0f),
         {Key(SDL_SCANCODE_W), Key(SDL_SCANCODE_UP)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTY, 1.0f)}},
        {"Lower the bed",
         T::Axis(Name(OSC::kJoystickMoveY), 1.0f),
         {Key(SDL_SCANCODE_S), Key(SDL_SCANCODE_DOWN)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f)}},
    };
}

std::vector<ControlAction> LoaderArmActions() {
    // The signs match the other machines: -1 on kJoystickMoveY raises the arm, and -1 on
    // kHorizontal curls the bucket in, as on the excavator. With no cab to swing here, the bucket
    // takes A and D instead of J and L.
    return {
        {"Raise the lift arm",
         T::Axis(Name(OSC::kJoystickMoveY), -1.0f),
         {Key(SDL_SCANCODE_W), Key(SDL_SCANCODE_UP)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTY, 1.0f)}},
        {"Lower the lift arm",
         T::Axis(Name(OSC::kJoystickMoveY), 1.0f),
         {Key(SDL_SCANCODE_S), Key(SDL_SCANCODE_DOWN)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f)}},
        {"Curl the bucket in (scoop)",
         T::Axis(Name(OSC::kHorizontal), -1.0f),
         {Key(SDL_SCANCODE_A), Key(SDL_SCANCODE_LEFT)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, -1.0f)}},
        {"Tip the bucket out",
         T::Axis(Name(OSC::kHorizontal), 1.0f),
         {Key(SDL_SCANCODE_D), Key(SDL_SCANCODE_RIGHT)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)}},
    };
}

std::vector<ControlAction> ForkliftActions() {
    // Takes a full copy of the driving rows, because InForceIndices adds only the Forklift list in
    // this mode and not Driving; without the copy the forklift could not be steered.
    auto actions = DrivingActions();
    // The forks answer to named keys rather than an axis, so lifting and lowering are two separate
    // targets instead of two signs of one. The names come from OnScreenControls::KeyName, which
    // keeps them in step with the on-screen controls.
    actions.push_back({"Lift the forks",
                       T::Key(std::string(OSC::KeyName(OSC::kPageUp))),
                       {Key(SDL_SCANCODE_PAGEUP), Key(SDL_SCANCODE_R)},
                       {Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)}});
    actions.push_back({"Lower the forks",
                       T::Key(std::string(OSC::KeyName(OSC::kPageDown))),
                       {Key(SDL_SCANCODE_PAGEDOWN), Key(SDL_SCANCODE_F)},
                       {Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}});
    return actions;
}

std::vector<ControlAction> FirstPersonActions() {
    // One mouse row covers both directions of an axis, while the right stick needs a row for each
    // half. The vertical mouse factor is negative because SDL counts mouse y downwards and a
    // positive kMouseY looks up. E and Z are also view keys in MachineViewActions, so this list
    // and that one must not be in force together.
    return {
        // The first-person motor walks on the Horizontal and Vertical axes.
        {"Walk forwards",
         T::Axis(Name(OSC::kVertical), 1.0f),
         {Key(SDL_SCANCODE_W), Key(SDL_SCANCODE_UP)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTY, -1.0f)}},
        {"Walk back",
         T::Axis(Name(OSC::kVertical), -1.0f),
         {Key(SDL_SCANCODE_S), Key(SDL_SCANCODE_DOWN)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTY, 1.0f)}},
        {"Step left",
         T::Axis(Name(OSC::kHorizontal), -1.0f),
         {Key(SDL_SCANCODE_A), Key(SDL_SCANCODE_LEFT)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, -1.0f)}},
        {"Step right",
         T::Axis(Name(OSC::kHorizontal), 1.0f),
         {Key(SDL_SCANCODE_D), Key(SDL_SCANCODE_RIGHT)},
         {Stick(SDL_CONTROLLER_AXIS_LEFTX, 1.0f)}},
        {"Look around with the mouse", T::Axis(Name(OSC::kMouseX), 1.0f), {K::Mouse(0, 0.1f)}, {}},
        {"Look up and down with the mouse", T::Axis(Name(OSC::kMouseY), 1.0f), {K::Mouse(1, -0.1f)}, {}},
        {"Look left", T::Axis(Name(OSC::kMouseX), -1.0f), {}, {Stick(SDL_CONTROLLER_AXIS_RIGHTX, -1.0f)}},
        {"Look right", T::Axis(Name(OSC::kMouseX), 1.0f), {}, {Stick(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)}},
        {"Look up", T::Axis(Name(OSC::kMouseY), 1.0f), {}, {Stick(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f)}},
        {"Look down", T::Axis(Name(OSC::kMouseY), -1.0f), {}, {Stick(SDL_CONTROLLER_AXIS_RIGHTY, 1.0f)}},
        {"Jump", T::Key("Jump"), {Key(SDL_SCANCODE_SPACE)}, {Pad(SDL_CONTROLLER_BUTTON_A)}},
        {"Fire",
         T::Key("Fire1"),
         {Key(SDL_SCANCODE_LCTRL), Key(SDL_SCANCODE_E)},
         {Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)}},
        {"Reload",
         T::Key(WeaponHandle::kReloadButton),
         {Key(SDL_SCANCODE_R)},
         {Pad(SDL_CONTROLLER_BUTTON_X)}},
        // The sights' zoom toggles on the same button the on-screen zoom answers to.
        {"Zoom the sights in or out",
         T::Key("Fire2"),
         {Key(SDL_SCANCODE_Z)},
         {Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT)}},
    };
}

// The menus' own controls: the arrows move the button focus, as the machines' modes are not in
// force there.
std::vector<ControlAction> MenuActions() {
    // Left and right have no pad button here because EverywhereActions already uses the pad's left
    // and right to step to the previous and next button, and that list is in force in the menus as
    // well.
    return {
        {"Choose the button above",
         T::Command(ControlsTable::kFocusUp),
         {Key(SDL_SCANCODE_UP)},
         {Pad(SDL_CONTROLLER_BUTTON_DPAD_UP)}},
        {"Choose the button below",
         T::Command(ControlsTable::kFocusDown),
         {Key(SDL_SCANCODE_DOWN)},
         {Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
        {"Choose the button to the left",
         T::Command(ControlsTable::kFocusLeft),
         {Key(SDL_SCANCODE_LEFT)},
         {}},
        {"Choose the button to the right",
         T::Command(ControlsTable::kFocusRight),
         {Key(SDL_SCANCODE_RIGHT)},
         {}},
    };
}

// The orbit view's own controls. The pad's right stick and shoulders belong to a machine that
// uses them (an arm, the forks); the keys are free in every machine.
std::vector<ControlAction> MachineViewActions() {
    // The view axes are WindowAxis targets named by ControlsTable, while the machines' rows use
    // OnScreenControls names. Their signs are their own: the right stick's left half, -1, turns
    // kViewYaw towards 1, and a negative kViewZoom moves closer. Nothing in the table settles a
    // shared pad control: that same stick half also curls the excavator's bucket, and the right
    // shoulder also lifts the forks, so whoever reads the lists has to let the machine's row win.
    return {
        {"Next view: orbit, cab, follow",
         T::Command(ControlsTable::kCycleView),
         {Key(SDL_SCANCODE_C)},
         {Pad(SDL_CONTROLLER_BUTTON_Y)}},
        {"Switch between driving and the work (the Drive / Arm / Bed / Bucket button)",
         T::Command(ControlsTable::kSwitchPart),
         {Key(SDL_SCANCODE_B)},
         {}},
        {"Reset the machine: back on its wheels where it last stood",
         T::Command(ControlsTable::kResetMachine),
         {Key(SDL_SCANCODE_H)},
         {Pad(SDL_CONTROLLER_BUTTON_LEFTSTICK)}},
        {"Turn the view left (or drag with the right mouse button)",
         T::WindowAxis(ControlsTable::kViewYaw, 1.0f),
         {Key(SDL_SCANCODE_Q)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, -1.0f), Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}},
        {"Turn the view right",
         T::WindowAxis(ControlsTable::kViewYaw, -1.0f),
         {Key(SDL_SCANCODE_E)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f), Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)}},
        {"Look from higher up",
         T::WindowAxis(ControlsTable::kViewPitch, 1.0f),
         {Key(SDL_SCANCODE_T)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTY, 1.0f)}},
        {"Look from lower down",
         T::WindowAxis(ControlsTable::kViewPitch, -1.0f),
         {Key(SDL_SCANCODE_G)},
         {Stick(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f)}},
        {"Move the view closer (or the mouse wheel)",
         T::WindowAxis(ControlsTable::kViewZoom, -1.0f),
         {Key(SDL_SCANCODE_Z)},
         {Pad(SDL_CONTROLLER_BUTTON_DPAD_UP)}},
        {"Move the view further away",
         T::WindowAxis(ControlsTable::kViewZoom, 1.0f),
         {Key(SDL_SCANCODE_X)},
         {Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
    };
}

} // namespace

namespace {
// The one rule for which lists apply in a game mode, general ones first and the mode's own last.
// Everywhere brings in Menus, and a mode that works a machine brings in MachineView before its own
// list, as in Everywhere, MachineView, ExcavatorArm.
std::vector<size_t> InForceIndices(ControlsTable::Mode mode) {
    std::vector<size_t> modes{ControlsTable::Everywhere};
    if (ControlsTable::WorksAMachine(mode)) modes.push_back(ControlsTable::MachineView);
    if (mode == ControlsTable::Everywhere) modes.push_back(ControlsTable::Menus);
    // Everywhere is already the first entry; without this test it would be listed twice.
    if (mode != ControlsTable::Everywhere) modes.push_back(mode);
    return modes;
}
} // namespace

// The pointers lead into the caller's table, so they last only as long as it does and is not
// resized. The table may be the caller's own rather than Modes(), but it needs an entry for each
// mode in the same order, since the index is not checked.
std::vector<const ControlMode*> ControlsTable::InForce(const std::vector<ControlMode>& table, Mode mode) {
    std::vector<const ControlMode*> modes;
    for (size_t i : InForceIndices(mode))
        modes.push_back(&table[i]);
    return modes;
}

// Collects each list that can be in force at the same time as the given one, the given one
// included, by joining the sets of all game modes that contain it. Two lists in the answer need
// not coincide with each other: for Everywhere it holds both Driving and Menus, which never apply
// together. An index that no mode brings in gives an empty answer.
std::vector<size_t> ControlsTable::Together(size_t mode) {
    std::vector<size_t> together;
    for (int m = Everywhere; m < kModeCount; ++m) {
        if (m == MachineView || m == Menus) continue; // never the game's mode, only worn with one
        const auto modes = InForceIndices(static_cast<Mode>(m));
        if (std::find(modes.begin(), modes.end(), mode) == modes.end()) continue;
        // Sets overlap, Everywhere being in each of them, so an index is added only the first time
        // it is met.
        for (size_t i : modes)
            if (std::find(together.begin(), together.end(), i) == together.end()) together.push_back(i);
    }
    return together;
}

const std::vector<ControlMode>& ControlsTable::Modes() {
    // Built on the first call and shared from then on, so references and pointers into it stay
    // good for the rest of the run. Position is what counts here, not the title: a new mode has to
    // go in at the place its Mode value gives it.
    static const std::vector<ControlMode> modes = {
        {"Everywhere", EverywhereActions()},
        {"Driving", DrivingActions()},
        {"Excavator arm", ExcavatorArmActions()},
        {"Truck bed", TruckBedActions()},
        {"Loader arm", LoaderArmActions()},
        {"Forklift", ForkliftActions()},
        {"First person", FirstPersonActions()},
        {"Machine view (with any machine)", MachineViewActions()},
        {"Menus (no machine worked)", MenuActions()},
    };
    return modes;
}

const std::vector<std::string>& ControlsTable::PauseCalls() {
    // Plain text, so renaming one of these calls elsewhere causes no compile error here; the same
    // holds for the other call lists below.
    static const std::vector<std::string> calls = {"OnTapPause", "OnTapResume"};
    return calls;
}

const std::vector<std::string>& ControlsTable::PartCalls() {
    static const std::vector<std::string> calls = {"OnVkt", "OnExcavator", "OnTruck", "OnLoader"};
    return calls;
}

std::optional<Vector2> ControlsTable::FocusWay(std::string_view command) {
    // One step in screen terms, with y growing downwards, so up is -1.
    static const std::pair<std::string_view, Vector2> ways[] = {{kFocusUp, {0.0f, -1.0f}},
                                                                {kFocusDown, {0.0f, 1.0f}},
                                                                {kFocusLeft, {-1.0f, 0.0f}},
                                                                {kFocusRight, {1.0f, 0.0f}}};
    for (const auto& [name, way] : ways)
        if (name == command) return way;
    // Any other command gives nothing, including kFocusNext and kFocusPrevious, which move by
    // order and not by direction.
    return std::nullopt;
}

const std::vector<std::string>& ControlsTable::NeverFirstCalls() {
    // The spelling is kept exactly, uneven capitals and underscores included, as in
    // "On_Untickbutton" and "moreapps"; a tidied name would no longer be the same call.
    static const std::vector<std::string> calls = {"OnBtnBack",     "BackToMenu",
                                                   "OnTapMain",     "Exit",
                                                   "ButtonYes",                        // leaving
                                                   "On_tickbutton", "On_Untickbutton", // consent
                                                   "PrivacyOpen",   "OnPrivacyButtonClicked",
                                                   "moreapps",      "rateus", // links away
                                                   "FeedBack",      "OnRated",
                                                   "ShowRewarded"};
    return calls;
}

// Works from Modes(), so it shows the built-in controls and not a table that a caller has changed.
// Texts go in unescaped: an action containing a | would split its row into extra cells.
std::string ControlsTable::Markdown() {
    std::string text;
    for (const ControlMode& mode : Modes()) {
        // The blank line after the bold title lets the header start a table of its own.
        text += "**" + mode.name + "**\n\n| action | keyboard and mouse | gamepad |\n|---|---|---|\n";
        for (const ControlAction& a : mode.actions)
            text += "| " + a.what + " | " + ControlNames::List(a.keyboard) + " | " +
                    ControlNames::List(a.gamepad) + " |\n";
        // Ends the table; without the empty line the next mode's title would be read as one more
        // row.
        text += "\n";
    }
    return text;
}

} // namespace gw
