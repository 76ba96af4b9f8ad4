#pragma once
#include "app/window/ControlsTable.h"

namespace gw {

class World;

// Which of the control table's modes the game is in: working an arm when an operating rig is
// up, driving (or forklift driving) while the driving controls are shown, first person in a
// scene with a camera but no vehicles, and none of them in the menus (Everywhere alone).
class ControlModeProbe {
public:
    static ControlsTable::Mode Probe(const World& world);
};

} // namespace gw
