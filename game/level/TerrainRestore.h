#pragma once

namespace gw {

// What the result panels need from the terrain keeper: put the mission's ground back as it was at
// the mission's first frame. The keeping component implements this and sits on the object the
// panels' `ExcavatorManager` points at.
class TerrainRestore {
  public:
    virtual ~TerrainRestore() = default;
    virtual void ResetTerrain() = 0;
};

} // namespace gw
