#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// Scattering settings kept with a terrain: what to scatter, how many and how freely each copy may
// be turned. Nothing acts on them yet.
class TerrainRand : public Component {
  public:
    Ref<GameObject> scatter;
    int count = 1000;
    float randomRotationX = 0.0f;
    float randomRotationY = 0.0f;
    float randomRotationZ = 0.0f;
};

} // namespace gw
