#pragma once
#include <memory>
#include <string>

#include "kits/adsdk/AdEvent.h"
#include "kits/adsdk/AdObject.h"
#include "kits/adsdk/AdRequest.h"
#include "kits/adsdk/EventArgs.h"

namespace gw {

// A full-screen ad that pays a reward when watched to its end (or when the player takes it).
class RewardedAd : public AdObject {
  public:
    explicit RewardedAd(std::string adUnitId) : AdObject(std::move(adUnitId)) {}
    static std::shared_ptr<RewardedAd> Create(std::string adUnitId) {
        return std::make_shared<RewardedAd>(std::move(adUnitId));
    }

    AdEvent<EventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<EventArgs> OnAdOpening;
    AdEvent<AdErrorEventArgs> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;
    AdEvent<EventArgs> OnAdClosed;
    AdEvent<EventArgs> OnAdClicked;

    void LoadAd(const AdRequest&) { RequestLoad(); }
    void Show() { RequestShow(); }

  protected:
    void NetLoaded() override { OnAdLoaded.Raise(this, {}); }
    void NetFailedToLoad(const AdFailedToLoadEventArgs& args) override { OnAdFailedToLoad.Raise(this, args); }
    void NetOpened() override { OnAdOpening.Raise(this, {}); }
    void NetClosed() override { OnAdClosed.Raise(this, {}); }
    void NetFailedToShow(const AdErrorEventArgs& args) override { OnAdFailedToShow.Raise(this, args); }
    void NetReward(const Reward& reward) override { OnUserEarnedReward.Raise(this, reward); }
    void NetClicked() override { OnAdClicked.Raise(this, {}); }
    bool earnsReward() const override { return true; }
};

} // namespace gw
