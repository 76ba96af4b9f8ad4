#pragma once
#include "engine/core/Component.h"

namespace gw {

class Collider;

// A zone no asteroid survives: one that drifts in is taken away.
class safezone : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace gw
