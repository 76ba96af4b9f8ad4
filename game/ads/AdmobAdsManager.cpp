#include "game/ads/AdmobAdsManager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ads/AdmobGA_Helper.h"
#include "game/ads/Logging.h"
#include "game/shell/Constantss.h"
#include "game/shell/SavedKeys.h"
#include "kits/adsdk/MobileAds.h"
#include "kits/adsdk/MobileAdsEventExecutor.h"

namespace gw {

struct AdmobAdsManagerFields {
    static constexpr auto isAdmobInitialized = &AdmobAdsManager::isAdmobInitialized;
    static constexpr auto isAdmobBannerInitialized = &AdmobAdsManager::isAdmobBannerInitialized;
};

GW_COMPONENT(AdmobAdsManager) {
    t.base<MediationHandler>()
        .field("isAdmobInitialized", AdmobAdsManagerFields::isAdmobInitialized)
        .field("isAdmobBannerInitialized", AdmobAdsManagerFields::isAdmobBannerInitialized)
        .field("isSmallAdaptiveBannerLoaded", &AdmobAdsManager::isSmallAdaptiveBannerLoaded)
        .field("isSmallSmartBannerLoaded", &AdmobAdsManager::isSmallSmartBannerLoaded)
        .field("rewardedInterstitialLoaded", &AdmobAdsManager::rewardedInterstitialLoaded)
        .op("LoadSmallSmartBanner", &AdmobAdsManager::LoadSmallSmartBanner)
        .op("ShowRewardedVideoBtnEvent", &AdmobAdsManager::ShowRewardedVideoBtnEvent);
}

GW_STATIC_HOLDER(AdmobAdsManager) {
    h.field("isSmallBannerLoaded", &AdmobAdsManager::isSmallBannerLoaded)
        .field("isMediumBannerLoaded", &AdmobAdsManager::isMediumBannerLoaded)
        .field("Interstitial_High", &AdmobAdsManager::Interstitial_High)
        .field("Interstitial_Medium", &AdmobAdsManager::Interstitial_Medium)
        .field("Interstitial_Low", &AdmobAdsManager::Interstitial_Low)
        .field("Video_High_Ecpm", &AdmobAdsManager::Video_High_Ecpm)
        .field("Video_Medium_Ecpm", &AdmobAdsManager::Video_Medium_Ecpm)
        .field("Video_Low_Ecpm", &AdmobAdsManager::Video_Low_Ecpm)
        .field("SmallBanner_High_Ecpm", &AdmobAdsManager::SmallBanner_High_Ecpm)
        .field("SmallBanner_Medium_Ecpm", &AdmobAdsManager::SmallBanner_Medium_Ecpm)
        .field("SmallBanner_LowEcpm", &AdmobAdsManager::SmallBanner_LowEcpm)
        .field("smallAdaptiveBanner_High_Ecpm", &AdmobAdsManager::smallAdaptiveBanner_High_Ecpm)
        .field("SmallAdaptiveBanner_Medium_Ecpm", &AdmobAdsManager::SmallAdaptiveBanner_Medium_Ecpm)
        .field("SmallAdaptiveBanner_Low_Ecpm", &AdmobAdsManager::SmallAdaptiveBanner_Low_Ecpm)
        .field("SmallSmartBanner_High_Ecpm", &AdmobAdsManager::SmallSmartBanner_High_Ecpm)
        .field("SmallSmartBanner_Medium_Ecpm", &AdmobAdsManager::SmallSmartBanner_Medium_Ecpm)
        .field("SmallSmartBanner_Low_Ecpm", &AdmobAdsManager::SmallSmartBanner_Low_Ecpm)
        .field("MediumBanner_High_Ecpm", &AdmobAdsManager::MediumBanner_High_Ecpm)
        .field("MediumBanner_Medium_Ecpm", &AdmobAdsManager::MediumBanner_Medium_Ecpm)
        .field("MediumBanner_Low_Ecpm", &AdmobAdsManager::MediumBanner_Low_Ecpm)
        .field("RewardVideo_High_ECPM", &AdmobAdsManager::RewardVideo_High_ECPM)
        .field("RewardVideo_Medium_Ecpm", &AdmobAdsManager::RewardVideo_Medium_Ecpm)
        .field("RewardVideo_Low_Ecpm", &AdmobAdsManager::RewardVideo_Low_Ecpm);
}

namespace {
using M = AdmobAdsManager;

// The load operations' and the interstitial show's internet test: carrier data or local network.
bool Online() {
    const NetworkReachability r = Application::internetReachability();
    return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Report(AdmobGAEvents e) {
    AdmobGA_Helper::GA_Log(e);
}
void Log(const std::string& message) {
    Logging::Log(message);
}

void SetFlags(bool& high, bool& medium, bool& low, bool h, bool m, bool l) {
    high = h;
    medium = m;
    low = l;
}

// Texts from the settings reach the log; keep each on its own line.
std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

bool g_initStarted = false;
bool g_malformedReported = false;
} // namespace

template <class Args> auto AdmobAdsManager::Queued(void (AdmobAdsManager::*step)(const Args&)) {
    Ref<AdmobAdsManager> self(this);
    return [self, step](AdObject*, const Args& args) {
        MobileAdsEventExecutor::ExecuteInUpdate([self, step, args] {
            if (AdmobAdsManager* m = self.get()) (m->*step)(args);
        });
    };
}

// --- creation and initialisation -----------------------------------------------------------

void AdmobAdsManager::Awake() {
    // The engine has no screen sleep setting to switch off; the window keeps the display awake.
    if (Instance) {
        World::Current().Destroy(gameObject());
    } else {
        Instance = this;
        World::Current().DontDestroyOnLoad(gameObject());
    }
    ReadSettings();
    ADMOB_ID = enableTestAds ? TestAdmob_ID : AndroidAdmob_ID;
    if (Instance.get() == this) ReportMalformedUnits();
    if (Application::systemMemorySize() <= 1024) {
        Debug::Log("QZ >> System Memory is less than or equal to 1024, Not Showing Ads");
        adsStatus = AdType::NOAds;
    } else {
        Debug::Log("QZ >> System Memory is greater than 1024, Showing Ads");
        adsStatus = AdType::Ads;
    }
}

void AdmobAdsManager::ReadSettings() {
    const nlohmann::json& settings = BuildSettings::document();
    const nlohmann::json ads = settings.contains("ads") ? settings["ads"] : nlohmann::json::object();
    if (!ads.is_object()) return;
    enableTestAds =
        ads.contains("useTestAds") && ads["useTestAds"].is_boolean() && ads["useTestAds"].get<bool>();
    if (ads.contains("android")) AndroidAdmob_ID = AdmobId::FromJson(ads["android"]);
    if (ads.contains("ios")) IosAndroid_ID = AdmobId::FromJson(ads["ios"]);
    if (ads.contains("test")) TestAdmob_ID = AdmobId::FromJson(ads["test"]);
}

// An identifier of the wrong form is a deployment mistake: say so once, and the SDK refuses to
// send any request for it.
void AdmobAdsManager::ReportMalformedUnits() const {
    if (g_malformedReported) return;
    g_malformedReported = true;
    for (const auto& [field, value] : ADMOB_ID.MalformedUnits())
        Log("QZ >> Admob: " + std::string(field) + " is not an ad unit identifier (\"" + Printable(*value) +
            "\"); its ads are never requested");
}

void AdmobAdsManager::Start() {
    if (Instance.get() != this || g_initStarted) return;
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    g_initStarted = true;
    Init();
}

void AdmobAdsManager::Init() {
    Report(AdmobGAEvents::Initializing);
    Ref<AdmobAdsManager> self(this);
    // Completion comes on the SDK's thread; its steps run on the main thread so that no load can
    // act between the adapter check and the creation of the ad objects.
    MobileAds::Initialize([self](const InitializationStatus& status) {
        MobileAdsEventExecutor::ExecuteInUpdate([self, status] {
            if (AdmobAdsManager* m = self.get()) m->OnInitializationComplete(status);
        });
    });
}

void AdmobAdsManager::OnInitializationComplete(const InitializationStatus& status) {
    Log("QZ >> Admob:Initialized");
    Report(AdmobGAEvents::Initialized);
    for (const auto& [className, adapter] : status.getAdapterStatusMap()) {
        if (adapter.InitializationState == AdapterState::NotReady) {
            Log("QZ >> Adapter: " + adapter.Description + " not ready.Name=" + className);
            Report(AdmobGAEvents::AdaptersNotInitialized);
        } else {
            Log("QZ >> Adapter: " + className + " is initialized.");
            MediationAdapterConsent(className);
        }
    }
    CreateAdsObjects();
    LoadRewardedVideo();
    LoadSmallBanner();
    LoadMediumBanner();
    LoadInterstitial();
}

void AdmobAdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
    if (AdapterClassname.find("ExampleClass") != std::string::npos) {
        isAdmobInitialized = true;
        isAdmobBannerInitialized = true;
    }
    if (AdapterClassname.find("MobileAds") != std::string::npos) {
        isAdmobInitialized = true;
        isAdmobBannerInitialized = true;
    }
}

void AdmobAdsManager::CreateAdsObjects() {
    interstitial = InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
    interstitial2 = InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM);
    interstitial3 = InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM);
    videoAd = InterstitialAd::Create(ADMOB_ID.ADMOB_VIDEO_AD_ID_HIGH_ECPM);
    videoAd2 = InterstitialAd::Create(ADMOB_ID.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM);
    videoAd3 = InterstitialAd::Create(ADMOB_ID.ADMOB_VIDEO_AD_ID_LOW_ECPM);
    rewardBasedVideoHighEcpm = RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID_High_ECPM);
    rewardBasedVideoMediumEcpm = RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID_Medium_ECPM);
    rewardBasedVideoLowEcpm = RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID_Low_ECPM);
}

// --- interstitial ------------------------------------------------------------------------------

