/*
 * Keeps the state for eight ad families and declares the calls that load, show, hide and query
 * them. Seven families have three ad objects, three tier flags and two fallback lists each, so a
 * load can step from High to Medium to Low; the rewarded interstitial has one object and no tiers.
 * Game code enters through the MediationHandler overrides, and the rewarded interstitial's results
 * come back through the private callbacks. Tier flags and fallback lists are static while the ad
 * objects belong to the instance, so the tier state outlives any one manager object.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/ads/AdmobGAEvents.h"
#include "game/ads/AdmobId.h"
#include "game/ads/FallbackCall.h"
#include "game/ads/FallbackList.h"
#include "game/ads/MediationHandler.h"
#include "kits/adsdk/BannerView.h"
#include "kits/adsdk/InitializationStatus.h"
#include "kits/adsdk/InterstitialAd.h"
#include "kits/adsdk/RewardedAd.h"
#include "kits/adsdk/RewardedInterstitialAd.h"

namespace gw {

// Declared ahead because the aliases below name the class before its definition. Each alias also
// declares its own tag struct in place; the tags get no body here and exist to make the fourteen
// callback types distinct, so a list's element type tells which family and tier it serves.
class AdmobAdsManager;

// The fallback lists' callback types, one per list.
using MediumECPM = FallbackCall<AdmobAdsManager, struct MediumECPMTag>;
using LowECPM = FallbackCall<AdmobAdsManager, struct LowECPMTag>;
using VideoMediumECPM = FallbackCall<AdmobAdsManager, struct VideoMediumECPMTag>;
using VideoLowECPM = FallbackCall<AdmobAdsManager, struct VideoLowECPMTag>;
using SmallBannerMediumEcpm = FallbackCall<AdmobAdsManager, struct SmallBannerMediumEcpmTag>;
using SmallBannerLowECPM = FallbackCall<AdmobAdsManager, struct SmallBannerLowECPMTag>;
using SmallAdaptiveBannerMediumECPM = FallbackCall<AdmobAdsManager, struct SmallAdaptiveBannerMediumECPMTag>;
using SmallAdaptiveBannerLowECPM = FallbackCall<AdmobAdsManager, struct SmallAdaptiveBannerLowECPMTag>;
using SmallSmartBannerMediumECPM = FallbackCall<AdmobAdsManager, struct SmallSmartBannerMediumECPMTag>;
using SmallSmartBannerLowECPM = FallbackCall<AdmobAdsManager, struct SmallSmartBannerLowECPMTag>;
using MediumBannerMediumECPM = FallbackCall<AdmobAdsManager, struct MediumBannerMediumECPMTag>;
using MediumBannerLowECPM = FallbackCall<AdmobAdsManager, struct MediumBannerLowECPMTag>;
using RewardVideoMediumEcpm = FallbackCall<AdmobAdsManager, struct RewardVideoMediumEcpmTag>;
using RewardVideoLowEcpm = FallbackCall<AdmobAdsManager, struct RewardVideoLowEcpmTag>;

// The one ad manager: kept across scene loads, it initialises the ad SDK, makes the ad objects
// and runs each format's High / Medium / Low eCPM waterfall. SDK events arrive on the SDK's
// thread; every handler only queues its work for the main thread, where all state changes.
class AdmobAdsManager : public MediationHandler {
  public:
    AdmobAdsManager() = default;
    // A copy would share the ad objects through their shared_ptrs but carry its own loaded and
    // initialised flags, and the two sets could then disagree about the same ad.
    AdmobAdsManager(const AdmobAdsManager&) = delete;
    AdmobAdsManager& operator=(const AdmobAdsManager&) = delete;

    // An inline static has one definition however many files include this header, so they all see
    // the same manager.
    static inline Ref<AdmobAdsManager> Instance;
    // One slot for the whole program, of the same type the two rewarded show calls take, so it
    // holds a single delegate at a time.
    static inline RewardUserDelegate NotifyReward;

    // Configuration, filled from the build settings' "ads" section at creation.
    bool enableTestAds = false;
    // Each set is an AdmobId, whose FromJson leaves a field at its default when the settings lack
    // it or give it a non-string value.
    AdmobId AndroidAdmob_ID;
    AdmobId IosAndroid_ID;
    AdmobId TestAdmob_ID;
    AdmobId ADMOB_ID;

    // Null until an ad object is assigned, so check before use. Ownership is shared: a callback
    // that holds its own copy keeps the ad alive after the member is reset or replaced.
    std::shared_ptr<InterstitialAd> interstitial, interstitial2, interstitial3;
    std::shared_ptr<InterstitialAd> videoAd, videoAd2, videoAd3;
    std::shared_ptr<BannerView> SmallBanner_High_ECPM, SmallBanner_Medium_ECPM, SmallBanner_Low_ECPM;
    // The key table in AdmobId.cpp has entries for banner and medium banner units but none
    // specific to adaptive or smart banners.
    std::shared_ptr<BannerView> SmallAdaptiveBannerhighEcpm, SmallAdaptiveBannerMediumEcpm,
        SmallAdaptiveBannerLowEcpm;
    std::shared_ptr<BannerView> SmallSmartBannerHighEcpm, SmallSmartBannermediumEcpm, SmallSmartBannerLowEcpm;
    std::shared_ptr<BannerView> MediumBannerHighEcpm, MediumBannerMediumEcpm, MediumBannerLowEcpm;
    std::shared_ptr<RewardedAd> rewardBasedVideoHighEcpm, rewardBasedVideoMediumEcpm, rewardBasedVideoLowEcpm;
    // A single object with no tier flags or fallback lists, so a failed load has no lower tier to
    // step to.
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;

    // The small and medium banner flags are static and keep their value when a manager is
    // destroyed; the adaptive, smart and rewarded interstitial flags below start at false with
    // each new instance.
    static inline bool isSmallBannerLoaded = false;
    static inline bool isMediumBannerLoaded = false;
    bool isSmallAdaptiveBannerLoaded = false;
    bool isSmallSmartBannerLoaded = false;
    bool rewardedInterstitialLoaded = false;

    // Tier flags: the current tier of a family is the first flag set.
    static inline bool Interstitial_High = true, Interstitial_Medium = false, Interstitial_Low = false;
    // Each family starts at High. Because the first set flag wins, moving to Medium means clearing
    // High as well as setting Medium: with true, true, false the family still counts as High, with
    // false, true, false it is Medium.
    static inline bool Video_High_Ecpm = true, Video_Medium_Ecpm = false, Video_Low_Ecpm = false;
    static inline bool SmallBanner_High_Ecpm = true, SmallBanner_Medium_Ecpm = false,
                       SmallBanner_LowEcpm = false;
    static inline bool smallAdaptiveBanner_High_Ecpm = true, SmallAdaptiveBanner_Medium_Ecpm = false,
                       SmallAdaptiveBanner_Low_Ecpm = false;
    static inline bool SmallSmartBanner_High_Ecpm = true, SmallSmartBanner_Medium_Ecpm = false,
                       SmallSmartBanner_Low_Ecpm = false;
    static inline bool MediumBanner_High_Ecpm = true, MediumBanner_Medium_Ecpm = false,
                       MediumBanner_Low_Ecpm = false;
    static inline bool RewardVideo_High_ECPM = true, RewardVideo_Medium_Ecpm = false,
                       RewardVideo_Low_Ecpm = false;

    // Fallback lists: the medium list is invoked when the High tier had no fill, the low list
    // when the Medium tier had none; their entries call the family's load operation again.
    static inline FallbackList<MediumECPM> mediumECPM;
    // These lists are static, so their entries remain when a manager goes away. Adding the same
    // operation again for a later instance would need the earlier entry considered first.
    static inline FallbackList<LowECPM> lowEcpm;
    static inline FallbackList<VideoMediumECPM> videomediumEcpm;
    static inline FallbackList<VideoLowECPM> videoLowEcpm;
    static inline FallbackList<SmallBannerMediumEcpm> SmallBannerMediumECPM;
    static inline FallbackList<SmallBannerLowECPM> SmallBannerLowEcpm;
    static inline FallbackList<SmallAdaptiveBannerMediumECPM> SmallAdaptivebannerMediumEcpm;
    static inline FallbackList<SmallAdaptiveBannerLowECPM> SmallAdaptivebannerLowEcpm;
    static inline FallbackList<SmallSmartBannerMediumECPM> SmallsmartBannermediumEcpm;
    static inline FallbackList<SmallSmartBannerLowECPM> SmallsmartBannerLowEcpm;
    static inline FallbackList<MediumBannerMediumECPM> MediumbannerMediumEcpm;
    static inline FallbackList<MediumBannerLowECPM> MediumbannerLowEcpm;
    static inline FallbackList<RewardVideoMediumEcpm> RewardVideoMediumECPM;
    static inline FallbackList<RewardVideoLowEcpm> RewardVideoLowECPM;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsRewardedAdReady() override;
    bool IsRewardedInterstitialAdReady() override;
    // The four banner queries answer from the loaded flags alone and never look at the BannerView,
    // so whoever loads or drops a banner must keep its flag in step.
    bool IsMediumBannerReady() override { return isMediumBannerLoaded; }
    bool IsSmallBannerReady() override { return isSmallBannerLoaded; }
    bool IsSmallAdaptiveBannerReady() override { return isSmallAdaptiveBannerLoaded; }
    bool IsSmallSmartBannerReady() override { return isSmallSmartBannerLoaded; }
    bool IsVideoAdReady() override;
    bool IsInterstitialAdReady() override;
    void LoadSmallBanner() override;
    void LoadMediumBanner() override;
    void LoadSmallAdaptiveBanner() override;
    void LoadSmallSmartBanner();
    void LoadInterstitial() override;
    void LoadVideo() override;
    void LoadRewardedVideo() override;
    void LoadRewardedInterstitial() override;
    void ShowInterstitial() override;
    void ShowVideo() override;
    void ShowSmallBanner(AdPosition position) override;
    void ShowSmallAdaptiveBanner(AdPosition position) override;
    void ShowSmallSmartBanner(AdPosition position) override;
    void ShowMediumBanner(AdPosition position) override;
    void HideSmallBannerEvent() override;
    void HideSmallAdaptiveBannerEvent() override;
    void HideSmallSmartBannerEvent() override;
    void HideMediumBannerEvent() override;
    void ShowRewardedVideo(RewardUserDelegate _delegate) override;
    void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) override;
    void ShowRewardedVideoBtnEvent();

  private:
    // Friends reach the private members by name, so renaming or retyping one can break code
    // outside this class.
    friend struct AdmobAdsManagerFields;
    friend struct Waterfall; // the one load, show and event path of each family

    void ReadSettings();
    void ReportMalformedUnits() const;
    void Init();
    void OnInitializationComplete(const InitializationStatus& status);
    void MediationAdapterConsent(const std::string& AdapterClassname);
    void CreateAdsObjects();
    void EventGiveReward();

    // Rewarded interstitial.
    void adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad, const AdFailedToLoadEventArgs* error);
    // Only records that the reward was earned; the Reward's type and amount are ignored. The flag
    // has to be cleared between shows, or an earlier reward would count for the next ad.
    void userEarnedRewardCallback(const Reward&) { rewardedInterstitialEarned = true; }
    void riAdFailedToPresent(const AdErrorEventArgs&);
    void riAdPresented(const EventArgs&);
    void riAdDismissed(const EventArgs&);
    void riAdRewardAfterDismiss(const EventArgs&);

    // Initialisation is tracked by two flags, one of them for banners, so setting one says nothing
    // about the other.
    bool isAdmobInitialized = false;
    bool isAdmobBannerInitialized = false;
    bool waitingForConsent = false;          // online at start, the SDK waits for the consent answer
    bool rewardedInterstitialEarned = false; // the shown rewarded interstitial was watched for its reward
};

} // namespace gw
