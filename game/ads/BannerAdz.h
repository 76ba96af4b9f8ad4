#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/MediationHandler.h"

namespace gw {

// Put on a menu or screen that carries the small banner at the top: it shows while the object is
// enabled and is hidden when it is disabled. Showing also hides any medium rectangle.
class BannerAdz : public Component {
  public:
    Ref<MediationHandler> mediation;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace gw
