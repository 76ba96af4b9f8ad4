#pragma once
#include <memory>
#include <string>

#include "kits/adsdk/FullScreenAd.h"

namespace gw {

// A full-screen ad that pays a reward when watched to its end (or when the player takes it).
class RewardedAd : public FullScreenAd {
  public:
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId)) {}
    static std::shared_ptr<RewardedAd> Create(std::string adUnitId) {
        return std::make_shared<RewardedAd>(std::move(adUnitId));
    }

    AdEvent<AdErrorEventArgs> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;

  protected:
    void NetFailedToShow(const AdErrorEventArgs& args) override { OnAdFailedToShow.Raise(this, args); }
    void NetReward(const Reward& reward) override { OnUserEarnedReward.Raise(this, reward); }
    bool earnsReward() const override { return true; }
};

} // namespace gw
