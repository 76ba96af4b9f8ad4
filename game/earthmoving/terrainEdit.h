#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gw {

class Terrain;

// Flattens the height-map cell under itself whenever anything at all enters its volume, to a
// fixed low height; the edit stays until a mission's terrain restore undoes it.
class terrainEdit : public Component {
  public:
    Ref<Terrain> terr;
    float desiredHeight = 0.0f; // a fraction of the terrain height; every contact sets it to 0.018

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    int hmWidth = 0;
    int hmHeight = 0;
    int posXInTerrain = 0;
    int posYInTerrain = 0;
    int size = 1;
};

} // namespace gw