bool AdmobAdsManager::IsInterstitialAdReady() {
    const auto& ad = Interstitial_High ? interstitial : (Interstitial_Medium ? interstitial2 : interstitial3);
    return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadInterstitial() {
    if (!isAdmobInitialized || IsInterstitialAdReady() || iAdStatus == AdLoadingStatus::Loading ||
        Constantss::adsRemoteConfigStatus == "0" || adsStatus == AdType::NOAds || !Online())
        return;
    InterstitialAd* ad = nullptr;
    if (Interstitial_High) {
        Log("QZ >> Admob:iad:LoadRequest_H_Ecpm");
        mediumECPM.Add({this, &M::LoadInterstitial});
        Report(AdmobGAEvents::LoadInterstitialHighAd);
        BindInterstitialHigh();
        ad = interstitial.get();
    } else if (Interstitial_Medium) {
        Log("QZ >> Admob:iad:LoadRequest_M_Ecpm");
        lowEcpm.Add({this, &M::LoadInterstitial});
        Report(AdmobGAEvents::LoadInterstitialMediumAd);
        BindInterstitialMedium();
        ad = interstitial2.get();
    } else if (Interstitial_Low) {
        Log("QZ >> Admob:iad:LoadRequest_L_Ecpm");
        Report(AdmobGAEvents::LoadInterstitialLowAd);
        BindInterstitialLow();
        ad = interstitial3.get();
    } else {
        return;
    }
    if (ad) ad->LoadAd(AdRequest{});
    iAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::BindInterstitialHigh() {
    if (!interstitial) return;
    interstitial->OnAdLoaded += Queued(&M::iAdLoadedHigh);
    interstitial->OnAdFailedToLoad += Queued(&M::iAdNoFillHigh);
    interstitial->OnAdOpening += Queued(&M::iAdOpenedHigh);
    interstitial->OnAdClosed += Queued(&M::iAdClosedHigh);
}

void AdmobAdsManager::BindInterstitialMedium() {
    if (!interstitial2) return;
    interstitial2->OnAdLoaded += Queued(&M::iAdLoadedMedium);
    interstitial2->OnAdFailedToLoad += Queued(&M::iAdNoFillMedium);
    interstitial2->OnAdOpening += Queued(&M::iAdOpenedMedium);
    interstitial2->OnAdClosed += Queued(&M::iAdClosedMedium);
}

void AdmobAdsManager::BindInterstitialLow() {
    if (!interstitial3) return;
    interstitial3->OnAdLoaded += Queued(&M::iAdLoadedLow);
    interstitial3->OnAdFailedToLoad += Queued(&M::iAdNoFillLow);
    interstitial3->OnAdOpening += Queued(&M::iAdOpenedLow);
    interstitial3->OnAdClosed += Queued(&M::iAdClosedLow);
}

void AdmobAdsManager::ShowInterstitial() {
    if (!isAdmobInitialized) return;
    struct Tier {
        const char* showCall;
        AdmobGAEvents showEvent;
        const char* willDisplay;
        AdmobGAEvents willDisplayEvent;
        InterstitialAd* ad;
    };
    Tier tier;
    if (Interstitial_High)
        tier = {"QZ >> Admob:iad:ShowCall_H_Ecpm", AdmobGAEvents::ShowInterstitialAdHigh,
                "QZ >> Admob:iad:WillDisplay", AdmobGAEvents::InterstitialAdWillDisplayHigh,
                interstitial.get()};
    else if (Interstitial_Medium)
        tier = {"QZ >> Admob:iad:ShowCall_M_Ecmp", AdmobGAEvents::ShowInterstitialAdMedium,
                "QZ >> Admob:iad:WillDisplay_M_Ecpm", AdmobGAEvents::InterstitialAdWillDisplayMedium,
                interstitial2.get()};
    else if (Interstitial_Low)
        tier = {"QZ >> Admob:iad:ShowCall_L_Ecmp", AdmobGAEvents::ShowInterstitialAdLow,
                "QZ >> Admob:iad:WillDisplay", AdmobGAEvents::InterstitialAdWillDisplayLow,
                interstitial3.get()};
    else
        return;
    if (Online()) {
        Log(tier.showCall);
        Report(tier.showEvent);
    } else {
        Debug::Log("QZ >> Admob:iad:ShowCall:Offline");
        Report(AdmobGAEvents::InterstialOffline);
    }
    if (tier.ad && tier.ad->IsLoaded()) {
        Log(tier.willDisplay);
        Report(tier.willDisplayEvent);
        tier.ad->Show();
    }
}

void AdmobAdsManager::iAdLoadedHigh(const EventArgs&) {
    if (!Interstitial_High) return;
    iAdStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:iad:Loaded_H_Ecpm");
    Report(AdmobGAEvents::InterstitialAdLoadedHigh);
    mediumECPM.Remove({this, &M::LoadInterstitial});
    SetFlags(Interstitial_High, Interstitial_Medium, Interstitial_Low, true, false, false);
}

void AdmobAdsManager::iAdLoadedMedium(const EventArgs&) {
    if (!Interstitial_Medium) return;
    iAdStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:iad:Loaded_M_Ecpm");
    Report(AdmobGAEvents::InterstitialAdLoadedMedium);
    lowEcpm.Remove({this, &M::LoadInterstitial});
    SetFlags(Interstitial_High, Interstitial_Medium, Interstitial_Low, true, false, false);
}

void AdmobAdsManager::iAdLoadedLow(const EventArgs&) {
    if (!Interstitial_Low) return;
    iAdStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:iad:Loaded_L_Ecpm");
    Report(AdmobGAEvents::InterstitialAdLoadedLow);
    SetFlags(Interstitial_High, Interstitial_Medium, Interstitial_Low, true, false, false);
}

void AdmobAdsManager::iAdNoFillHigh(const AdFailedToLoadEventArgs& args) {
    if (!Interstitial_High) return;
    iAdStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:iad:NoInventory_H_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::InterstitialAdNoInventoryHigh);
    Interstitial_High = false;
    Interstitial_Medium = true;
    if (!mediumECPM.empty()) mediumECPM.Invoke();
}

void AdmobAdsManager::iAdNoFillMedium(const AdFailedToLoadEventArgs& args) {
    if (!Interstitial_Medium) return;
    iAdStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:iad:NoInventory_M_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::InterstitialAdNoInventoryMedium);
    SetFlags(Interstitial_High, Interstitial_Medium, Interstitial_Low, false, false, true);
    if (!lowEcpm.empty()) lowEcpm.Invoke();
}

void AdmobAdsManager::iAdNoFillLow(const AdFailedToLoadEventArgs& args) {
    if (!Interstitial_Low) return;
    iAdStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:iad:NoInventory_L_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::InterstitialAdNoInventorylow);
    SetFlags(Interstitial_High, Interstitial_Medium, Interstitial_Low, true, false, false);
}

void AdmobAdsManager::iAdOpenedHigh(const EventArgs&) {
    iAdStatus = AdLoadingStatus::NotLoaded;
    Constantss::isAdPlaying = true;
    if (!Interstitial_High) return;
    Report(AdmobGAEvents::InterstitialAdDisplayedHigh);
    Log("QZ >> Admob:iad:Displayed_H_Ecpm");
    mediumECPM.Remove({this, &M::LoadInterstitial});
}

void AdmobAdsManager::iAdOpenedMedium(const EventArgs&) {
    iAdStatus = AdLoadingStatus::NotLoaded;
    Constantss::isAdPlaying = true;
    if (!Interstitial_Medium) return;
    Report(AdmobGAEvents::InterstitialAdDisplayedMedium);
    Log("QZ >> Admob:iad:Displayed_M_Ecpm");
    lowEcpm.Remove({this, &M::LoadInterstitial});
}

void AdmobAdsManager::iAdOpenedLow(const EventArgs&) {
    iAdStatus = AdLoadingStatus::NotLoaded;
    Constantss::isAdPlaying = true;
    Report(AdmobGAEvents::InterstitialAdDisplayedLow);
    Log("QZ >> Admob:iad:Displayed_L_Ecpm");
}

void AdmobAdsManager::iAdClosedHigh(const EventArgs&) {
    Report(AdmobGAEvents::InterstitialAdClosed_High_ECPM);
    Constantss::isAdPlaying = false;
    iAdStatus = AdLoadingStatus::NotLoaded;
    if (!Interstitial_High) return;
    if (interstitial) interstitial->Destroy();
    interstitial = InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
    mediumECPM.Remove({this, &M::LoadInterstitial});
    Log("QZ >> Admob:iad:Closed_H_Ecpm");
    SetFlags(Interstitial_High, Interstitial_Medium, Interstitial_Low, true, false, false);
}

void AdmobAdsManager::iAdClosedMedium(const EventArgs&) {
    Report(AdmobGAEvents::InterstitialAdClosed_Medium_ECPM);
    Constantss::isAdPlaying = false;
    iAdStatus = AdLoadingStatus::NotLoaded;
    if (!Interstitial_Medium) return;
    lowEcpm.Remove({this, &M::LoadInterstitial});
    if (interstitial2) interstitial2->Destroy();
    interstitial2 = InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM);
    Log("QZ >> Admob:iad:Closed_M_Ecpm");
    SetFlags(Interstitial_High, Interstitial_Medium, Interstitial_Low, true, false, false);
}

void AdmobAdsManager::iAdClosedLow(const EventArgs&) {
    Report(AdmobGAEvents::InterstitialAdClosed_Low_ECPM);
    Constantss::isAdPlaying = false;
    iAdStatus = AdLoadingStatus::NotLoaded;
    if (!Interstitial_Low) return;
    if (interstitial3) interstitial3->Destroy();
    interstitial3 = InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM);
    SetFlags(Interstitial_High, Interstitial_Medium, Interstitial_Low, true, false, false);
    Log("QZ >> Admob:iad:Closed_L_Ecpm");
}

// --- video interstitial ----------------------------------------------------------------------

