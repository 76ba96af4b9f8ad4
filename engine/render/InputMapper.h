#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/ControlMode.h"

namespace gw {

// Turns the keyboard, gamepad and mouse into the game's named axes and keys by the actions of the
// modes in force. An axis is the sum of its actions' values times how far each control is pushed,
// clamped to -1..1 (the window's own axes are not clamped: mouse movement counts in full); a
// key is down while any of its controls is. A control the later mode uses is taken from the
// earlier ones, so the machine's own controls win over the shared view controls. Only changes are written, so
// the on-screen controls, which write the same names, keep working while no key touches them; what a mode
// held is released when the mode goes.
class InputMapper {
  public:
    // How far a control is pushed: 0..1 for keys, buttons and stick halves (after the dead
    // zone), any size for mouse movement this frame.
    using Reader = std::function<float(const ControlSource&)>;

    // Applies `modes` (the global one and the current one, say) and returns the commands whose
    // controls were pressed this frame.
    std::vector<std::string> Apply(const std::vector<const ControlMode*>& modes, const Reader& read);
    // Lets go of everything it holds (the window lost focus).
    void ReleaseAll();
    // Lets go of everything, and the next Apply runs no command: it only notes the controls
    // held then. Called while a screen over the game (the settings) takes the keys, so the key
    // that closes it (Esc, Return on its Close) is not also a press in the game.
    void Mute();
    // This frame's value of one of the window's own axes (0 when nothing moves it).
    float WindowAxis(const std::string& name) const;

  private:
    void WriteAxis(const std::string& name, float value);
    void WriteKey(const std::string& name, bool down);

    std::map<std::string, float> axes_; // what this mapper last wrote
    std::map<std::string, bool> keys_;
    std::map<std::string, bool> commands_; // held last frame
    std::map<std::string, float> windowAxes_;
    bool muted_ = false;
};

} // namespace gw
