#pragma once
#include "app/window/ControlsTable.h"

namespace gw {

class Transform;
class World;

// Which of the control table's modes the game is in: working an arm when an operating rig is
// up, driving (or forklift driving) while the driving controls are shown, first person in a
// scene with a camera but no vehicles, and none of them in the menus (Everywhere alone).
class ControlModeProbe {
  public:
    static ControlsTable::Mode Probe(const World& world);
    // The machine worked in `mode` (its root), or null; `cab`, when given, gets the part of it
    // the seat turns with (an excavator's cab), else null.
    static Transform* Machine(const World& world, ControlsTable::Mode mode, Transform** cab = nullptr);
};

} // namespace gw