bool AdmobAdsManager::IsVideoAdReady() {
    const auto& ad = Video_High_Ecpm ? videoAd : (Video_Medium_Ecpm ? videoAd2 : videoAd3);
    return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadVideo() {
    if (!isAdmobInitialized || IsVideoAdReady() || vAdStatus == AdLoadingStatus::Loading ||
        Constantss::adsRemoteConfigStatus == "0" || adsStatus == AdType::NOAds || !Online())
        return;
    InterstitialAd* ad = nullptr;
    if (Video_High_Ecpm) {
        Log("QZ >> Admob:vad:LoadRequest_H_ECPM");
        videomediumEcpm.Add({this, &M::LoadVideo});
        Report(AdmobGAEvents::LoadVideoAd_High_ECPM);
        BindVideoHigh();
        ad = videoAd.get();
    } else if (Video_Medium_Ecpm) {
        Log("QZ >> Admob:vad:LoadRequest_M_ECPM");
        videoLowEcpm.Add({this, &M::LoadVideo});
        Report(AdmobGAEvents::LoadVideoAd_Medium_ECPM);
        BindVideoMedium();
        ad = videoAd2.get();
    } else if (Video_Low_Ecpm) {
        Log("QZ >> Admob:vad:LoadRequest_L_ECPM");
        Report(AdmobGAEvents::LoadVideoAd_Low_ECPM);
        BindVideoLow();
        ad = videoAd3.get();
    } else {
        return;
    }
    if (ad) ad->LoadAd(AdRequest{});
    vAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::BindVideoHigh() {
    if (!videoAd) return;
    videoAd->OnAdLoaded += Queued(&M::vAdLoadedHigh);
    videoAd->OnAdFailedToLoad += Queued(&M::vAdNoFillHigh);
    videoAd->OnAdOpening += Queued(&M::vAdOpenedHigh);
    videoAd->OnAdClosed += Queued(&M::vAdClosedHigh);
}

void AdmobAdsManager::BindVideoMedium() {
    if (!videoAd2) return;
    videoAd2->OnAdLoaded += Queued(&M::vAdLoadedMedium);
    videoAd2->OnAdFailedToLoad += Queued(&M::vAdNoFillMedium);
    videoAd2->OnAdOpening += Queued(&M::vAdOpenedMedium);
    videoAd2->OnAdClosed += Queued(&M::vAdClosedMedium);
}

void AdmobAdsManager::BindVideoLow() {
    if (!videoAd3) return;
    videoAd3->OnAdLoaded += Queued(&M::vAdLoadedLow);
    videoAd3->OnAdFailedToLoad += Queued(&M::vAdNoFillLow);
    videoAd3->OnAdOpening += Queued(&M::vAdOpenedLow);
    videoAd3->OnAdClosed += Queued(&M::vAdClosedLow);
}

void AdmobAdsManager::ShowVideo() {
    const char* showCall;
    AdmobGAEvents showEvent;
    const char* willDisplay;
    AdmobGAEvents willDisplayEvent;
    InterstitialAd* ad;
    if (Video_High_Ecpm) {
        showCall = "QZ >> Admob:vad:ShowCall_H_Ecpm";
        showEvent = AdmobGAEvents::ShowVideoAd_H_ECPM;
        willDisplay = "QZ >> Admob:vad:WillDisplay";
        willDisplayEvent = AdmobGAEvents::VideoAdWillDisplay_H_ECPM;
        ad = videoAd.get();
    } else if (Video_Medium_Ecpm) {
        showCall = "QZ >> Admob:vad:ShowCall_M_Ecpm";
        showEvent = AdmobGAEvents::ShowVideoAd_M_ECPM;
        willDisplay = "QZ >> Admob:vad:WillDisplay_M_Ecpm";
        willDisplayEvent = AdmobGAEvents::VideoAdWillDisplay_M_ECPM;
        ad = videoAd2.get();
    } else if (Video_Low_Ecpm) {
        showCall = "QZ >> Admob:vad:ShowCall_L_Ecpm";
        showEvent = AdmobGAEvents::ShowVideoAd_L_ECPM;
        willDisplay = "QZ >> Admob:vad:WillDisplay_L_Ecpm";
        willDisplayEvent = AdmobGAEvents::VideoAdWillDisplay_L_ECPM;
        ad = videoAd3.get();
    } else {
        return;
    }
    Log(showCall);
    Report(showEvent);
    if (ad && ad->IsLoaded()) {
        Log(willDisplay);
        Report(willDisplayEvent);
        ad->Show();
    }
}

void AdmobAdsManager::vAdLoadedHigh(const EventArgs&) {
    if (!Video_High_Ecpm) return;
    vAdStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:vad:Loaded");
    Report(AdmobGAEvents::VideoAdLoaded_H_ECPM);
    videomediumEcpm.Remove({this, &M::LoadVideo});
}

void AdmobAdsManager::vAdLoadedMedium(const EventArgs&) {
    vAdStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:vad:Loaded");
    Report(AdmobGAEvents::VideoAdLoaded_M_ECPM);
    videoLowEcpm.Remove({this, &M::LoadVideo});
}

void AdmobAdsManager::vAdLoadedLow(const EventArgs&) {
    vAdStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:vad:Loaded");
    Report(AdmobGAEvents::VideoAdLoaded_L_ECPM);
}

void AdmobAdsManager::vAdNoFillHigh(const AdFailedToLoadEventArgs& args) {
    if (!Video_High_Ecpm) return;
    vAdStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:vad:NoInventory :: " + args.ToString());
    Report(AdmobGAEvents::VideoAdNoInventory_H_ECPM);
    Video_High_Ecpm = false;
    Video_Medium_Ecpm = true;
    if (!videomediumEcpm.empty()) videomediumEcpm.Invoke();
}

void AdmobAdsManager::vAdNoFillMedium(const AdFailedToLoadEventArgs& args) {
    if (!Video_Medium_Ecpm) return;
    vAdStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:vad:NoInventory :: " + args.ToString());
    Report(AdmobGAEvents::VideoAdNoInventory_M_ECPM);
    SetFlags(Video_High_Ecpm, Video_Medium_Ecpm, Video_Low_Ecpm, false, false, true);
    if (!videoLowEcpm.empty()) videoLowEcpm.Invoke();
}

void AdmobAdsManager::vAdNoFillLow(const AdFailedToLoadEventArgs& args) {
    vAdStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:vad:NoInventory :: " + args.ToString());
    Report(AdmobGAEvents::VideoAdNoInventory_L_ECPM);
}

void AdmobAdsManager::vAdOpenedHigh(const EventArgs&) {
    if (!Video_High_Ecpm) return;
    vAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:vad:Displayed_H_ECPM");
    Report(AdmobGAEvents::VideoAdDisplayed_H_ECPM);
    Constantss::isAdPlaying = true;
}

void AdmobAdsManager::vAdOpenedMedium(const EventArgs&) {
    vAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:vad:Displayed");
    Report(AdmobGAEvents::VideoAdDisplayed_M_ECPM);
    Constantss::isAdPlaying = true;
}

void AdmobAdsManager::vAdOpenedLow(const EventArgs&) {
    vAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:vad:Displayed");
    Report(AdmobGAEvents::VideoAdDisplayed_L_ECPM);
    Constantss::isAdPlaying = true;
}

void AdmobAdsManager::vAdClosedHigh(const EventArgs&) {
    if (Video_High_Ecpm) {
        if (videoAd) videoAd->Destroy();
        videoAd = InterstitialAd::Create(ADMOB_ID.ADMOB_VIDEO_AD_ID_HIGH_ECPM);
        BindVideoHigh();
        videomediumEcpm.Remove({this, &M::LoadVideo});
    }
    vAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:vad:Closed");
    Report(AdmobGAEvents::VideoAdClosed_High_ECPM);
    Constantss::isAdPlaying = false;
}

void AdmobAdsManager::vAdClosedMedium(const EventArgs&) {
    if (Video_Medium_Ecpm) {
        if (videoAd2) videoAd2->Destroy();
        videoAd2 = InterstitialAd::Create(ADMOB_ID.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM);
        videoLowEcpm.Remove({this, &M::LoadVideo});
        BindVideoMedium();
    }
    vAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:vad:Closed");
    Report(AdmobGAEvents::VideoAdClosed_Medium_ECPM);
    Constantss::isAdPlaying = false;
}

void AdmobAdsManager::vAdClosedLow(const EventArgs&) {
    if (videoAd3) videoAd3->Destroy();
    videoAd3 = InterstitialAd::Create(ADMOB_ID.ADMOB_VIDEO_AD_ID_LOW_ECPM);
    BindVideoLow();
    vAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:vad:Closed");
    Report(AdmobGAEvents::VideoAdClosed_Low_ECPM);
    Constantss::isAdPlaying = false;
}

// --- small banner ----------------------------------------------------------------------------

void AdmobAdsManager::LoadSmallBanner() {
    if (IsSmallBannerReady() || smallBannerStatus == AdLoadingStatus::Loading || adsStatus == AdType::NOAds ||
        !Online())
        return;
    BannerView* view = nullptr;
    if (SmallBanner_High_Ecpm) {
        Log("QZ >> Admob:smallBanner:LoadRequest_H_Ecpm");
        Report(AdmobGAEvents::LoadSmallBanner_H_Ecpm);
        SmallBannerMediumECPM.Add({this, &M::LoadSmallBanner});
        SmallBanner_High_ECPM =
            BannerView::Create(ADMOB_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM, AdSize::Banner(), AdPosition::Top);
        BindSmallBannerHigh();
        view = SmallBanner_High_ECPM.get();
    } else if (SmallBanner_Medium_Ecpm) {
        Log("QZ >> Admob:smallBanner:LoadRequest_M_Ecpm");
        Report(AdmobGAEvents::LoadSmallBanner_M_Ecpm);
        SmallBannerLowEcpm.Add({this, &M::LoadSmallBanner});
        SmallBanner_Medium_ECPM =
            BannerView::Create(ADMOB_ID.ADMOB_BANNER_AD_ID_MEDIUM__ECPM, AdSize::Banner(), AdPosition::Top);
        BindSmallBannerMedium();
        view = SmallBanner_Medium_ECPM.get();
    } else if (SmallBanner_LowEcpm) {
        Log("QZ >> Admob:smallBanner:LoadRequest_L_Ecpm");
        Report(AdmobGAEvents::LoadSmallBanner_L_Ecpm);
        SmallBanner_Low_ECPM =
            BannerView::Create(ADMOB_ID.ADMOB_BANNER_AD_ID_LOW__ECPM, AdSize::Banner(), AdPosition::Top);
        BindSmallBannerLow();
        view = SmallBanner_Low_ECPM.get();
    } else {
        return;
    }
    view->LoadAd(AdRequest{});
}

void AdmobAdsManager::BindSmallBannerHigh() {
    SmallBanner_High_ECPM->OnAdLoaded += Queued(&M::sbLoadedHigh);
    SmallBanner_High_ECPM->OnAdFailedToLoad += Queued(&M::sbNoFillHigh);
    SmallBanner_High_ECPM->OnAdOpening += Queued(&M::sbOpeningHigh);
    SmallBanner_High_ECPM->OnAdClosed += Queued(&M::sbClosedHigh);
}

void AdmobAdsManager::BindSmallBannerMedium() {
    SmallBanner_Medium_ECPM->OnAdLoaded += Queued(&M::sbLoadedMedium);
    SmallBanner_Medium_ECPM->OnAdFailedToLoad += Queued(&M::sbNoFillMedium);
    SmallBanner_Medium_ECPM->OnAdOpening += Queued(&M::sbOpeningMedium);
    SmallBanner_Medium_ECPM->OnAdClosed += Queued(&M::sbClosedMedium);
}

void AdmobAdsManager::BindSmallBannerLow() {
    SmallBanner_Low_ECPM->OnAdLoaded += Queued(&M::sbLoadedLow);
    SmallBanner_Low_ECPM->OnAdFailedToLoad += Queued(&M::sbNoFillLow);
    SmallBanner_Low_ECPM->OnAdOpening += Queued(&M::sbOpeningLow);
    SmallBanner_Low_ECPM->OnAdClosed += Queued(&M::sbClosedLow);
}

void AdmobAdsManager::ShowSmallBanner(AdPosition position) {
    hideSmallBanner();
    hideMediumBanner();
    if (!isAdmobInitialized || !isAdmobBannerInitialized) return;
    try {
        if (SmallBanner_High_Ecpm) {
            Log("QZ >> Admob:smallBanner:ShowCall_H_Ecpm");
            Report(AdmobGAEvents::ShowSmallBanner_H_Ecpm);
            if (SmallBanner_High_ECPM) {
                Log("QZ >> Admob:smallBanner:WillDisplay");
                SmallBanner_High_ECPM->Hide();
                SmallBanner_High_ECPM->Show();
                SmallBanner_High_ECPM->SetPosition(position);
            }
        } else if (SmallBanner_Medium_Ecpm) {
            Log("QZ >> Admob:smallBanner:ShowCall_M_Ecpm");
            Report(AdmobGAEvents::ShowSmallBanner_M_Ecpm);
            if (SmallBanner_Medium_ECPM) {
                Log("QZ >> Admob:smallBanner:WillDisplay_M_Ecpm");
                SmallBanner_Medium_ECPM->Hide();
                SmallBanner_Medium_ECPM->Show();
                SmallBanner_Medium_ECPM->SetPosition(position);
            }
        } else if (SmallBanner_LowEcpm) {
            Log("QZ >> Admob:smallBanner:ShowCall_L_Ecpm");
            Report(AdmobGAEvents::ShowSmallBanner_L_Ecpm);
            if (SmallBanner_Low_ECPM) {
                Log("QZ >> Admob:smallBanner:WillDisplay_L_Ecpm");
                SmallBanner_Low_ECPM->Hide();
                SmallBanner_Low_ECPM->Show();
                SmallBanner_Low_ECPM->SetPosition(position);
            } else {
                LoadSmallBanner();
            }
        }
    } catch (const std::exception& e) {
        Log(std::string("Small Banner Error: ") + e.what());
    }
}

void AdmobAdsManager::HideSmallBannerEvent() {
    for (const auto* view : {&SmallBanner_High_ECPM, &SmallBanner_Medium_ECPM, &SmallBanner_Low_ECPM}) {
        if (!*view) continue;
        Log("QZ >> Admob:smallBanner:Hide");
        (*view)->Hide();
    }
}

void AdmobAdsManager::sbLoadedHigh(const EventArgs&) {
    if (!SmallBanner_High_Ecpm) return;
    smallBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:smallBanner:Loaded_H_Ecpm");
    Report(AdmobGAEvents::SmallBannerLoaded_H_Ecpm);
    SmallBannerMediumECPM.Remove({this, &M::LoadSmallBanner});
    isSmallBannerLoaded = true;
}

void AdmobAdsManager::sbLoadedMedium(const EventArgs&) {
    if (!SmallBanner_Medium_Ecpm) return;
    smallBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:smallBanner:Loaded_M_Ecpm");
    Report(AdmobGAEvents::SmallBannerLoaded_M_Ecpm);
    SmallBannerLowEcpm.Remove({this, &M::LoadSmallBanner});
    isSmallBannerLoaded = true;
}

void AdmobAdsManager::sbLoadedLow(const EventArgs&) {
    if (!SmallBanner_LowEcpm) return;
    smallBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:smallBanner:Loaded_L_Ecpm");
    Report(AdmobGAEvents::SmallBannerLoaded_L_Ecpm);
    isSmallBannerLoaded = true;
}

void AdmobAdsManager::sbNoFillHigh(const AdFailedToLoadEventArgs& args) {
    if (!SmallBanner_High_Ecpm) return;
    smallBannerStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:smallBanner:NoInventory_H_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::SmallBannerNoInventory_H_Ecpm);
    isSmallBannerLoaded = false;
    SmallBanner_High_Ecpm = false;
    SmallBanner_Medium_Ecpm = true;
    if (!SmallBannerMediumECPM.empty()) SmallBannerMediumECPM.Invoke();
}

void AdmobAdsManager::sbNoFillMedium(const AdFailedToLoadEventArgs& args) {
    if (!SmallBanner_Medium_Ecpm) return;
    smallBannerStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:smallBanner:NoInventory_M_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::SmallBannerNoInventory_M_Ecpm);
    isSmallBannerLoaded = false;
    SetFlags(SmallBanner_High_Ecpm, SmallBanner_Medium_Ecpm, SmallBanner_LowEcpm, false, false, true);
    if (!SmallBannerLowEcpm.empty()) SmallBannerLowEcpm.Invoke();
}

