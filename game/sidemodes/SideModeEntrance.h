#pragma once
#include <string>

#include "engine/core/Component.h"

namespace gw {

// A menu's way into a side mode: `Enter()` (a button's call) loads the side mode's scene by name.
class SideModeEntrance : public Component {
  public:
    std::string sceneName = "CombatArena";

    void Enter();
};

} // namespace gw
