#pragma once
#include <string>
#include <vector>

#include "engine/render/ControlAction.h"

namespace gw {

// The controls of one way of playing (driving, working an arm, ...).
struct ControlMode {
    std::string name;
    std::vector<ControlAction> actions;
};

} // namespace gw
