#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/MediationHandler.h"

namespace gw {

// Put next to a "watch an ad" button (the failure panel) and bind the button to ShowRewarded.
// The reward it gives is a log line; a caller that pays coins passes its own callback to the
// manager's ShowRewardedVideo instead.
class RewardedVideoAdz : public Component {
  public:
    Ref<MediationHandler> mediation;

    void Awake() override;
    void ShowRewarded();
    void GiveReward();
};

} // namespace gw
