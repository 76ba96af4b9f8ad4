#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/render/TerrainBake.h"

namespace gw {

class Transform;
class World;

// Where the machines' wheels and tracks meet the ground, read each frame from their own parts
// (a machine's `Wheels`, an excavator's track belts), so the window's ground can turn to packed
// dirt where they roll. It adds nothing to the world and writes nothing in it: headless runs play
// the same.
class TreadMarks {
  public:
    // The lowest points of one machine's treads (a wheel's bottom, points along a track belt's
    // underside every metre or so), each with how far out it presses; none when it has none.
    static std::vector<TerrainBake::Tread> Of(const Transform& machine);
    // Every active machine's treads this frame, each with how far it rolled since the last one
    // (nothing the first frame it is seen, nor after a jump: a machine put back or reset).
    std::vector<TerrainBake::Tread> Update(const World& world);

  private:
    std::map<std::pair<const Transform*, size_t>, Vector3> last_;
};

} // namespace gw
