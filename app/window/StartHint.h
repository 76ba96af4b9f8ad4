#pragma once
#include "engine/render/ControlMode.h"
#include "engine/render/InputMapper.h"

namespace gw {

class World;

// The start hint (how to dig and tip) lies over the machine and the truck until its OK is
// pressed, and the clock runs meanwhile. Once the player works the machine the hint has been
// read: its OK is pressed for them, as a tap would be (recorded, so a replay does the same).
class StartHint {
  public:
    static constexpr const char* kOk = "MissionCanvas/StartHint/HintOk";

    // Whether a control of `mode` (the machine's mode in force) is held.
    static bool Working(const ControlMode& mode, const InputMapper::Reader& read);
    // Presses the hint's OK when it is up and the player is `working`; whether it did.
    static bool Update(World& world, bool working);
};

} // namespace gw
