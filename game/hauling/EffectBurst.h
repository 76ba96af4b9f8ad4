#pragma once
#include "engine/core/Component.h"

namespace gw {

// A one-shot effect: each time its object is shown it plays for `lifetime` seconds of game time
// and then hides itself again, so showing it once more plays it once more.
class EffectBurst : public Component {
  public:
    float lifetime = 1.0f;

    void OnEnable() override;
    void Finish();
};

} // namespace gw
