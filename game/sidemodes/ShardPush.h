#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace gw {

// A push a freshly made body gets in its first moment in the physics world (a body made this
// frame is not in it yet, so the push has to wait for its start).
class ShardPush : public Component {
  public:
    Vector3 force;
    Vector3 torque;

    void Start() override;
};

} // namespace gw
