#pragma once
#include <string>
#include <vector>

#include "engine/render/ControlMode.h"
#include "engine/render/InputMapper.h"

namespace gw {

// The window's commands that keep working while the settings screen is open: the screenshot,
// the controls overlay and full screen (F12, F1, F11 unless rebound), keys the settings screen
// never uses. Nothing else reaches the game meanwhile. While the screen waits for a new control
// they are keys like any other: the one pressed becomes the binding and runs nothing, nor when
// the screen stops waiting with it still held.
class SettingsShortcuts {
  public:
    // The commands, by ControlsTable name.
    static const std::vector<std::string>& Commands();
    // The actions of `table` (the player's bindings) that run them.
    static ControlMode Of(const std::vector<ControlMode>& table);

    // The commands pressed this frame. `open`: the settings screen is up; `capturing`: it waits
    // for a new control.
    std::vector<std::string> Apply(const std::vector<ControlMode>& table, bool open, bool capturing,
                                   const InputMapper::Reader& read);
    // The screen took a key of this frame as it waited (the next Apply sees it no longer waiting).
    void Taken() { mapper_.Mute(); }

  private:
    InputMapper mapper_;
};

} // namespace gw
