#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/MediationHandler.h"

namespace gw {

// Put on a panel that should open with an interstitial (the mission success and failure panels):
// enabling the panel shows the loaded interstitial, disabling it asks for the next one. Needs the
// ad manager in a scene loaded before the panel's; does nothing while offline.
class Show_Admob_InterstitialAd : public Component {
  public:
    Ref<MediationHandler> mediation;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace gw
