#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/MediationHandler.h"

namespace gw {

// Put on a panel that carries the medium rectangle at the bottom-left (the pause panel): it shows
// while the object is enabled and is hidden when it is disabled.
class ShowMediumRectangle : public Component {
  public:
    Ref<MediationHandler> mediation;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace gw