void AdmobAdsManager::sbNoFillLow(const AdFailedToLoadEventArgs& args) {
    if (!SmallBanner_LowEcpm) return;
    smallBannerStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:smallBanner:NoInventory_L_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::SmallBannerNoInventory_L_Ecpm);
    isSmallBannerLoaded = false;
}

void AdmobAdsManager::sbOpeningHigh(const EventArgs&) {
    if (!SmallBanner_High_Ecpm) return;
    Log("QZ >> Admob:smallBanner:Displayed_H_Ecpm");
    Report(AdmobGAEvents::SmallBannerDisplayed_H_Ecpm);
    SmallBannerMediumECPM.Remove({this, &M::LoadSmallBanner});
}

void AdmobAdsManager::sbOpeningMedium(const EventArgs&) {
    if (!SmallBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:smallBanner:Displayed_M_Ecpm");
    Report(AdmobGAEvents::SmallBannerDisplayed_M_Ecpm);
    SmallBannerLowEcpm.Remove({this, &M::LoadSmallBanner});
}

void AdmobAdsManager::sbOpeningLow(const EventArgs&) {
    if (!SmallBanner_LowEcpm) return;
    Log("QZ >> Admob:smallBanner:Displayed_L_Ecpm");
    Report(AdmobGAEvents::SmallBannerDisplayed_L_Ecpm);
}

void AdmobAdsManager::sbClosedHigh(const EventArgs&) {
    if (!SmallBanner_High_Ecpm) return;
    Log("QZ >> Admob:smallBanner:Closed_H_Ecpm");
    Report(AdmobGAEvents::SmallBannerClosed_H_Ecpm);
    SmallBannerMediumECPM.Remove({this, &M::LoadSmallBanner});
}

void AdmobAdsManager::sbClosedMedium(const EventArgs&) {
    if (!SmallBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:smallBanner:Closed_M_Ecpm");
    Report(AdmobGAEvents::SmallBannerClosed_M_Ecpm);
    SmallBannerLowEcpm.Remove({this, &M::LoadSmallBanner});
}

void AdmobAdsManager::sbClosedLow(const EventArgs&) {
    if (!SmallBanner_LowEcpm) return;
    Log("QZ >> Admob:smallBanner:Closed_L_Ecpm");
    Report(AdmobGAEvents::SmallBannerClosed_L_Ecpm);
}

// --- medium rectangle ------------------------------------------------------------------------

void AdmobAdsManager::LoadMediumBanner() {
    if (IsMediumBannerReady() || mediumBannerStatus == AdLoadingStatus::Loading ||
        adsStatus == AdType::NOAds || !Online())
        return;
    BannerView* view = nullptr;
    if (MediumBanner_High_Ecpm) {
        Log("QZ >> Admob:mediumBanner:LoadRequest_H_Ecpm");
        MediumbannerMediumEcpm.Add({this, &M::LoadMediumBanner});
        Report(AdmobGAEvents::LoadMediumBanner_H_Ecpm);
        MediumBannerHighEcpm = BannerView::Create(ADMOB_ID.ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
                                                  AdSize::MediumRectangle(), AdPosition::BottomLeft);
        BindMediumBannerHigh();
        view = MediumBannerHighEcpm.get();
    } else if (MediumBanner_Medium_Ecpm) {
        Log("QZ >> Admob:mediumBanner:LoadRequest_M_Ecpm");
        MediumbannerLowEcpm.Add({this, &M::LoadMediumBanner});
        Report(AdmobGAEvents::LoadMediumBanner_M_Ecpm);
        MediumBannerMediumEcpm = BannerView::Create(ADMOB_ID.ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
                                                    AdSize::MediumRectangle(), AdPosition::BottomLeft);
        BindMediumBannerMedium();
        view = MediumBannerMediumEcpm.get();
    } else if (MediumBanner_Low_Ecpm) {
        Log("QZ >> Admob:mediumBanner:LoadRequest_L_Ecpm");
        Report(AdmobGAEvents::LoadMediumBanner_L_Ecpm);
        MediumBannerLowEcpm = BannerView::Create(ADMOB_ID.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM,
                                                 AdSize::MediumRectangle(), AdPosition::BottomLeft);
        BindMediumBannerLow();
        view = MediumBannerLowEcpm.get();
    } else {
        return;
    }
    view->LoadAd(AdRequest{});
    // The rectangle waits hidden until a trigger asks for it.
    view->Hide();
}

void AdmobAdsManager::BindMediumBannerHigh() {
    MediumBannerHighEcpm->OnAdLoaded += Queued(&M::mbLoadedHigh);
    MediumBannerHighEcpm->OnAdFailedToLoad += Queued(&M::mbNoFillHigh);
    MediumBannerHighEcpm->OnAdOpening += Queued(&M::mbOpeningHigh);
    MediumBannerHighEcpm->OnAdClosed += Queued(&M::mbClosedHigh);
}

void AdmobAdsManager::BindMediumBannerMedium() {
    MediumBannerMediumEcpm->OnAdLoaded += Queued(&M::mbLoadedMedium);
    MediumBannerMediumEcpm->OnAdFailedToLoad += Queued(&M::mbNoFillMedium);
    MediumBannerMediumEcpm->OnAdOpening += Queued(&M::mbOpeningMedium);
    MediumBannerMediumEcpm->OnAdClosed += Queued(&M::mbClosedMedium);
}

void AdmobAdsManager::BindMediumBannerLow() {
    MediumBannerLowEcpm->OnAdLoaded += Queued(&M::mbLoadedLow);
    MediumBannerLowEcpm->OnAdFailedToLoad += Queued(&M::mbNoFillLow);
    MediumBannerLowEcpm->OnAdOpening += Queued(&M::mbOpeningLow);
    MediumBannerLowEcpm->OnAdClosed += Queued(&M::mbClosedLow);
}

void AdmobAdsManager::ShowMediumBanner(AdPosition position) {
    if (!isAdmobInitialized || !isAdmobBannerInitialized) return;
    try {
        if (MediumBanner_High_Ecpm) {
            Log("QZ >> Admob:mediumBanner:ShowCall_H_Ecpm");
            Report(AdmobGAEvents::ShowMediumBanner_H_Ecpm);
            if (MediumBannerHighEcpm) {
                Log("QZ >> Admob:mediumBanner:WillDisplay_H_Ecpm");
                MediumBannerHighEcpm->Hide();
                MediumBannerHighEcpm->Show();
                MediumBannerHighEcpm->SetPosition(position);
            }
        } else if (MediumBanner_Medium_Ecpm) {
            Log("QZ >> Admob:mediumBanner:ShowCall_M_Ecpm");
            Report(AdmobGAEvents::ShowMediumBanner_M_Ecpm);
            if (MediumBannerMediumEcpm) {
                Log("QZ >> Admob:mediumBanner:WillDisplay_M_Ecpm");
                MediumBannerMediumEcpm->Hide();
                MediumBannerMediumEcpm->Show();
                MediumBannerMediumEcpm->SetPosition(position);
            }
        } else if (MediumBanner_Low_Ecpm) {
            Log("QZ >> Admob:mediumBanner:ShowCall_L_Ecpm");
            Report(AdmobGAEvents::ShowMediumBanner_L_Ecpm);
            if (MediumBannerLowEcpm) {
                Log("QZ >> Admob:mediumBanner:WillDisplay_L_Ecpm");
                MediumBannerLowEcpm->Hide();
                MediumBannerLowEcpm->Show();
                MediumBannerLowEcpm->SetPosition(position);
            } else {
                Log("QZ >> Admob:mediumBanner:AdNotLoaded");
                LoadMediumBanner();
            }
        }
    } catch (const std::exception& e) {
        Log(std::string("Medium Banner Error: ") + e.what());
    }
}

void AdmobAdsManager::HideMediumBannerEvent() {
    for (const auto* view : {&MediumBannerHighEcpm, &MediumBannerMediumEcpm, &MediumBannerLowEcpm}) {
        if (!*view) continue;
        Log("QZ >> Admob:mediumBanner:Hide");
        (*view)->Hide();
    }
}

void AdmobAdsManager::mbLoadedHigh(const EventArgs&) {
    if (!MediumBanner_High_Ecpm) return;
    mediumBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:mediumBanner:Loaded_H_Ecpm");
    Report(AdmobGAEvents::MediumBannerLoaded_H_Ecpm);
    MediumbannerMediumEcpm.Remove({this, &M::LoadMediumBanner});
    isMediumBannerLoaded = true;
}

void AdmobAdsManager::mbLoadedMedium(const EventArgs&) {
    if (!MediumBanner_Medium_Ecpm) return;
    mediumBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:mediumBanner:Loaded_M_Ecpm");
    Report(AdmobGAEvents::MediumBannerLoaded_M_Ecpm);
    MediumbannerLowEcpm.Remove({this, &M::LoadMediumBanner});
    isMediumBannerLoaded = true;
}

void AdmobAdsManager::mbLoadedLow(const EventArgs&) {
    if (!MediumBanner_Low_Ecpm) return;
    mediumBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:mediumBanner:Loaded_L_Ecpm");
    Report(AdmobGAEvents::MediumBannerLoaded_L_Ecpm);
    isMediumBannerLoaded = true;
}

void AdmobAdsManager::mbNoFillHigh(const AdFailedToLoadEventArgs& args) {
    if (!MediumBanner_High_Ecpm) return;
    mediumBannerStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:mediumBanner:NoInventory_H_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::MediumBannerNoInventory_H_Ecpm);
    MediumBanner_High_Ecpm = false;
    MediumBanner_Medium_Ecpm = true;
    isMediumBannerLoaded = false;
    if (!MediumbannerMediumEcpm.empty()) MediumbannerMediumEcpm.Invoke();
}

void AdmobAdsManager::mbNoFillMedium(const AdFailedToLoadEventArgs& args) {
    if (!MediumBanner_Medium_Ecpm) return;
    mediumBannerStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:mediumBanner:NoInventory_M_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::MediumBannerNoInventory_M_Ecpm);
    SetFlags(MediumBanner_High_Ecpm, MediumBanner_Medium_Ecpm, MediumBanner_Low_Ecpm, false, false, true);
    isMediumBannerLoaded = false;
    if (!MediumbannerLowEcpm.empty()) MediumbannerLowEcpm.Invoke();
}

