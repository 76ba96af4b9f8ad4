#pragma once
#include <string>
#include <vector>

#include "engine/render/ControlSource.h"

namespace gw {

// How controls are written for players: keys by their names on the keyboard, gamepad controls
// by the names printed on an Xbox-style pad.
class ControlNames {
  public:
    static std::string Of(const ControlSource& source);
    // "W / Up"; empty when there are none.
    static std::string List(const std::vector<ControlSource>& sources);
};

} // namespace gw
