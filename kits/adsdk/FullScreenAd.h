#pragma once
#include <string>

#include "kits/adsdk/AdEvent.h"
#include "kits/adsdk/AdObject.h"
#include "kits/adsdk/AdRequest.h"
#include "kits/adsdk/EventArgs.h"

namespace gw {

// What every full-screen ad has: loaded once, shown once (showing clears the loaded state, and the
// game makes a new object for the next ad), with the events of its life on screen.
class FullScreenAd : public AdObject {
  public:
    explicit FullScreenAd(std::string adUnitId) : AdObject(std::move(adUnitId)) {}

    AdEvent<EventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<EventArgs> OnAdOpening;
    AdEvent<EventArgs> OnAdClosed;
    AdEvent<EventArgs> OnAdClicked;

    void LoadAd(const AdRequest& request) { RequestLoad(request); }
    // Shows the loaded ad; does nothing when none has loaded.
    void Show() { RequestShow(); }

  protected:
    void NetLoaded() override { OnAdLoaded.Raise(this, {}); }
    void NetFailedToLoad(const AdFailedToLoadEventArgs& args) override { OnAdFailedToLoad.Raise(this, args); }
    void NetOpened() override { OnAdOpening.Raise(this, {}); }
    void NetClosed() override { OnAdClosed.Raise(this, {}); }
    void NetClicked() override { OnAdClicked.Raise(this, {}); }
};

} // namespace gw