void AdmobAdsManager::mbNoFillLow(const AdFailedToLoadEventArgs& args) {
    if (!MediumBanner_Low_Ecpm) return;
    mediumBannerStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:mediumBanner:NoInventory_L_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::MediumBannerNoInventory_L_Ecpm);
    isMediumBannerLoaded = false;
}

void AdmobAdsManager::mbOpeningHigh(const EventArgs&) {
    if (!MediumBanner_High_Ecpm) return;
    Log("QZ >> Admob:mediumBanner:Displayed_H_Ecpm");
    Report(AdmobGAEvents::MediumBannerDisplayed_H_Ecpm);
    MediumbannerMediumEcpm.Remove({this, &M::LoadMediumBanner});
}

void AdmobAdsManager::mbOpeningMedium(const EventArgs&) {
    if (!MediumBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:mediumBanner:Displayed_M_Ecpm");
    Report(AdmobGAEvents::MediumBannerDisplayed_M_Ecpm);
    MediumbannerLowEcpm.Remove({this, &M::LoadMediumBanner});
}

void AdmobAdsManager::mbOpeningLow(const EventArgs&) {
    if (!MediumBanner_Low_Ecpm) return;
    Log("QZ >> Admob:mediumBanner:Displayed_L_Ecpm");
    Report(AdmobGAEvents::MediumBannerDisplayed_L_Ecpm);
}

void AdmobAdsManager::mbClosedHigh(const EventArgs&) {
    if (!MediumBanner_High_Ecpm) return;
    Log("QZ >> Admob:mediumBanner:Closed");
    Report(AdmobGAEvents::MediumBannerClosed_H_Ecpm);
    MediumbannerMediumEcpm.Remove({this, &M::LoadMediumBanner});
}

void AdmobAdsManager::mbClosedMedium(const EventArgs&) {
    if (!MediumBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:mediumBanner:Closed");
    Report(AdmobGAEvents::MediumBannerClosed_M_Ecpm);
    MediumbannerLowEcpm.Remove({this, &M::LoadMediumBanner});
}

void AdmobAdsManager::mbClosedLow(const EventArgs&) {
    if (!MediumBanner_Low_Ecpm) return;
    Log("QZ >> Admob:mediumBanner:Closed");
    Report(AdmobGAEvents::MediumBannerClosed_L_Ecpm);
}

// --- small adaptive banner -------------------------------------------------------------------

void AdmobAdsManager::LoadSmallAdaptiveBanner() {
    if (IsSmallAdaptiveBannerReady() || smallAdaptiveBannerStatus == AdLoadingStatus::Loading ||
        adsStatus == AdType::NOAds || !Online())
        return;
    std::shared_ptr<BannerView>* slot = nullptr;
    const std::string* unit = nullptr;
    if (smallAdaptiveBanner_High_Ecpm) {
        Log("QZ >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm");
        SmallAdaptivebannerMediumEcpm.Add({this, &M::LoadSmallAdaptiveBanner});
        Report(AdmobGAEvents::LoadSmallAdaptiveBanner_H_Ecpm);
        slot = &SmallAdaptiveBannerhighEcpm;
        unit = &ADMOB_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM;
    } else if (SmallAdaptiveBanner_Medium_Ecpm) {
        Log("QZ >> Admob:smallAdaptiveBanner:LoadRequest_M_Ecpm");
        SmallAdaptivebannerLowEcpm.Add({this, &M::LoadSmallAdaptiveBanner});
        Report(AdmobGAEvents::LoadSmallAdaptiveBanner_M_Ecpm);
        slot = &SmallAdaptiveBannerMediumEcpm;
        unit = &ADMOB_ID.ADMOB_BANNER_AD_ID_MEDIUM__ECPM;
    } else if (SmallAdaptiveBanner_Low_Ecpm) {
        Log("QZ >> Admob:smallAdaptiveBanner:LoadRequest_L_Ecpm");
        Report(AdmobGAEvents::LoadSmallAdaptiveBanner_L_Ecpm);
        slot = &SmallAdaptiveBannerLowEcpm;
        unit = &ADMOB_ID.ADMOB_BANNER_AD_ID_LOW__ECPM;
    } else {
        return;
    }
    if (*slot) (*slot)->Destroy();
    *slot = BannerView::Create(
        *unit, AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
        AdPosition::Top);
    if (slot == &SmallAdaptiveBannerhighEcpm)
        BindAdaptiveHigh();
    else if (slot == &SmallAdaptiveBannerMediumEcpm)
        BindAdaptiveMedium();
    else
        BindAdaptiveLow();
    (*slot)->LoadAd(AdRequest{});
}

void AdmobAdsManager::BindAdaptiveHigh() {
    auto& v = *SmallAdaptiveBannerhighEcpm;
    v.OnAdLoaded += Queued(&M::abLoadedHigh);
    v.OnAdFailedToLoad += Queued(&M::abNoFillHigh);
    v.OnAdOpening += Queued(&M::abOpeningHigh);
    v.OnAdClosed += Queued(&M::abClosedHigh);
    v.OnPaidEvent += Queued(&M::abClickedHigh);
}

void AdmobAdsManager::BindAdaptiveMedium() {
    auto& v = *SmallAdaptiveBannerMediumEcpm;
    v.OnAdLoaded += Queued(&M::abLoadedMedium);
    v.OnAdFailedToLoad += Queued(&M::abNoFillMedium);
    v.OnAdOpening += Queued(&M::abOpeningMedium);
    v.OnAdClosed += Queued(&M::abClosedMedium);
    v.OnPaidEvent += Queued(&M::abClickedMedium);
}

void AdmobAdsManager::BindAdaptiveLow() {
    auto& v = *SmallAdaptiveBannerLowEcpm;
    v.OnAdLoaded += Queued(&M::abLoadedLow);
    v.OnAdFailedToLoad += Queued(&M::abNoFillLow);
    v.OnAdOpening += Queued(&M::abOpeningLow);
    v.OnAdClosed += Queued(&M::abClosedLow);
    v.OnPaidEvent += Queued(&M::abClickedLow);
}

void AdmobAdsManager::ShowSmallAdaptiveBanner(AdPosition position) {
    if (!isAdmobInitialized || !isAdmobBannerInitialized) return;
    try {
        if (smallAdaptiveBanner_High_Ecpm) {
            Log("QZ >> Admob:smallAdaptiveBanner:ShowCall_H_Ecpm");
            Report(AdmobGAEvents::ShowSmallAdaptiveBanner_H_Ecpm);
            if (SmallAdaptiveBannerhighEcpm) {
                Log("QZ >> Admob:smallAdaptiveBanner:WillDisplay_H_Ecpm");
                SmallAdaptiveBannerhighEcpm->Hide();
                SmallAdaptiveBannerhighEcpm->Show();
                SmallAdaptiveBannerhighEcpm->SetPosition(position);
            }
        } else if (SmallAdaptiveBanner_Medium_Ecpm) {
            Log("QZ >> Admob:smallAdaptiveBanner:ShowCall_M_Ecpm");
            Report(AdmobGAEvents::ShowSmallAdaptiveBanner_M_Ecpm);
            if (SmallAdaptiveBannerMediumEcpm) {
                Log("QZ >> Admob:smallAdaptiveBanner:WillDisplay_M_Ecpm");
                SmallAdaptiveBannerMediumEcpm->Hide();
                SmallAdaptiveBannerMediumEcpm->Show();
                SmallAdaptiveBannerMediumEcpm->SetPosition(position);
            }
        } else if (SmallAdaptiveBanner_Low_Ecpm) {
            Log("QZ >> Admob:smallAdaptiveBanner:ShowCall_L_Ecpm");
            Report(AdmobGAEvents::ShowSmallAdaptiveBanner_L_Ecpm);
            if (SmallAdaptiveBannerLowEcpm) {
                Log("QZ >> Admob:smallAdaptiveBanner:WillDisplay_L_Ecpm");
                SmallAdaptiveBannerLowEcpm->Hide();
                SmallAdaptiveBannerLowEcpm->Show();
                SmallAdaptiveBannerLowEcpm->SetPosition(position);
            } else {
                Log("QZ >> Admob:smallAdaptiveBanner:AdNotLoaded_L_Ecpm");
                LoadSmallAdaptiveBanner();
            }
        }
    } catch (const std::exception& e) {
        Log(std::string("Small Adaptive Banner Error: ") + e.what());
    }
}

void AdmobAdsManager::HideSmallAdaptiveBannerEvent() {
    for (const auto* view :
         {&SmallAdaptiveBannerhighEcpm, &SmallAdaptiveBannerMediumEcpm, &SmallAdaptiveBannerLowEcpm}) {
        if (!*view) continue;
        Log("QZ >> Admob:smallAdaptiveBanner:Hide");
        (*view)->Hide();
    }
}

void AdmobAdsManager::abLoadedHigh(const EventArgs&) {
    if (!smallAdaptiveBanner_High_Ecpm) return;
    smallAdaptiveBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:smallAdaptiveBanner:Loaded_H_Ecpm");
    Report(AdmobGAEvents::SmallAdaptiveBannerLoaded_H_Ecpm);
    isSmallAdaptiveBannerLoaded = true;
    SmallAdaptivebannerMediumEcpm.Remove({this, &M::LoadSmallAdaptiveBanner});
}

void AdmobAdsManager::abLoadedMedium(const EventArgs&) {
    if (!SmallAdaptiveBanner_Medium_Ecpm) return;
    smallAdaptiveBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:smallAdaptiveBanner:Loaded_M_Ecpm");
    Report(AdmobGAEvents::SmallAdaptiveBannerLoaded_M_Ecpm);
    isSmallAdaptiveBannerLoaded = true;
    SmallAdaptivebannerLowEcpm.Remove({this, &M::LoadSmallAdaptiveBanner});
}

void AdmobAdsManager::abLoadedLow(const EventArgs&) {
    if (!SmallAdaptiveBanner_Low_Ecpm) return;
    smallAdaptiveBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:smallAdaptiveBanner:Loaded_L_Ecpm");
    Report(AdmobGAEvents::SmallAdaptiveBannerLoaded_L_Ecpm);
    isSmallAdaptiveBannerLoaded = true;
}

void AdmobAdsManager::abNoFillHigh(const AdFailedToLoadEventArgs& args) {
    if (!smallAdaptiveBanner_High_Ecpm) return;
    smallAdaptiveBannerStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:smallAdaptiveBanner:NoInventory_H_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::SmallAdaptiveBannerNoInventory_H_Ecpm);
    isSmallAdaptiveBannerLoaded = false;
    smallAdaptiveBanner_High_Ecpm = false;
    SmallAdaptiveBanner_Medium_Ecpm = true;
    if (!SmallAdaptivebannerMediumEcpm.empty()) SmallAdaptivebannerMediumEcpm.Invoke();
}

void AdmobAdsManager::abNoFillMedium(const AdFailedToLoadEventArgs& args) {
    if (!SmallAdaptiveBanner_Medium_Ecpm) return;
    smallAdaptiveBannerStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:smallAdaptiveBanner:NoInventory_M_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::SmallAdaptiveBannerNoInventory_M_Ecpm);
    isSmallAdaptiveBannerLoaded = false;
    SetFlags(smallAdaptiveBanner_High_Ecpm, SmallAdaptiveBanner_Medium_Ecpm, SmallAdaptiveBanner_Low_Ecpm,
             false, false, true);
    if (!SmallAdaptivebannerLowEcpm.empty()) SmallAdaptivebannerLowEcpm.Invoke();
}

