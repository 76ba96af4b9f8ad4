#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "kits/adsdk/AdEvent.h"
#include "kits/adsdk/AdObject.h"
#include "kits/adsdk/AdPosition.h"
#include "kits/adsdk/AdRequest.h"
#include "kits/adsdk/AdSize.h"
#include "kits/adsdk/AdValueEventArgs.h"
#include "kits/adsdk/EventArgs.h"

namespace gw {

// A banner placement. A new view is shown by default and appears once an ad has loaded into it;
// Show, Hide and SetPosition act at once on the main thread. Opening and closed are raised when
// the player opens the banner's page and comes back; the paid event comes with the click.
class BannerView : public AdObject {
  public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);

    AdEvent<EventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<EventArgs> OnAdOpening;
    AdEvent<EventArgs> OnAdClosed;
    AdEvent<AdValueEventArgs> OnPaidEvent;

    void LoadAd(const AdRequest& request);
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void SetPosition(AdPosition position) { position_ = position; }

    AdPosition position() const { return position_; }
    const AdSize& size() const { return size_; }
    // Visible with an ad in it: what the player sees.
    bool IsDrawn() const { return visible_ && loaded_ && !destroyed_; }

    BannerView(std::string adUnitId, AdSize size, AdPosition position);

  protected:
    void NetLoaded() override { OnAdLoaded.Raise(this, {}); }
    void NetFailedToLoad(const AdFailedToLoadEventArgs& args) override { OnAdFailedToLoad.Raise(this, args); }
    void NetClosed() override { OnAdClosed.Raise(this, {}); }
    void NetClicked() override;

  private:
    AdSize size_;
    std::atomic<AdPosition> position_;
    std::atomic<bool> visible_{true};
};

} // namespace gw
