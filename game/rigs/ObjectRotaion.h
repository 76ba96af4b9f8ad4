#pragma once
#include "engine/core/Component.h"

namespace gw {

// A spinner that winds up: each frame it turns about its own z by `rotation` degrees and then
// adds 30 to that, so it spins faster every frame.
class ObjectRotaion : public Component {
  public:
    static constexpr float kWindUp = 30.0f;

    void Update() override;
    float rotation() const { return rotation_; }

  private:
    float rotation_ = 0.0f;
};

} // namespace gw
