#pragma once
#include <string>
#include <vector>

#include "engine/render/ControlSource.h"
#include "engine/render/ControlTarget.h"

namespace gw {

// One line of the controls table: what it does, said for players, and the keys and gamepad
// controls that do it.
struct ControlAction {
    std::string what; // as the controls overlay and the README say it
    ControlTarget target;
    std::vector<ControlSource> keyboard;
    std::vector<ControlSource> gamepad;
};

} // namespace gw
