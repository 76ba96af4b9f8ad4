/*
 * Connects a button to the manager's rewarded video and runs GiveReward from the callback. The
 * manager is looked up once in Awake, and without it, or while offline, a press does nothing.
 */
#include "game/ads/RewardedVideoAdz.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(RewardedVideoAdz) {
    t.field("mediation", &RewardedVideoAdz::mediation)
        .op("ShowRewarded", &RewardedVideoAdz::ShowRewarded)
        .op("GiveReward", &RewardedVideoAdz::GiveReward);
}

void RewardedVideoAdz::Awake() {
    mediation = World::Current().FindObjectOfType<MediationHandler>();
}

void RewardedVideoAdz::ShowRewarded() {
    if (!mediation || Application::internetReachability() == NetworkReachability::NotReachable) return;
    // The callback holds a Ref and not a bare `this`, because the panel may be destroyed before
    // the callback runs.
    Ref<RewardedVideoAdz> self(this);
    mediation->ShowRewardedVideo([self] {
        if (RewardedVideoAdz* r = self.get()) r->GiveReward();
    });
}

void RewardedVideoAdz::GiveReward() {
    Debug::Log("Give Your Reward Here");
}

} // namespace gw
