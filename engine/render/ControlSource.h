#pragma once

namespace gw {

// One physical control: a keyboard key (SDL scancode), a gamepad button, one direction of a
// gamepad stick or trigger (SDL game controller axis, with the direction's sign), or the mouse's
// movement along x or y.
struct ControlSource {
    enum class Kind { Key, PadButton, PadAxis, MouseMotion };
    Kind kind = Kind::Key;
    int code = 0;
    float direction = 1.0f; // PadAxis: which half counts; MouseMotion: pixels to axis units

    static ControlSource Key(int scancode) { return {Kind::Key, scancode, 1.0f}; }
    static ControlSource PadButton(int button) { return {Kind::PadButton, button, 1.0f}; }
    static ControlSource PadAxis(int axis, float direction) { return {Kind::PadAxis, axis, direction}; }
    static ControlSource Mouse(int axis, float perPixel) { return {Kind::MouseMotion, axis, perPixel}; }
    // The same physical control (a stick's two halves are two controls).
    bool SameControl(const ControlSource& o) const {
        return kind == o.kind && code == o.code && (direction > 0.0f) == (o.direction > 0.0f);
    }
};

} // namespace gw
