#pragma once
#include <functional>
#include <memory>
#include <string>

#include "kits/adsdk/AdEvent.h"
#include "kits/adsdk/AdObject.h"
#include "kits/adsdk/AdRequest.h"
#include "kits/adsdk/AdValueEventArgs.h"
#include "kits/adsdk/EventArgs.h"

namespace gw {

// A rewarded full-screen ad that is handed over by its load completion instead of being made
// first. The completion and the earned-reward callback run on the main thread (queued); the
// presentation events and the paid event are raised on the SDK's thread.
class RewardedInterstitialAd : public AdObject {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdFailedToLoadEventArgs* error)>;
    using RewardCallback = std::function<void(const Reward&)>;

    explicit RewardedInterstitialAd(std::string adUnitId) : AdObject(std::move(adUnitId)) {}
    // Requests an ad; `done` gets either the loaded ad or the failure, once per request.
    static void LoadAd(std::string adUnitId, const AdRequest& request, LoadCallback done);

    AdEvent<AdErrorEventArgs> OnAdFailedToPresentFullScreenContent;
    AdEvent<EventArgs> OnAdDidPresentFullScreenContent;
    AdEvent<EventArgs> OnAdDidDismissFullScreenContent;
    AdEvent<AdValueEventArgs> OnPaidEvent;

    void Show(RewardCallback userEarnedReward);

  protected:
    void NetLoaded() override;
    void NetFailedToLoad(const AdFailedToLoadEventArgs& args) override;
    void NetOpened() override;
    void NetClosed() override { OnAdDidDismissFullScreenContent.Raise(this, {}); }
    void NetFailedToShow(const AdErrorEventArgs& args) override {
        OnAdFailedToPresentFullScreenContent.Raise(this, args);
    }
    void NetReward(const Reward& reward) override;
    bool earnsReward() const override { return true; }

  private:
    LoadCallback loadDone_;
    std::shared_ptr<RewardedInterstitialAd> awaitingAnswer_;
    RewardCallback userEarnedReward_;
};

} // namespace gw
