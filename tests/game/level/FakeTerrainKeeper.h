#pragma once
#include "engine/core/Component.h"
#include "game/level/TerrainRestore.h"

namespace gw::test {

// Stands in for the terrain keeper and counts the restores asked of it.
class FakeTerrainKeeper : public Component, public TerrainRestore {
  public:
    static inline int restores = 0;
    void ResetTerrain() override { ++restores; }
};

} // namespace gw::test
