#pragma once
#include <vector>

#include "engine/render/ControlMode.h"

namespace gw {

// The controls overlay (F1): every mode's actions with their keys and gamepad controls, the mode
// being played first and marked.
class ControlsOverlay {
  public:
    // Draws it in the current ImGui frame; `current` indexes `modes` (-1: none in particular).
    static void Draw(const std::vector<ControlMode>& modes, int current, float scale);
};

} // namespace gw
