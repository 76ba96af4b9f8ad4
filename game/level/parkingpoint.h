#pragma once
#include "engine/core/Component.h"

namespace gw {

class Collider;

// A parking bay that ends the mission in success the moment the player's machine rolls in.
class parkingpoint : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace gw