void AdmobAdsManager::abNoFillLow(const AdFailedToLoadEventArgs& args) {
    if (!SmallAdaptiveBanner_Low_Ecpm) return;
    smallAdaptiveBannerStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:smallAdaptiveBanner:NoInventory_L_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::SmallAdaptiveBannerNoInventory_L_Ecpm);
    isSmallAdaptiveBannerLoaded = false;
}

void AdmobAdsManager::abOpeningHigh(const EventArgs&) {
    if (!smallAdaptiveBanner_High_Ecpm) return;
    Log("QZ >> Admob:smallAdaptiveBanner:Displayed_H_Ecpm");
    Report(AdmobGAEvents::SmallAdaptiveBannerDisplayed_H_Ecpm);
    SmallAdaptivebannerMediumEcpm.Remove({this, &M::LoadSmallAdaptiveBanner});
}

// The Medium tier's opening reports as the High tier does.
void AdmobAdsManager::abOpeningMedium(const EventArgs&) {
    if (!SmallAdaptiveBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:smallAdaptiveBanner:Displayed_H_Ecpm");
    Report(AdmobGAEvents::SmallAdaptiveBannerDisplayed_H_Ecpm);
    SmallAdaptivebannerLowEcpm.Remove({this, &M::LoadSmallAdaptiveBanner});
}

void AdmobAdsManager::abOpeningLow(const EventArgs&) {
    if (!SmallAdaptiveBanner_Low_Ecpm) return;
    Log("QZ >> Admob:smallAdaptiveBanner:Displayed_L_Ecpm");
    Report(AdmobGAEvents::SmallAdaptiveBannerDisplayed_L_Ecpm);
}

void AdmobAdsManager::abClosedHigh(const EventArgs&) {
    if (!smallAdaptiveBanner_High_Ecpm) return;
    Log("QZ >> Admob:smallAdaptiveBanner:Closed");
    Report(AdmobGAEvents::SmallAdaptiveBannerClosed_H_Ecpm);
    SmallAdaptivebannerMediumEcpm.Remove({this, &M::LoadSmallAdaptiveBanner});
}

void AdmobAdsManager::abClosedMedium(const EventArgs&) {
    if (!SmallAdaptiveBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:smallAdaptiveBanner:Closed");
    Report(AdmobGAEvents::SmallAdaptiveBannerClosed_H_Ecpm);
    SmallAdaptivebannerLowEcpm.Remove({this, &M::LoadSmallAdaptiveBanner});
}

void AdmobAdsManager::abClosedLow(const EventArgs&) {
    if (!SmallAdaptiveBanner_Low_Ecpm) return;
    Log("QZ >> Admob:smallAdaptiveBanner:Closed");
    Report(AdmobGAEvents::SmallAdaptiveBannerClosed_L_Ecpm);
}

void AdmobAdsManager::abClickedHigh(const AdValueEventArgs&) {
    if (!smallAdaptiveBanner_High_Ecpm) return;
    Log("QZ >> Admob:smallAdaptiveBanner:Clicked");
    Report(AdmobGAEvents::SmallAdaptiveBannerClicked);
    SmallAdaptivebannerMediumEcpm.Remove({this, &M::LoadSmallAdaptiveBanner});
}

void AdmobAdsManager::abClickedMedium(const AdValueEventArgs&) {
    if (!SmallAdaptiveBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:smallAdaptiveBanner:Clicked");
    Report(AdmobGAEvents::SmallAdaptiveBannerClicked);
    SmallAdaptivebannerLowEcpm.Remove({this, &M::LoadSmallAdaptiveBanner});
}

void AdmobAdsManager::abClickedLow(const AdValueEventArgs&) {
    if (!SmallAdaptiveBanner_Low_Ecpm) return;
    Log("QZ >> Admob:smallAdaptiveBanner:Clicked");
    Report(AdmobGAEvents::SmallAdaptiveBannerClicked);
}

// --- small smart banner ----------------------------------------------------------------------

void AdmobAdsManager::LoadSmallSmartBanner() {
    if (IsSmallSmartBannerReady() || smallSmartBannerStatus == AdLoadingStatus::Loading ||
        adsStatus == AdType::NOAds || !Online())
        return;
    std::shared_ptr<BannerView>* slot = nullptr;
    const std::string* unit = nullptr;
    if (SmallSmartBanner_High_Ecpm) {
        Log("QZ >> Admob:smallSmartBanner:LoadRequest");
        SmallsmartBannermediumEcpm.Add({this, &M::LoadSmallSmartBanner});
        Report(AdmobGAEvents::LoadSmallSmartBanner_H_Ecpm);
        slot = &SmallSmartBannerHighEcpm;
        unit = &ADMOB_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM;
    } else if (SmallSmartBanner_Medium_Ecpm) {
        Log("QZ >> Admob:smallSmartBanner:LoadRequest_M_Ecpm");
        SmallsmartBannerLowEcpm.Add({this, &M::LoadSmallSmartBanner});
        Report(AdmobGAEvents::LoadSmallSmartBanner_M_Ecpm);
        slot = &SmallSmartBannermediumEcpm;
        unit = &ADMOB_ID.ADMOB_BANNER_AD_ID_MEDIUM__ECPM;
    } else if (SmallSmartBanner_Low_Ecpm) {
        Log("QZ >> Admob:smallSmartBanner:LoadRequest_L_Ecpm");
        Report(AdmobGAEvents::LoadSmallSmartBanner_L_Ecpm);
        slot = &SmallSmartBannerLowEcpm;
        unit = &ADMOB_ID.ADMOB_BANNER_AD_ID_LOW__ECPM;
    } else {
        return;
    }
    if (*slot) (*slot)->Destroy();
    *slot = BannerView::Create(*unit, AdSize::SmartBanner(), AdPosition::Top);
    if (slot == &SmallSmartBannerHighEcpm)
        BindSmartHigh();
    else if (slot == &SmallSmartBannermediumEcpm)
        BindSmartMedium();
    else
        BindSmartLow();
    (*slot)->LoadAd(AdRequest{});
}

void AdmobAdsManager::BindSmartHigh() {
    auto& v = *SmallSmartBannerHighEcpm;
    v.OnAdLoaded += Queued(&M::smbLoadedHigh);
    v.OnAdFailedToLoad += Queued(&M::smbNoFillHigh);
    v.OnAdOpening += Queued(&M::smbOpeningHigh);
    v.OnAdClosed += Queued(&M::smbClosedHigh);
    v.OnPaidEvent += Queued(&M::smbClickedHigh);
}

void AdmobAdsManager::BindSmartMedium() {
    auto& v = *SmallSmartBannermediumEcpm;
    v.OnAdLoaded += Queued(&M::smbLoadedMedium);
    v.OnAdFailedToLoad += Queued(&M::smbNoFillMedium);
    v.OnAdOpening += Queued(&M::smbOpeningMedium);
    v.OnAdClosed += Queued(&M::smbClosedMedium);
    v.OnPaidEvent += Queued(&M::smbClickedMedium);
}

void AdmobAdsManager::BindSmartLow() {
    auto& v = *SmallSmartBannerLowEcpm;
    v.OnAdLoaded += Queued(&M::smbLoadedLow);
    v.OnAdFailedToLoad += Queued(&M::smbNoFillLow);
    v.OnAdOpening += Queued(&M::smbOpeningLow);
    v.OnAdClosed += Queued(&M::smbClosedLow);
    v.OnPaidEvent += Queued(&M::smbClickedLow);
}

void AdmobAdsManager::ShowSmallSmartBanner(AdPosition position) {
    if (!isAdmobInitialized || !isAdmobBannerInitialized) return;
    try {
        if (SmallSmartBanner_High_Ecpm) {
            Log("QZ >> Admob:smallSmartBanner:ShowCall_H_Ecpm");
            Report(AdmobGAEvents::ShowSmallSmartBanner_H_Ecpm);
            if (SmallSmartBannerHighEcpm) {
                Log("QZ >> Admob:smallSmartBanner:WillDisplay_H_Ecpm");
                SmallSmartBannerHighEcpm->Hide();
                SmallSmartBannerHighEcpm->Show();
                SmallSmartBannerHighEcpm->SetPosition(position);
            }
        } else if (SmallSmartBanner_Medium_Ecpm) {
            Log("QZ >> Admob:smallSmartBanner:ShowCall_M_Ecpm");
            Report(AdmobGAEvents::ShowSmallSmartBanner_M_Ecpm);
            if (SmallSmartBannermediumEcpm) {
                Log("QZ >> Admob:smallSmartBanner:WillDisplay_M_Ecpm");
                SmallSmartBannermediumEcpm->Hide();
                SmallSmartBannermediumEcpm->Show();
                SmallSmartBannermediumEcpm->SetPosition(position);
            }
        } else if (SmallSmartBanner_Low_Ecpm) {
            Log("QZ >> Admob:smallSmartBanner:ShowCall_L_Ecpm");
            Report(AdmobGAEvents::ShowSmallSmartBanner_L_Ecpm);
            if (SmallSmartBannerLowEcpm) {
                Log("QZ >> Admob:smallSmartBanner:WillDisplay_L_Ecpm");
                SmallSmartBannerLowEcpm->Hide();
                SmallSmartBannerLowEcpm->Show();
                SmallSmartBannerLowEcpm->SetPosition(position);
            } else {
                Log("QZ >> Admob:smallSmartBanner:AdNotLoaded");
                LoadSmallSmartBanner();
            }
        }
    } catch (const std::exception& e) {
        Log(std::string("Small Smart Banner Error: ") + e.what());
    }
}

// Only the current tier's view is hidden; the others stay as they are.
void AdmobAdsManager::HideSmallSmartBannerEvent() {
    BannerView* current = SmallSmartBanner_High_Ecpm     ? SmallSmartBannerHighEcpm.get()
                          : SmallSmartBanner_Medium_Ecpm ? SmallSmartBannermediumEcpm.get()
                          : SmallSmartBanner_Low_Ecpm    ? SmallSmartBannerLowEcpm.get()
                                                         : nullptr;
    if (!current) return;
    Log("QZ >> Admob:smallSmartBanner:Hide");
    current->Hide();
}

void AdmobAdsManager::smbLoadedHigh(const EventArgs&) {
    if (!SmallSmartBanner_High_Ecpm) return;
    smallSmartBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:smallSmartBanner:Loaded");
    Report(AdmobGAEvents::SmallAdaptiveBannerLoaded_H_Ecpm);
    SmallsmartBannermediumEcpm.Remove({this, &M::LoadSmallSmartBanner});
    isSmallSmartBannerLoaded = true;
}

void AdmobAdsManager::smbLoadedMedium(const EventArgs&) {
    if (!SmallSmartBanner_Medium_Ecpm) return;
    smallSmartBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:smallSmartBanner:Loaded_M_Ecpm)");
    Report(AdmobGAEvents::SmallAdaptiveBannerLoaded_M_Ecpm);
    SmallsmartBannerLowEcpm.Remove({this, &M::LoadSmallSmartBanner});
    isSmallSmartBannerLoaded = true;
}

void AdmobAdsManager::smbLoadedLow(const EventArgs&) {
    if (!SmallSmartBanner_Low_Ecpm) return;
    smallSmartBannerStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:smallSmartBanner:Loaded_L_Ecpm)");
    Report(AdmobGAEvents::SmallAdaptiveBannerLoaded_L_Ecpm);
    isSmallSmartBannerLoaded = true;
}

void AdmobAdsManager::smbNoFillHigh(const AdFailedToLoadEventArgs& args) {
    if (!SmallSmartBanner_High_Ecpm) return;
    smallSmartBannerStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:smallSmartBanner:NoInventory_H_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::SmallSmartBannerNoInventory_H_Ecpm);
    SmallSmartBanner_High_Ecpm = false;
    SmallSmartBanner_Medium_Ecpm = true;
    isSmallSmartBannerLoaded = false;
    if (!SmallsmartBannermediumEcpm.empty()) SmallsmartBannermediumEcpm.Invoke();
}

