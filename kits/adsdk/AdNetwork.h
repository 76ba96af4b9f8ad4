#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kits/adsdk/AdPosition.h"
#include "kits/adsdk/AdProfile.h"
#include "kits/adsdk/AdSize.h"
#include "kits/adsdk/InitializationStatus.h"
#include "kits/adsdk/SdkThread.h"

namespace gw {

class AdObject;
class BannerView;

// The simulated ad network behind the SDK stand-in. Requests, shows and script actions are
// handed to the SDK's thread; answers come back as SDK events on that thread after the profile's
// latency, measured on the engine's unscaled clock. The thread advances only from the main
// thread's queue (once per frame while anything is pending), so a run replays identically.
class AdNetwork {
  public:
    static AdNetwork& Instance();

    // Main thread, before the first request.
    void UseProfile(AdProfile profile);
    const AdProfile& profile() const { return profile_; }

    // Main thread, from the SDK's public objects.
    using InitCallback = std::function<void(const InitializationStatus&)>;
    void Initialize(InitCallback done);
    void Load(std::shared_ptr<AdObject> ad, bool nonPersonalised);
    void Show(std::shared_ptr<AdObject> ad);
    void Withdraw(const AdObject& ad);
    void ListBanner(const std::shared_ptr<BannerView>& banner);

    // A script's "ad ACTION [ARGS]": close, reward, click [UNIT], print screen|sdk|requests. Returns an
    // error text, empty on success.
    std::string Command(const std::vector<std::string>& args);

    // What the player sees, for the window runner to draw (main thread).
    struct ScreenBanner {
        std::string adUnitId;
        AdSize size;
        AdPosition position;
    };
    struct ScreenState {
        std::string fullScreenUnit; // empty when no full-screen ad or ad page is up
        std::vector<ScreenBanner> banners;
    };
    ScreenState Screen() const;
    bool initialized() const { return initialized_; }
    int requestsSent() const { return requests_; }
    // Of the requests that reached the network, those that asked for non-personalised ads.
    int nonPersonalisedRequests() const { return nonPersonalised_; }

  private:
    AdNetwork() = default;
    double Now() const;
    void Post(SdkThread::Task task);
    void EnsurePump();
    void Pump();
    // SDK thread:
    void Present(const std::shared_ptr<AdObject>& ad, double at);
    void Finish(bool playedToEnd);
    std::string CloseOnScreen();
    std::string RewardOnScreen();
    std::string ClickOnScreen(const std::shared_ptr<BannerView>& banner, double at);
    std::shared_ptr<BannerView> VisibleBanner(const std::string& adUnitId) const;
    std::string RunNow(std::function<std::string(double)> action);

    SdkThread thread_;
    AdProfile profile_ = AdProfile::Default();
    std::atomic<bool> initialized_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> nonPersonalised_{0};

    // Main thread only.
    bool pumpQueued_ = false;
    std::int64_t pumpFrame_ = 0;
    std::uint64_t pumpGeneration_ = 0;
    bool posted_ = false;
    double nextDue_ = 0.0;
    mutable std::mutex bannersMutex_;
    std::vector<std::weak_ptr<BannerView>> banners_;

    // SDK thread only (read by the main thread while the SDK thread waits).
    std::map<std::string, size_t, std::less<>> answered_;
    std::shared_ptr<AdObject> onScreen_;
    std::uint64_t showing_ = 0;
    bool rewarded_ = false;
};

} // namespace gw
