#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace gw {

// A panel that springs in from the side: shown, it slides its local x to 0 in half a second with
// an elastic finish; hidden, it waits off to the right at (90, 0, 0).
class Tweening : public Component {
  public:
    static constexpr float kDuration = 0.5f;
    static constexpr Vector3 kWaiting{90.0f, 0.0f, 0.0f};

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace gw