void AdmobAdsManager::smbNoFillMedium(const AdFailedToLoadEventArgs& args) {
    if (!SmallSmartBanner_Medium_Ecpm) return;
    smallSmartBannerStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:smallSmartBanner:NoInventory_M_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::SmallSmartBannerNoInventory_M_Ecpm);
    SetFlags(SmallSmartBanner_High_Ecpm, SmallSmartBanner_Medium_Ecpm, SmallSmartBanner_Low_Ecpm, false,
             false, true);
    isSmallSmartBannerLoaded = false;
    if (!SmallsmartBannerLowEcpm.empty()) SmallsmartBannerLowEcpm.Invoke();
}

void AdmobAdsManager::smbNoFillLow(const AdFailedToLoadEventArgs& args) {
    if (!SmallSmartBanner_Low_Ecpm) return;
    smallSmartBannerStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:smallSmartBanner:NoInventory_L_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::SmallSmartBannerNoInventory_L_Ecpm);
    isSmallSmartBannerLoaded = false;
}

void AdmobAdsManager::smbOpeningHigh(const EventArgs&) {
    if (!SmallSmartBanner_High_Ecpm) return;
    Log("QZ >> Admob:smallSmartBanner:Displayed");
    Report(AdmobGAEvents::SmallSmartBannerDisplayed_H_Ecpm);
    SmallsmartBannermediumEcpm.Remove({this, &M::LoadSmallSmartBanner});
}

void AdmobAdsManager::smbOpeningMedium(const EventArgs&) {
    if (!SmallSmartBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:smallSmartBanner:Displayed_M_Ecpm");
    Report(AdmobGAEvents::SmallSmartBannerDisplayed_M_Ecpm);
    SmallsmartBannerLowEcpm.Remove({this, &M::LoadSmallSmartBanner});
}

void AdmobAdsManager::smbOpeningLow(const EventArgs&) {
    if (!SmallSmartBanner_Low_Ecpm) return;
    Log("QZ >> Admob:smallSmartBanner:Displayed_L_Ecpm");
    Report(AdmobGAEvents::SmallSmartBannerDisplayed_L_Ecpm);
}

void AdmobAdsManager::smbClosedHigh(const EventArgs&) {
    if (!SmallSmartBanner_High_Ecpm) return;
    Log("QZ >> Admob:smallSmartBanner:Closed");
    Report(AdmobGAEvents::SmallSmartBannerClosed_H_Ecpm);
    SmallsmartBannermediumEcpm.Remove({this, &M::LoadSmallSmartBanner});
}

void AdmobAdsManager::smbClosedMedium(const EventArgs&) {
    if (!SmallSmartBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:smallSmartBanner:Closed");
    Report(AdmobGAEvents::SmallSmartBannerClosed_M_Ecpm);
    SmallsmartBannerLowEcpm.Remove({this, &M::LoadSmallSmartBanner});
}

void AdmobAdsManager::smbClosedLow(const EventArgs&) {
    if (!SmallSmartBanner_Low_Ecpm) return;
    Log("QZ >> Admob:smallSmartBanner:Closed");
    Report(AdmobGAEvents::SmallSmartBannerClosed_L_Ecpm);
}

void AdmobAdsManager::smbClickedHigh(const AdValueEventArgs&) {
    if (!SmallSmartBanner_High_Ecpm) return;
    Log("QZ >> Admob:smallSmartBanner:Clicked");
    Report(AdmobGAEvents::SmallSmartBannerClicked);
    SmallsmartBannermediumEcpm.Remove({this, &M::LoadSmallSmartBanner});
}

void AdmobAdsManager::smbClickedMedium(const AdValueEventArgs&) {
    if (!SmallSmartBanner_Medium_Ecpm) return;
    Log("QZ >> Admob:smallSmartBanner:Clicked");
    Report(AdmobGAEvents::SmallSmartBannerClicked);
    SmallsmartBannerLowEcpm.Remove({this, &M::LoadSmallSmartBanner});
}

void AdmobAdsManager::smbClickedLow(const AdValueEventArgs&) {
    if (!SmallSmartBanner_Low_Ecpm) return;
    Log("QZ >> Admob:smallSmartBanner:Clicked");
    Report(AdmobGAEvents::SmallSmartBannerClicked);
}

// --- rewarded --------------------------------------------------------------------------------

bool AdmobAdsManager::IsRewardedAdReady() {
    const auto& ad = RewardVideo_High_ECPM
                         ? rewardBasedVideoHighEcpm
                         : (RewardVideo_Medium_Ecpm ? rewardBasedVideoMediumEcpm : rewardBasedVideoLowEcpm);
    return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
    if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading ||
        Constantss::adsRemoteConfigStatus == "0" || !Online())
        return;
    RewardedAd* ad = nullptr;
    if (RewardVideo_High_ECPM) {
        RewardVideoMediumECPM.Add({this, &M::LoadRewardedVideo});
        RewardVideoLowECPM.Remove({this, &M::LoadRewardedVideo});
        Log("QZ >> Admob:rad:LoadRequest_H_Ecpm");
        Report(AdmobGAEvents::LoadRewardedAd_H_Ecpm);
        BindRewardedHigh();
        ad = rewardBasedVideoHighEcpm.get();
    } else if (RewardVideo_Medium_Ecpm) {
        RewardVideoMediumECPM.Remove({this, &M::LoadRewardedVideo});
        RewardVideoLowECPM.Add({this, &M::LoadRewardedVideo});
        Log("QZ >> Admob:rad:LoadRequest_M_Ecpm");
        Report(AdmobGAEvents::LoadRewardedAd_M_Ecpm);
        BindRewardedMedium();
        ad = rewardBasedVideoMediumEcpm.get();
    } else if (RewardVideo_Low_Ecpm) {
        Log("QZ >> Admob:rad:LoadRequest_L_Ecpm");
        Report(AdmobGAEvents::LoadRewardedAd_L_Ecpm);
        BindRewardedLow();
        ad = rewardBasedVideoLowEcpm.get();
    } else {
        return;
    }
    if (ad) ad->LoadAd(AdRequest{});
    rAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::BindRewardedHigh() {
    if (!rewardBasedVideoHighEcpm) return;
    auto& v = *rewardBasedVideoHighEcpm;
    v.OnAdLoaded += Queued(&M::rAdLoadedHigh);
    v.OnAdFailedToLoad += Queued(&M::rAdNoFillHigh);
    v.OnAdOpening += Queued(&M::rAdOpeningHigh);
    v.OnAdFailedToShow += Queued(&M::rAdFailedToShowHigh);
    v.OnUserEarnedReward += Queued(&M::rAdRewardHigh);
    v.OnAdClosed += Queued(&M::rAdClosedHigh);
}

void AdmobAdsManager::BindRewardedMedium() {
    Log("QZ >>BindRewarded2");
    if (!rewardBasedVideoMediumEcpm) return;
    auto& v = *rewardBasedVideoMediumEcpm;
    v.OnAdLoaded += Queued(&M::rAdLoadedMedium);
    v.OnAdFailedToLoad += Queued(&M::rAdNoFillMedium);
    v.OnAdOpening += Queued(&M::rAdOpeningMedium);
    v.OnAdFailedToShow += Queued(&M::rAdFailedToShowMedium);
    v.OnUserEarnedReward += Queued(&M::rAdRewardMedium);
    v.OnAdClosed += Queued(&M::rAdClosedMedium);
}

void AdmobAdsManager::BindRewardedLow() {
    if (!rewardBasedVideoLowEcpm) return;
    auto& v = *rewardBasedVideoLowEcpm;
    v.OnAdLoaded += Queued(&M::rAdLoadedLow);
    v.OnAdFailedToLoad += Queued(&M::rAdNoFillLow);
    v.OnAdOpening += Queued(&M::rAdOpeningLow);
    v.OnAdFailedToShow += Queued(&M::rAdFailedToShowLow);
    v.OnUserEarnedReward += Queued(&M::rAdRewardLow);
    v.OnAdClosed += Queued(&M::rAdClosedLow);
}

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
    const char* showCall;
    AdmobGAEvents showEvent;
    const char* willDisplay;
    AdmobGAEvents willDisplayEvent;
    RewardedAd* ad;
    if (RewardVideo_High_ECPM) {
        showCall = "QZ >> Admob:rad:ShowCall";
        showEvent = AdmobGAEvents::ShowRewardedAd_H_Ecpm;
        willDisplay = "QZ >> Admob:rad:WillDisplay";
        willDisplayEvent = AdmobGAEvents::RewardedAdWillDisplay_H_Ecpm;
        ad = rewardBasedVideoHighEcpm.get();
    } else if (RewardVideo_Medium_Ecpm) {
        showCall = "QZ >> Admob:rad:ShowCall_M_Ecpm";
        showEvent = AdmobGAEvents::ShowRewardedAd_M_Ecpm;
        willDisplay = "QZ >> Admob:rad:WillDisplay_M_Ecpm";
        willDisplayEvent = AdmobGAEvents::RewardedAdWillDisplay_M_Ecpm;
        ad = rewardBasedVideoMediumEcpm.get();
    } else if (RewardVideo_Low_Ecpm) {
        showCall = "QZ >> Admob:rad:ShowCall_L_Ecpm";
        showEvent = AdmobGAEvents::ShowRewardedAd_L_Ecpm;
        willDisplay = "QZ >> Admob:rad:WillDisplay_L_Ecpm";
        willDisplayEvent = AdmobGAEvents::RewardedAdWillDisplay_L_Ecpm;
        ad = rewardBasedVideoLowEcpm.get();
    } else {
        return;
    }
    Log(showCall);
    NotifyReward = std::move(_delegate);
    Report(showEvent);
    if (!ad || !ad->IsLoaded()) return;
    Log(willDisplay);
    Report(willDisplayEvent);
    ad->Show();
    if (SavedKeys::Showing2XRewarded.Get() == 1) SavedKeys::Showing2XRewarded.Set(0);
}

void AdmobAdsManager::ShowRewardedVideoBtnEvent() {
    Ref<AdmobAdsManager> self(this);
    ShowRewardedVideo([self] {
        if (AdmobAdsManager* m = self.get()) m->EventGiveReward();
    });
}

void AdmobAdsManager::EventGiveReward() {
    Debug::Log("Reward Successfully Given!");
}

void AdmobAdsManager::rAdLoadedHigh(const EventArgs&) {
    if (!RewardVideo_High_ECPM) return;
    RewardVideoMediumECPM.Remove({this, &M::LoadRewardedVideo});
    rAdStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:rad:Loaded_H_Ecpm");
    Report(AdmobGAEvents::RewardedAdLoaded_H_Ecpm);
}

void AdmobAdsManager::rAdLoadedMedium(const EventArgs&) {
    if (!RewardVideo_Medium_Ecpm) return;
    RewardVideoLowECPM.Remove({this, &M::LoadRewardedVideo});
    rAdStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:rad:Loaded_M_Ecpm");
    Report(AdmobGAEvents::RewardedAdLoaded_M_Ecpm);
}

void AdmobAdsManager::rAdLoadedLow(const EventArgs&) {
    if (!RewardVideo_Low_Ecpm) return;
    rAdStatus = AdLoadingStatus::Loaded;
    Log("QZ >> Admob:rad:Loaded_L_Ecpm");
    Report(AdmobGAEvents::RewardedAdLoaded_L_Ecpm);
}

void AdmobAdsManager::rAdNoFillHigh(const AdFailedToLoadEventArgs& args) {
    if (!RewardVideo_High_ECPM) return;
    rAdStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:rad:NoInventory_H_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::RewardedAdNoInventory_H_ECPM);
    RewardVideo_High_ECPM = false;
    RewardVideo_Medium_Ecpm = true;
    if (!RewardVideoMediumECPM.empty()) RewardVideoMediumECPM.Invoke();
}

