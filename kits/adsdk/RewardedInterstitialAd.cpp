/*
 * Carries a rewarded ad from load request to reward and moves both of its callbacks onto the
 * main-thread queue. LoadAd makes the object own itself until NetLoaded or NetFailedToLoad
 * releases that hold and queues the completion. Show then stores the callback that NetReward
 * queues later.
 */
#include "kits/adsdk/RewardedInterstitialAd.h"

#include "kits/adsdk/MobileAdsEventExecutor.h"

namespace gw {

void RewardedInterstitialAd::LoadAd(std::string adUnitId, const AdRequest& request, LoadCallback done) {
    auto ad = std::make_shared<RewardedInterstitialAd>(std::move(adUnitId));
    ad->loadDone_ = std::move(done);
    // Nobody holds the ad until its completion hands it over; it holds itself meanwhile.
    ad->awaitingAnswer_ = ad;
    ad->RequestLoad(request);
}

void RewardedInterstitialAd::NetLoaded() {
    // Moving the pointer out ends the self-ownership; the queued lambda now keeps the ad alive.
    auto self = std::move(awaitingAnswer_);
    MobileAdsEventExecutor::ExecuteInUpdate([self] {
        if (self->loadDone_) self->loadDone_(self, nullptr);
    });
}

void RewardedInterstitialAd::NetFailedToLoad(const AdFailedToLoadEventArgs& args) {
    auto self = std::move(awaitingAnswer_);
    MobileAdsEventExecutor::ExecuteInUpdate([self, args] {
        // The error points into the lambda's own copy, so it is valid only during the call.
        if (self->loadDone_) self->loadDone_(nullptr, &args);
    });
}

void RewardedInterstitialAd::Show(RewardCallback userEarnedReward) {
    userEarnedReward_ = std::move(userEarnedReward);
    RequestShow();
}

void RewardedInterstitialAd::NetOpened() {
    OnAdDidPresentFullScreenContent.Raise(this, {});
    OnPaidEvent.Raise(this, AdValueEventArgs{5000, "USD"});
}

void RewardedInterstitialAd::NetReward(const Reward& reward) {
    auto self = std::static_pointer_cast<RewardedInterstitialAd>(shared_from_this());
    MobileAdsEventExecutor::ExecuteInUpdate([self, reward] {
        if (self->userEarnedReward_) self->userEarnedReward_(reward);
    });
}

} // namespace gw
