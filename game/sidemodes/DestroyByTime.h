#pragma once
#include "engine/core/Component.h"

namespace gw {

// Removes its object `lifetime` seconds after it starts (effects, shards, casings).
class DestroyByTime : public Component {
  public:
    float lifetime = 3.0f;

    void Start() override;
};

} // namespace gw