void AdmobAdsManager::rAdNoFillMedium(const AdFailedToLoadEventArgs& args) {
    if (!RewardVideo_Medium_Ecpm) return;
    rAdStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:rad:NoInventory_M_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::RewardedAdNoInventory_M_ECPM);
    RewardVideo_Medium_Ecpm = false;
    RewardVideo_Low_Ecpm = true;
    if (!RewardVideoLowECPM.empty()) RewardVideoLowECPM.Invoke();
}

void AdmobAdsManager::rAdNoFillLow(const AdFailedToLoadEventArgs& args) {
    if (!RewardVideo_Low_Ecpm) return;
    rAdStatus = AdLoadingStatus::NoInventory;
    Log("QZ >> Admob:rad:NoInventory_L_Ecpm :: " + args.ToString());
    Report(AdmobGAEvents::RewardedAdNoInventory_L_ECPM);
}

void AdmobAdsManager::rAdOpeningHigh(const EventArgs&) {
    if (!RewardVideo_High_ECPM) return;
    RewardVideoMediumECPM.Remove({this, &M::LoadRewardedVideo});
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:rad:Displayed_H_Ecpm");
    Report(AdmobGAEvents::RewardedAdDisplayed_H_Ecpm);
}

void AdmobAdsManager::rAdOpeningMedium(const EventArgs&) {
    if (!RewardVideo_Medium_Ecpm) return;
    RewardVideoLowECPM.Remove({this, &M::LoadRewardedVideo});
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:rad:Displayed_M_Ecpm");
    Report(AdmobGAEvents::RewardedAdDisplayed_M_Ecpm);
}

void AdmobAdsManager::rAdOpeningLow(const EventArgs&) {
    if (!RewardVideo_Low_Ecpm) return;
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:rad:Displayed_L_ecpm");
    Report(AdmobGAEvents::RewardedInterstitialAdDisplayed);
}

void AdmobAdsManager::rAdFailedToShowHigh(const AdErrorEventArgs&) {
    if (!RewardVideo_High_ECPM) return;
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:rad:FailedToShow");
}

void AdmobAdsManager::rAdFailedToShowMedium(const AdErrorEventArgs&) {
    if (!RewardVideo_Medium_Ecpm) return;
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:rad:FailedToShow");
}

void AdmobAdsManager::rAdFailedToShowLow(const AdErrorEventArgs&) {
    if (!RewardVideo_Low_Ecpm) return;
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:rad:FailedToShow");
}

void AdmobAdsManager::rAdRewardHigh(const Reward&) {
    if (!RewardVideo_High_ECPM) return;
    Log("QZ >> give reward to user after watching rAd_H_Ecpm");
    if (NotifyReward) NotifyReward();
    Report(AdmobGAEvents::RewardedAdReward_H_ECPM);
    RewardVideoMediumECPM.Remove({this, &M::LoadRewardedVideo});
}

void AdmobAdsManager::rAdRewardMedium(const Reward&) {
    if (!RewardVideo_Medium_Ecpm) return;
    RewardVideoLowECPM.Remove({this, &M::LoadRewardedVideo});
    Log("QZ >> give reward to user after watching rAd_M_Ecpm");
    if (NotifyReward) NotifyReward();
    Report(AdmobGAEvents::RewardedAdReward_M_ECPM);
}

void AdmobAdsManager::rAdRewardLow(const Reward&) {
    if (!RewardVideo_Low_Ecpm) return;
    Log("QZ >> give reward to user after watching rAd_L_Ecpm");
    if (NotifyReward) NotifyReward();
    Report(AdmobGAEvents::RewardedAdReward_L_ECPM);
}

// A closed rewarded object is replaced (not destroyed) and the family asks for the next ad.
void AdmobAdsManager::rAdClosedHigh(const EventArgs&) {
    if (!RewardVideo_High_ECPM) return;
    RewardVideoMediumECPM.Remove({this, &M::LoadRewardedVideo});
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:rad:Closed_H_Ecpm");
    Report(AdmobGAEvents::RewardedAdClosed_H_ECPM);
    rewardBasedVideoHighEcpm = RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID_High_ECPM);
    LoadRewardedVideo();
}

void AdmobAdsManager::rAdClosedMedium(const EventArgs&) {
    if (!RewardVideo_Medium_Ecpm) return;
    RewardVideoLowECPM.Remove({this, &M::LoadRewardedVideo});
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:rad:Closed");
    Report(AdmobGAEvents::RewardedAdClosed_M_ECPM);
    rewardBasedVideoMediumEcpm = RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID_Medium_ECPM);
    LoadRewardedVideo();
}

void AdmobAdsManager::rAdClosedLow(const EventArgs&) {
    if (!RewardVideo_Low_Ecpm) return;
    rAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:rad:Closed_L_Ecpm");
    Report(AdmobGAEvents::RewardedAdClosed_L_ECPM);
    rewardBasedVideoLowEcpm = RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID_Low_ECPM);
    LoadRewardedVideo();
}

// --- rewarded interstitial -------------------------------------------------------------------

bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
    return rewardedInterstitialAd && rewardedInterstitialLoaded;
}

void AdmobAdsManager::LoadRewardedInterstitial() {
    if (!isAdmobInitialized || IsRewardedInterstitialAdReady() || riAdStatus == AdLoadingStatus::Loading ||
        Constantss::adsRemoteConfigStatus == "0") {
        Log("QZ >> Returning from Loading Rewarded Interstitial");
        Log(std::string("QZ >> The Value of IsRewardedInterstitialAdReady is: ") +
            (IsRewardedInterstitialAdReady() ? "True" : "False"));
        return;
    }
    if (!Online()) return;
    Log("QZ >> Admob:riad:LoadRequest");
    Report(AdmobGAEvents::LoadRewardedInterstitialAd);
    const AdRequest request;
    riAdStatus = AdLoadingStatus::Loading;
    Ref<AdmobAdsManager> self(this);
    RewardedInterstitialAd::LoadAd(
        ADMOB_ID.ADMOB_REWARDED_INTERSTITIAL_AD_ID, request,
        [self](std::shared_ptr<RewardedInterstitialAd> ad, const AdFailedToLoadEventArgs* error) {
            if (AdmobAdsManager* m = self.get()) m->adLoadCallback(std::move(ad), error);
        });
}

void AdmobAdsManager::adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad,
                                     const AdFailedToLoadEventArgs* error) {
    if (error || !ad) return;
    rewardedInterstitialAd = std::move(ad);
    auto& v = *rewardedInterstitialAd;
    Ref<AdmobAdsManager> self(this);
    // These three write their line on the SDK's thread and queue the rest.
    v.OnAdFailedToPresentFullScreenContent += [self](AdObject*, const AdErrorEventArgs& args) {
        Debug::Log("Rewarded interstitial ad has failed to present.");
        MobileAdsEventExecutor::ExecuteInUpdate([self, args] {
            if (AdmobAdsManager* m = self.get()) m->riAdFailedToPresent(args);
        });
    };
    v.OnAdDidPresentFullScreenContent += [self](AdObject*, const EventArgs& args) {
        Debug::Log("Rewarded interstitial ad has presented.");
        MobileAdsEventExecutor::ExecuteInUpdate([self, args] {
            if (AdmobAdsManager* m = self.get()) m->riAdPresented(args);
        });
    };
    v.OnAdDidDismissFullScreenContent += [self](AdObject*, const EventArgs& args) {
        Debug::Log("Rewarded interstitial ad has dismissed presentation.");
        MobileAdsEventExecutor::ExecuteInUpdate([self, args] {
            if (AdmobAdsManager* m = self.get()) m->riAdDismissed(args);
        });
    };
    v.OnPaidEvent += [](AdObject*, const AdValueEventArgs&) {
        Debug::Log("Rewarded interstitial ad has received a paid event.");
    };
    Log("QZ >> Admob:riad:Loaded");
    rewardedInterstitialLoaded = true;
}

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
    Log("QZ >> Admob:riad:ShowCall");
    NotifyReward = std::move(_delegate);
    Report(AdmobGAEvents::ShowRewardedInterstitialAd);
    if (!rewardedInterstitialAd) return;
    Log("QZ >> Admob:riad:WillDisplay");
    Report(AdmobGAEvents::RewardedInterstitialAdWillDisplay);
    Ref<AdmobAdsManager> self(this);
    rewardedInterstitialAd->Show([self](const Reward& reward) {
        if (AdmobAdsManager* m = self.get()) m->userEarnedRewardCallback(reward);
    });
    if (SavedKeys::Showing2XRewarded.Get() == 1) SavedKeys::Showing2XRewarded.Set(0);
}

void AdmobAdsManager::riAdFailedToPresent(const AdErrorEventArgs&) {
    riAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:riad:FailedToShow");
}

void AdmobAdsManager::riAdPresented(const EventArgs&) {
    riAdStatus = AdLoadingStatus::NotLoaded;
    rewardedInterstitialLoaded = false;
    Log("QZ >> Admob:riad:Displayed");
    Report(AdmobGAEvents::RewardedInterstitialAdDisplayed);
}

// The rewarded interstitial pays on dismissal, after the status reset, whatever the SDK said.
void AdmobAdsManager::riAdDismissed(const EventArgs&) {
    riAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:riad:Closed");
    Report(AdmobGAEvents::RewardedInterstitialAdClosed);
    Ref<AdmobAdsManager> self(this);
    MobileAdsEventExecutor::ExecuteInUpdate([self] {
        if (AdmobAdsManager* m = self.get()) m->riAdRewardAfterDismiss({});
    });
}

void AdmobAdsManager::riAdRewardAfterDismiss(const EventArgs&) {
    Log("QZ >> give reward to user after watching riAd");
    if (NotifyReward) NotifyReward();
    Report(AdmobGAEvents::RewardedInterstitialAdReward);
}

} // namespace gw
