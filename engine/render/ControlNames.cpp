/*
 * Turns controls into the words players read. Of picks the wording by kind: SDL names the keys,
 * the two helpers name pad buttons and axes, and mouse movement goes by its axis. List joins the
 * results for one action's controls. Saved bindings are written with SDL's own names instead, so
 * the wording here can change without touching them.
 */
#include "engine/render/ControlNames.h"

#include <SDL.h>

namespace gw {
namespace {

std::string PadButton(int b) {
    switch (static_cast<SDL_GameControllerButton>(b)) {
    case SDL_CONTROLLER_BUTTON_A:
        return "A";
    case SDL_CONTROLLER_BUTTON_B:
        return "B";
    case SDL_CONTROLLER_BUTTON_X:
        return "X";
    case SDL_CONTROLLER_BUTTON_Y:
        return "Y";
    case SDL_CONTROLLER_BUTTON_BACK:
        return "Back";
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return "Guide";
    case SDL_CONTROLLER_BUTTON_START:
        return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return "Left stick press";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return "Right stick press";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return "RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "D-pad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "D-pad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "D-pad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "D-pad right";
    default:
        // Other codes still get a label of their own, so 30 reads "Button 30".
        return "Button " + std::to_string(b);
    }
}

std::string PadAxis(int axis, float direction) {
    const bool positive = direction > 0.0f;
    switch (static_cast<SDL_GameControllerAxis>(axis)) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return positive ? "Left stick right" : "Left stick left";
    case SDL_CONTROLLER_AXIS_LEFTY:
        // SDL's stick y axes grow downwards, so the positive half is down.
        return positive ? "Left stick down" : "Left stick up";
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return positive ? "Right stick right" : "Right stick left";
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return positive ? "Right stick down" : "Right stick up";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        // Triggers move one way from rest, so the direction is ignored.
        return "LT";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return "RT";
    default:
        return "Axis " + std::to_string(axis);
    }
}

} // namespace

std::string ControlNames::Of(const ControlSource& s) {
    switch (s.kind) {
    case ControlSource::Kind::Key: {
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(s.code));
        // SDL gives an empty name for a scancode it cannot name; the number then keeps the label
        // from being blank.
        return name && *name ? name : "Key " + std::to_string(s.code);
    }
    case ControlSource::Kind::PadButton:
        return PadButton(s.code);
    case ControlSource::Kind::PadAxis:
        return PadAxis(s.code, s.direction);
    case ControlSource::Kind::MouseMotion:
        // The sign of the scale is not shown, so an inverted axis reads the same.
        return s.code == 0 ? "Mouse left/right" : "Mouse up/down";
    }
    // Reached only when `kind` holds none of the values listed above.
    return "?";
}

std::string ControlNames::List(const std::vector<ControlSource>& sources) {
    std::string text;
    for (const ControlSource& s : sources) {
        if (!text.empty()) text += " / ";
        text += Of(s);
    }
    return text;
}

} // namespace gw
