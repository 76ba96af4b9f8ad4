/*
 * Defines the abstract surface between game code and a concrete ad manager. Callers find an object
 * of this type and use its virtual methods, which the manager must implement in full before it can
 * be created. Ads are loaded and shown by separate calls, with a readiness query for each format.
 * The load statuses are shared by all instances.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "game/ads/AdLoadingStatus.h"
#include "game/ads/AdType.h"
#include "kits/adsdk/AdPosition.h"

namespace gw {

// The game's only way to the ad manager. Scene triggers and buttons call these operations; the
// statics are the process-wide load statuses, 0 (NotLoaded / NOAds) until the manager sets them.
class MediationHandler : public Component {
  public:
    using RewardUserDelegate = std::function<void()>;

    // An inline static is defined here once for the whole program, so no source file has to define
    // it again.
    static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus smallAdaptiveBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus smallSmartBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus mediumBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus vAdStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus riAdStatus = AdLoadingStatus::NotLoaded;
    static inline AdType adsStatus = AdType::NOAds;

    // These are pure virtual, so leaving one out makes the manager class abstract and a compile
    // error where it is created.
    virtual bool IsRewardedAdReady() = 0;
    virtual bool IsRewardedInterstitialAdReady() = 0;
    virtual bool IsMediumBannerReady() = 0;
    virtual bool IsSmallBannerReady() = 0;
    virtual bool IsSmallAdaptiveBannerReady() = 0;
    virtual bool IsSmallSmartBannerReady() = 0;
    virtual bool IsVideoAdReady() = 0;
    virtual bool IsInterstitialAdReady() = 0;
    virtual void LoadSmallBanner() = 0;
    virtual void LoadMediumBanner() = 0;
    virtual void LoadSmallAdaptiveBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadVideo() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void LoadRewardedInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowVideo() = 0;
    virtual void ShowSmallBanner(AdPosition position) = 0;
    virtual void ShowSmallAdaptiveBanner(AdPosition position) = 0;
    virtual void ShowSmallSmartBanner(AdPosition position) = 0;
    virtual void ShowMediumBanner(AdPosition position) = 0;
    virtual void HideSmallBannerEvent() = 0;
    virtual void HideSmallAdaptiveBannerEvent() = 0;
    virtual void HideSmallSmartBannerEvent() = 0;
    virtual void HideMediumBannerEvent() = 0;
    // The callback takes no arguments, so it must capture what it needs. It may run after the
    // object that asked has gone: capture a Ref and test it, as RewardedVideoAdz does.
    virtual void ShowRewardedVideo(RewardUserDelegate _delegate) = 0;
    virtual void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) = 0;

    // These wrappers are not virtual and hold no state. Each forwards to a virtual method, so an
    // override of that method changes both ways of calling it.
    void ShowSbanner(AdPosition pos) { ShowSmallBanner(pos); }
    void ShowMbanner(AdPosition pos) { ShowMediumBanner(pos); }
    void hideSmallBanner() { HideSmallBannerEvent(); }
    void HideSmallAdaptiveBanner() { HideSmallAdaptiveBannerEvent(); }
    void hideMediumBanner() { HideMediumBannerEvent(); }
};

} // namespace gw
