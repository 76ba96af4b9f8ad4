#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "kits/adsdk/AdErrorEventArgs.h"
#include "kits/adsdk/AdFailedToLoadEventArgs.h"
#include "kits/adsdk/AdRequest.h"
#include "kits/adsdk/Reward.h"

namespace gw {

class AdNetwork;

// What every SDK ad object shares: its unit, its loaded state (set by the SDK when an ad arrives,
// cleared when it is shown) and its destruction. Ad objects are held by shared pointer; answers
// still on their way to a destroyed or released object are dropped.
class AdObject : public std::enable_shared_from_this<AdObject> {
  public:
    explicit AdObject(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    const std::string& adUnitId() const { return adUnitId_; }
    bool IsLoaded() const { return loaded_; }
    // Frees the ad: it leaves the screen and raises no further events.
    void Destroy();
    bool destroyed() const { return destroyed_; }

  protected:
    friend class AdNetwork;
    // What the simulated network tells the ad; called on the SDK's thread.
    virtual void NetLoaded() = 0;
    virtual void NetFailedToLoad(const AdFailedToLoadEventArgs& args) = 0;
    virtual void NetOpened() {}
    virtual void NetClosed() {}
    virtual void NetFailedToShow(const AdErrorEventArgs&) {}
    virtual void NetReward(const Reward&) {}
    virtual void NetClicked() {}
    virtual bool earnsReward() const { return false; }

    void RequestLoad(const AdRequest& request);
    void RequestShow();

    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};

  private:
    std::string adUnitId_;
};

} // namespace gw
