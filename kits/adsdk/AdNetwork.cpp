/*
 * Plays the part of an ad network by turning loads, shows and script commands into timed tasks on
 * the SDK thread. A call on the main thread notes the time and goes through Post, which queues a
 * pump; the pump advances the thread to the current time, and due tasks raise events on the ad
 * objects. Present and Finish bracket the one ad that can hold the screen, and script commands go
 * through RunNow, which advances the thread at once instead of waiting for a pump.
 */
#include "kits/adsdk/AdNetwork.h"

#include <cstdio>
#include <limits>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "kits/adsdk/AdObject.h"
#include "kits/adsdk/AdUnitId.h"
#include "kits/adsdk/BannerView.h"

namespace gw {
namespace {
constexpr const char* kInvalidUnit = "Invalid ad unit identifier.";
constexpr const char* kScreenBusy = "Another full-screen ad is on screen.";
constexpr const char* kNotReady = "The ad has not loaded.";
} // namespace

AdNetwork& AdNetwork::Instance() {
    static AdNetwork network;
    return network;
}

void AdNetwork::UseProfile(AdProfile profile) {
    profile_ = std::move(profile);
}

double AdNetwork::Now() const {
    return Time::unscaledTimeAsDouble;
}

// Setting `posted_` makes the next pump advance the thread even when `nextDue_` is still ahead,
// because the new task is not counted in `nextDue_` yet.
void AdNetwork::Post(SdkThread::Task task) {
    thread_.Post(std::move(task));
    posted_ = true;
    EnsurePump();
}

// One pump waits in the main-thread queue while anything is pending. A pump that has not run a
// frame after it was queued was dropped with the queue; a new one replaces it, and the stale one,
// should it still run, does nothing.
void AdNetwork::EnsurePump() {
    // A pump queued in frame 10 blocks another in frames 10 and 11; from frame 12 it counts as
    // lost and is replaced.
    if (pumpQueued_ && (Time::frameCount == pumpFrame_ || Time::frameCount == pumpFrame_ + 1)) return;
    pumpQueued_ = true;
    pumpFrame_ = Time::frameCount;
    const std::uint64_t generation = ++pumpGeneration_;
    MainThreadQueue::Enqueue([this, generation] {
        if (generation == pumpGeneration_) Pump();
    });
}

void AdNetwork::Pump() {
    // Cleared first, or the EnsurePump call at the end would take this running pump for one still
    // waiting and queue nothing.
    pumpQueued_ = false;
    const double now = Now();
    if (posted_ || now + 1e-9 >= nextDue_) {
        // Cleared before AdvanceTo, so that a Post made while the tasks run still counts for the
        // next pump.
        posted_ = false;
        nextDue_ = thread_.AdvanceTo(now);
    }
    // Infinity means nothing is scheduled, so pumping stops until the next Post.
    if (nextDue_ != std::numeric_limits<double>::infinity()) EnsurePump();
}

void AdNetwork::Initialize(InitCallback done) {
    // Taken at the call, not when the task runs, so the wait does not grow with the pump's delay:
    // a call at 2.0 with a latency of 0.1 is due at 2.1.
    const double at = Now();
    Post([this, at, done = std::move(done)] {
        thread_.Schedule(at + profile_.initLatency, [this, done] {
            initialized_ = true;
            done(InitializationStatus(profile_.adapters));
        });
    });
}

void AdNetwork::Load(std::shared_ptr<AdObject> ad, bool nonPersonalised) {
    const double at = Now();
    Post([this, at, nonPersonalised, ad = std::move(ad)] {
        // The scheduled answer holds the ad only weakly, so waiting for it does not keep a
        // released ad alive.
        std::weak_ptr<AdObject> target = ad;
        const std::string& unit = ad->adUnitId();
        if (!AdUnitId::IsUnitId(unit)) {
            // Refused by the SDK itself: nothing reaches the network.
            thread_.Schedule(at, [target] {
                if (auto a = target.lock(); a && !a->destroyed()) a->NetFailedToLoad({kInvalidUnit});
            });
            return;
        }
        ++requests_;
        if (nonPersonalised) ++nonPersonalised_;
        // The answer is picked when the request is handled, not when it arrives, so answers follow
        // request order. With noFill then fill, the first load gets index 0 and fails; the second
        // gets index 1 and fills.
        const AdProfile::Answer answer = profile_.AnswerFor(unit, answered_[unit]++);
        thread_.Schedule(at + profile_.LatencyFor(unit), [target, answer] {
            auto a = target.lock();
            if (!a || a->destroyed()) return;
            // Set before the event, so a handler that asks IsLoaded sees the new state. A no fill
            // also clears the flag left by an earlier load.
            a->loaded_ = answer.fill;
            if (answer.fill)
                a->NetLoaded();
            else
                a->NetFailedToLoad({answer.failure});
        });
    });
}

void AdNetwork::Show(std::shared_ptr<AdObject> ad) {
    const double at = Now();
    Post([this, at, ad = std::move(ad)] {
        if (ad->destroyed()) return;
        // A busy screen is tested before `loaded_` is cleared, so a refused ad stays loaded and
        // can be shown later.
        if (onScreen_) return ad->NetFailedToShow({kScreenBusy});
        if (!ad->IsLoaded()) return ad->NetFailedToShow({kNotReady});
        ad->loaded_ = false; // an ad plays once
        Present(ad, at);
        ad->NetOpened();
    });
}

void AdNetwork::Present(const std::shared_ptr<AdObject>& ad, double at) {
    onScreen_ = ad;
    rewarded_ = false;
    // The number ties the timer to this showing. If showing 1 is closed early and showing 2
    // starts, the timer of 1 finds 2 and leaves the new ad alone.
    const std::uint64_t show = ++showing_;
    const double stay = profile_.AutoCloseFor(ad->adUnitId());
    if (stay > 0.0)
        thread_.Schedule(at + stay, [this, show] {
            if (onScreen_ && showing_ == show) Finish(true);
        });
}

void AdNetwork::Finish(bool playedToEnd) {
    // The local pointer keeps the ad alive through both events while the screen is already free.
    // The reward comes before the close, and is skipped if a script has already granted it.
    std::shared_ptr<AdObject> ad = std::move(onScreen_);
    onScreen_.reset();
    if (playedToEnd && ad->earnsReward() && !rewarded_) ad->NetReward(Reward{});
    ad->NetClosed();
}

void AdNetwork::Withdraw(const AdObject& ad) {
    // The pointer is only compared, never followed, because the ad may be gone when the task runs.
    // No close event is raised.
    const AdObject* gone = &ad;
    Post([this, gone] {
        if (onScreen_.get() == gone) onScreen_.reset();
    });
}

void AdNetwork::ListBanner(const std::shared_ptr<BannerView>& banner) {
    std::lock_guard lock(bannersMutex_);
    banners_.push_back(banner);
}

std::shared_ptr<BannerView> AdNetwork::VisibleBanner(const std::string& adUnitId) const {
    std::lock_guard lock(bannersMutex_);
    for (const auto& weak : banners_) {
        // Released banners stay in the list as expired entries and are skipped here.
        auto b = weak.lock();
        if (b && b->IsDrawn() && (adUnitId.empty() || b->adUnitId() == adUnitId)) return b;
    }
    return nullptr;
}

// Runs a script action on the SDK thread at the current moment and waits for its verdict.
std::string AdNetwork::RunNow(std::function<std::string(double)> action) {
    auto verdict = std::make_shared<std::string>();
    const double at = Now();
    Post([verdict, at, action = std::move(action)] { *verdict = action(at); });
    // AdvanceTo runs the task right below, so the pump queued by Post has no need to advance for
    // it again.
    posted_ = false;
    nextDue_ = thread_.AdvanceTo(at);
    if (nextDue_ != std::numeric_limits<double>::infinity()) EnsurePump();
    return *verdict;
}

std::string AdNetwork::CloseOnScreen() {
    if (!onScreen_) return "ad close: no ad is on screen";
    Finish(false);
    return {};
}

std::string AdNetwork::RewardOnScreen() {
    if (!onScreen_ || !onScreen_->earnsReward()) return "ad reward: no rewarded ad is on screen";
    // A second reward command for the same showing succeeds without raising the event again.
    if (!rewarded_) {
        rewarded_ = true;
        onScreen_->NetReward(Reward{});
    }
    return {};
}

std::string AdNetwork::ClickOnScreen(const std::shared_ptr<BannerView>& banner, double at) {
    // An ad already on screen takes the click, even when the command named a banner.
    if (onScreen_) {
        onScreen_->NetClicked();
        return {};
    }
    if (!banner) return "ad click: no ad is on screen";
    // A banner click opens the ad's page over the game until it is closed.
    Present(banner, at);
    // The call goes through AdObject because its friendship is what opens the protected event
    // methods to this class.
    static_cast<AdObject&>(*banner).NetClicked();
    return {};
}

std::string AdNetwork::Command(const std::vector<std::string>& args) {
    const std::string action = args.empty() ? std::string{} : args[0];
    if (action == "close" && args.size() == 1) return RunNow([this](double) { return CloseOnScreen(); });
    if (action == "reward" && args.size() == 1) return RunNow([this](double) { return RewardOnScreen(); });
    if (action == "click" && args.size() <= 2) {
        auto banner = VisibleBanner(args.size() == 2 ? args[1] : std::string{});
        return RunNow([this, banner](double at) { return ClickOnScreen(banner, at); });
    }
    if (action == "print" && args.size() == 2 &&
        (args[1] == "screen" || args[1] == "sdk" || args[1] == "requests")) {
        // The empty action advances the thread first, so requests posted earlier in this frame are
        // in the printed figures.
        RunNow([](double) { return std::string{}; });
        std::string line;
        if (args[1] == "sdk") {
            line = "ad sdk = initialized:" + std::string(initialized_ ? "true" : "false") +
                   " requests:" + std::to_string(requests_);
        } else if (args[1] == "requests") {
            line = "ad requests = personalised:" + std::to_string(requests_ - nonPersonalised_) +
                   " non-personalised:" + std::to_string(nonPersonalised_);
        } else {
            const ScreenState s = Screen();
            line = "ad screen = full:" + (s.fullScreenUnit.empty() ? std::string("none") : s.fullScreenUnit) +
                   " banners:[";
            for (size_t i = 0; i < s.banners.size(); ++i) {
                if (i) line += ", ";
                line += s.banners[i].adUnitId + " " + s.banners[i].size.ToString() + " @" +
                        std::to_string(static_cast<int>(s.banners[i].position));
            }
            line += "]";
        }
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        return {};
    }
    return "usage: ad close | ad reward | ad click [UNIT] | ad print screen|sdk|requests";
}

AdNetwork::ScreenState AdNetwork::Screen() const {
    ScreenState s;
    if (onScreen_) s.fullScreenUnit = onScreen_->adUnitId();
    std::lock_guard lock(bannersMutex_);
    for (const auto& weak : banners_)
        if (auto b = weak.lock(); b && b->IsDrawn())
            s.banners.push_back({b->adUnitId(), b->size(), b->position()});
    return s;
}

} // namespace gw
