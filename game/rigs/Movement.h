#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace gw {

// Drifts its object along its own axes at `nMovement` units per second (3 on each from the start).
class Movement : public Component {
  public:
    Vector3 nMovement;

    void Start() override;
    void Update() override;
};

} // namespace gw
