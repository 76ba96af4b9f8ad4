/*
 * Runs the game's AdMob ads: it starts the SDK once consent is answered, then requests and shows
 * interstitials, videos, banners and rewarded ads. A tiered family asks for its High unit first
 * and, on a no fill, steps to Medium and then Low through a static callback list that calls its
 * load again. Constant tables describe the families, and Waterfall's shared steps read them. Those
 * families' SDK events are queued to the main thread, where they change the tier flags and status
 * that the next load or show reads. The rewarded interstitial has no tiers and its own path.
 */
#include "game/ads/AdmobAdsManager.h"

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

// Each string is the name the registry holds for the member beside it. The two are written
// separately, so renaming a C++ member leaves its registered name as it was.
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

// These members are static, so all managers share them: the tier a family has reached outlives the
// component that reached it.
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

// References come first and values after, both in High, Medium, Low order. All six are bools, so a
// pair swapped within either group would still compile and set the wrong tier.
void SetFlags(bool& high, bool& medium, bool& low, bool h, bool m, bool l) {
    high = h;
    medium = m;
    low = l;
}

// Texts from the settings reach the log; keep each on its own line.
std::string Printable(const std::string& text) {
    std::string out = text;
    // Control bytes become '?', so "a\nb" is logged as "a?b". The cast matters where char is
    // signed: a UTF-8 byte such as 0xC3 would compare as -61, fall below 0x20 and be replaced,
    // although it belongs to a printable character.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Ads are personalised only for a player who ticked the box on the consent screen.
AdRequest Request() {
    // A stored value other than 1 gives the non-personalised request. The setting is read anew for
    // each request, so a changed choice counts from the next load on.
    return SavedKeys::ConsentTick.Get() == 1 ? AdRequest{} : AdRequest::NonPersonalised();
}

// Set once per process, not per component, so a manager created later cannot start the SDK a
// second time.
bool g_initStarted = false;
// Also per process: the malformed units are listed in the log a single time however many managers
// wake.
bool g_malformedReported = false;
} // namespace

// --- creation and initialisation -----------------------------------------------------------

void AdmobAdsManager::Awake() {
    // The engine has no screen sleep setting to switch off; the window keeps the display awake.
    if (Instance) {
        // A second manager is told to go, yet Awake carries on below and still fills its own
        // settings. Code that must run for the kept manager alone therefore has to compare
        // Instance with this, as the report and Start do.
        World::Current().Destroy(gameObject());
    } else {
        Instance = this;
        // Keeps the manager, with its ad objects and callbacks, through scene changes.
        World::Current().DontDestroyOnLoad(gameObject());
    }
    // Must come before the next line, which picks one of the identifier sets filled here.
    ReadSettings();
    // From here on ADMOB_ID is the one set that ad creation and requests read, so the choice
    // between test and live units is made in this single place, before an ad object exists.
    ADMOB_ID = enableTestAds ? TestAdmob_ID : AndroidAdmob_ID;
    if (Instance.get() == this) ReportMalformedUnits();
    // The limit is inclusive: a device reporting 1024 gets NOAds, one reporting 1025 gets Ads.
    // NOAds stops the full screen and banner loads; the rewarded and rewarded interstitial loads
    // do not look at it.
    if (Application::systemMemorySize() <= 1024) {
        Debug::Log("QZ >> System Memory is less than or equal to 1024, Not Showing Ads");
        adsStatus = AdType::NOAds;
    } else {
        Debug::Log("QZ >> System Memory is greater than 1024, Showing Ads");
        adsStatus = AdType::Ads;
    }
}

// Takes the test switch and the identifier sets from the "ads" object of the build settings. A set
// whose key is absent keeps the value the member already had.
void AdmobAdsManager::ReadSettings() {
    const nlohmann::json& settings = BuildSettings::document();
    // The key is tested first because operator[] on a const json object must not be given a
    // missing key. With no "ads" entry an empty object stands in, and reading goes on with test
    // ads off.
    const nlohmann::json ads = settings.contains("ads") ? settings["ads"] : nlohmann::json::object();
    // An "ads" entry of another kind, such as an array or a string, ends the reading here and
    // leaves the members untouched, the test switch included.
    if (!ads.is_object()) return;
    // Only a real JSON true turns test ads on. A missing key, the number 1 or the string "true"
    // gives false, and the type test before get<bool>() keeps such values from throwing.
    enableTestAds =
        ads.contains("useTestAds") && ads["useTestAds"].is_boolean() && ads["useTestAds"].get<bool>();
    if (ads.contains("android")) AndroidAdmob_ID = AdmobId::FromJson(ads["android"]);
    if (ads.contains("ios")) IosAndroid_ID = AdmobId::FromJson(ads["ios"]);
    if (ads.contains("test")) TestAdmob_ID = AdmobId::FromJson(ads["test"]);
}

// An identifier of the wrong form is a deployment mistake: say so once, and the SDK refuses to
// send any request for it.
void AdmobAdsManager::ReportMalformedUnits() const {
    // The flag goes up before the loop, so the check counts as done even when it finds nothing to
    // report.
    if (g_malformedReported) return;
    g_malformedReported = true;
    for (const auto& [field, value] : ADMOB_ID.MalformedUnits())
        Log("QZ >> Admob: " + std::string(field) + " is not an ad unit identifier (\"" + Printable(*value) +
            "\"); its ads are never requested");
}

// The SDK starts, and the first ads are asked for, only once the player has answered the consent
// screen: no ad reaches the screen over the question itself.
void AdmobAdsManager::Start() {
    // Only the kept manager may start the SDK, and only once per process. A duplicate awaiting
    // destruction stops at the first test.
    if (Instance.get() != this || g_initStarted) return;
    // Leaving before g_initStarted is set keeps initialisation open to a later Start call; nothing
    // is waiting for consent in the meantime.
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    g_initStarted = true;
    waitingForConsent = true;
    // Checks the consent answer at once, so a player who answered in an earlier session gets the
    // SDK started within this call and not a frame later.
    Update();
}

void AdmobAdsManager::Update() {
    // ConsentAd stays 0 until the question is answered. Until then this polls each frame;
    // afterwards waitingForConsent is false and the call returns at its first test.
    if (!waitingForConsent || SavedKeys::ConsentAd.Get() == 0) return;
    // Cleared before Init so that later frames cannot start initialisation again while the SDK is
    // still working.
    waitingForConsent = false;
    Init();
}

void AdmobAdsManager::Init() {
    Report(AdmobGAEvents::Initializing);
    // Callbacks hold a Ref and ask it for the object when they run, since the component may be
    // destroyed before the SDK answers; a null result drops the step.
    Ref<AdmobAdsManager> self(this);
    // Completion comes on the SDK's thread; its steps run on the main thread so that no load can
    // act between the adapter check and the creation of the ad objects.
    MobileAds::Initialize([self](const InitializationStatus& status) {
        // The status is copied into the queued step, because the reference belongs to the SDK's
        // call and the step runs after that call has returned.
        MobileAdsEventExecutor::ExecuteInUpdate([self, status] {
            if (AdmobAdsManager* m = self.get()) m->OnInitializationComplete(status);
        });
    });
}

// Runs on the main thread once the SDK has answered. The order is fixed: adapters first, since
// they raise the flags that loads test, then the ad objects, then the first requests.
void AdmobAdsManager::OnInitializationComplete(const InitializationStatus& status) {
    Log("QZ >> Admob:Initialized");
    Report(AdmobGAEvents::Initialized);
    for (const auto& [className, adapter] : status.getAdapterStatusMap()) {
        // An adapter that is not ready is logged and reported but raises no flag. It does not hold
        // back the others: the loop goes on, and the loads below are called either way.
        if (adapter.InitializationState == AdapterState::NotReady) {
            Log("QZ >> Adapter: " + adapter.Description + " not ready.Name=" + className);
            Report(AdmobGAEvents::AdaptersNotInitialized);
        } else {
            Log("QZ >> Adapter: " + className + " is initialized.");
            MediationAdapterConsent(className);
        }
    }
    // Must precede the loads. A full screen or rewarded load that finds no object requests nothing
    // but still records Loading, and that status would turn away the loads after it.
    CreateAdsObjects();
    // Four families are requested up front. Video, the adaptive and smart banners and the rewarded
    // interstitial wait until their own load operation is called.
    LoadRewardedVideo();
    LoadSmallBanner();
    LoadMediumBanner();
    LoadInterstitial();
}

// Raises the initialised flags when an adapter's class name contains one of two fragments. The
// match is by case-sensitive substring, so "x.y.MobileAds" counts and "x.y.mobileads" does not. If
// no ready adapter matches, full screen and rewarded loads keep returning early and banner shows
// do nothing, though banner loads do not test the flags.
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

// Creates one object per tier for the three families whose objects exist before a request. Nothing
// is requested and no handler is attached here; both happen in Load. Banner views are made by
// their own load, which also needs a size and a position, and the rewarded interstitial is
// delivered by its load callback.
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

// --- the waterfall -----------------------------------------------------------------------------
//
// Every tiered family is described once below: per tier its object, unit, log texts and report
// events; per family its tier flags, status and fallback lists. One load, show, bind and event
// path per kind of family (full screen, banner, rewarded) reads those tables.

namespace {
// The values are array indexes, and the code counts with them: t + 1 is the next tier down, 1 - t
// the other fallback list, and t < kLow means there is a tier below. Renumbering would break all
// three.
enum Tier : int { kHigh = 0, kMedium = 1, kLow = 2 };

// A family's three tier flags; the current tier is the first one set.
struct TierFlags {
    // Pointers to the manager's static flags, not copies, so a const family table can still change
    // the tier and all readers of the flags see it.
    bool* tier[3];
    // Flags of false, true, true give Medium, as the higher tier wins. With all three clear the
    // result is -1, which must be tested before it is used as an index; loads and shows return on
    // it.
    int Current() const { return *tier[kHigh] ? kHigh : *tier[kMedium] ? kMedium : *tier[kLow] ? kLow : -1; }
    // The tier readiness looks at: Low whenever High and Medium are clear, flag or not.
    int Ready() const { return *tier[kHigh] ? kHigh : *tier[kMedium] ? kMedium : kLow; }
    // Event steps ask this whether their tier is still in use. An event queued for a tier the
    // family has since left is then dropped.
    bool operator[](int t) const { return *tier[t]; }
    // Const because it writes through the pointers and leaves the struct itself unchanged.
    void Set(bool high, bool medium, bool low) const {
        SetFlags(*tier[kHigh], *tier[kMedium], *tier[kLow], high, medium, low);
    }
    // Sends the next request back to the top of the waterfall.
    void Raise() const { Set(true, false, false); }
    // After a no fill: High moves to Medium (Low untouched), Medium to Low.
    void Lower(int from) const {
        // From High, flags of true, false, false become false, true, false. From Medium they
        // become false, false, true. A call with Low matches neither branch and changes nothing.
        if (from == kHigh) {
            *tier[kHigh] = false;
            *tier[kMedium] = true;
        } else if (from == kMedium) {
            Set(false, false, true);
        }
    }
};

// One of the static fallback lists, each of its own callback type, seen as what the waterfall
// does with it. Entry `t` of a family's `next` is the list its tier `t` request adds to.
struct Fallback {
    // Plain function pointers suffice because each list and load method is fixed at compile time
    // by the template below; only the manager is passed in.
    void (*add)(M&);
    void (*remove)(M&);
    void (*invoke)(); // when not empty
};
// Builds the three operations for one list and one load method. The lambdas capture nothing, which
// is what lets them convert to the function pointers in Fallback.
template <auto& List, void (M::*Load)()>
constexpr Fallback kFallback{[](M& m) {
                                 // The entry is the pair of manager and load method, so invoking
                                 // the list later calls that load on that manager.
                                 List.Add({&m, Load});
                             },
                             [](M& m) {
                                 // Names the same pair that add used, so it takes out this
                                 // manager's entry and not another's.
                                 List.Remove({&m, Load});
                             },
                             [] {
                                 // A list with no entries is passed over: no manager is then
                                 // waiting for the lower tier, and the no fill ends without a new
                                 // request.
                                 if (!List.empty()) List.Invoke();
                             }};

// Keeps a log text and its report event together, so a step cannot log one tier and report
// another. No fill texts end in ":: " because the SDK's error text is appended to them.
struct Line {
    const char* text;
    AdmobGAEvents event;
};

// What one tier of an interstitial or video needs. The tables fill the fields by position and the
// seven lines share a type, so a change of order here compiles without complaint and mixes up the
// reports.
struct FullScreenTier {
    // A pointer to a member, applied as m.*ad to the manager at hand, so one constant table serves
    // any manager instance.
    std::shared_ptr<InterstitialAd> M::*ad;
    // Names the field of AdmobId, not its text. The identifier is read from ADMOB_ID when an
    // object is created, after Awake has chosen the set.
    std::string AdmobId::*unit;
    Line request, showCall, willDisplay, loaded, noFill, displayed, closed;
};

struct BannerTier {
    std::shared_ptr<BannerView> M::*view;
    std::string AdmobId::*unit;
    Line request, showCall;
    // A banner's display has a log text but no report event, hence a bare string where the other
    // kinds hold a Line.
    const char* willDisplay;
    Line loaded, noFill, displayed, closed;
};

struct RewardedTier {
    std::shared_ptr<RewardedAd> M::*ad;
    std::string AdmobId::*unit;
    // Has one line more than the full screen tier, reward, which sits between displayed and
    // closed; the tables follow that order.
    Line request, showCall, willDisplay, loaded, noFill, displayed, reward, closed;
};

// Describes a family shown over the whole screen. The request and show path is common, while the
// answers to events are function pointers because the interstitial and the video move between
// tiers by different rules.
struct FullScreenFamily {
    TierFlags flags;
    // Points at the manager's static status, which Load sets to Loading and the event steps
    // change.
    AdLoadingStatus* status;
    // Two lists for three tiers: High falls to Medium through next[0], Medium to Low through
    // next[1]. Low has nothing below it, so next may be indexed only while t < kLow.
    Fallback next[2];
    bool showNeedsInit; // the interstitial show tests initialisation and the connection
    // The family's answers to the SDK's events; the two families keep different books.
    void (*loaded)(M&, const FullScreenFamily&, int, const EventArgs&);
    // Takes the failure arguments where the other three take plain event arguments, since the no
    // fill log line includes the error text.
    void (*noFill)(M&, const FullScreenFamily&, int, const AdFailedToLoadEventArgs&);
    void (*opened)(M&, const FullScreenFamily&, int, const EventArgs&);
    void (*closed)(M&, const FullScreenFamily&, int, const EventArgs&);
    FullScreenTier tiers[3];
};

// Describes a banner family. All four share the same event steps, so what differs is held as data:
// switches, size, position and the status after a no fill. The four switches are filled by
// position and must keep their order.
struct BannerFamily {
    TierFlags flags;
    AdLoadingStatus* status;
    // A function and not a pointer, because the small and medium banners return a static flag
    // while the adaptive and smart ones reach theirs through the manager.
    bool& (*isLoaded)(M&);
    Fallback next[2];
    AdLoadingStatus noFillStatus;
    // Called at each request, so a size that depends on the screen is worked out at that moment.
    AdSize (*size)();
    // Where a new view is created. A later show moves the view to the position its caller passes.
    AdPosition position;
    bool remakesView;       // a tier's old view is destroyed when it is requested again
    bool hidesNewView;      // a new view waits hidden until a show
    bool showHidesAll;      // a show first hides every small banner and medium rectangle
    bool hidesCurrentOnly;  // a hide leaves the other tiers' views as they are
    const char* missingLow; // logged when the Low view is missing at a show; may be null
    const char* hide;
    Line clicked; // the paid event's line; null text: the event is not bound
    BannerTier tiers[3];
};

// Needs no step pointers or switches: there is one rewarded family, and Waterfall names its steps
// directly.
struct RewardedFamily {
    TierFlags flags;
    AdLoadingStatus* status;
    Fallback next[2];
    RewardedTier tiers[3];
};

} // namespace

// The shared machinery behind the public operations. Overloads pick the path by the type of family
// passed in, and each step gets the manager, the family and a tier index, so it keeps no state of
// its own.
struct Waterfall {
    template <class Family, class Args>
    static auto Queued(M& m, void (*step)(M&, const Family&, int, const Args&), const Family& f, int t) {
        // Wraps a step as an SDK handler. The tier is fixed when the handler is attached, so an
        // event still names the tier it was bound for after the family has moved on.
        Ref<M> self(&m);
        // Holding a bare pointer works because the family tables are constants of static storage
        // and outlast any queued step; a family built on the stack could not be passed here.
        const Family* family = &f;
        return [self, step, family, t](AdObject*, const Args& args) {
            // The arguments are captured by value, as the step runs from the main thread's queue
            // after the SDK's handler has returned.
            MobileAdsEventExecutor::ExecuteInUpdate([self, step, family, t, args] {
                if (M* manager = self.get()) step(*manager, *family, t, args);
            });
        };
    }

    // Turns a load away before initialisation, while a request is under way, or when the remote
    // setting is exactly "0"; any other text lets it through. It guards the full screen and
    // rewarded loads, not the banner ones.
    static bool Guarded(const M& m, const AdLoadingStatus& status) {
        return !m.isAdmobInitialized || status == AdLoadingStatus::Loading ||
               Constantss::adsRemoteConfigStatus == "0";
    }

    // --- full screen: interstitial and video ---

    static bool IsReady(const M& m, const FullScreenFamily& f) {
        // Looks at the current tier's object alone, and at Low when no flag is set, so the index
        // is never negative. A missing object counts as not ready.
        const auto& ad = m.*f.tiers[f.flags.Ready()].ad;
        return ad && ad->IsLoaded();
    }

    static void Load(M& m, const FullScreenFamily& f) {
        // Each test returns without a trace: an ad already there, a request under way, a device
        // without ads and no connection all leave flags and status as they were.
        if (!m.isAdmobInitialized || IsReady(m, f) || Guarded(m, *f.status) ||
            M::adsStatus == AdType::NOAds || !Online())
            return;
        const int t = f.flags.Current();
        if (t < 0) return;
        const FullScreenTier& tier = f.tiers[t];
        Log(tier.request.text);
        // Joins the fallback list before the request goes out, so that the manager is on it by the
        // time a no fill comes back. Low joins none.
        if (t < kLow) f.next[t].add(m);
        Report(tier.request.event);
        // Handlers must be attached before LoadAd, or an early answer would find nobody listening.
        Bind(m, f, t);
        if (const auto& ad = m.*tier.ad) ad->LoadAd(Request());
        *f.status = AdLoadingStatus::Loading;
    }

    // Attaches the family's own steps to one tier's object. The handlers belong to the object, so
    // one made by Replace starts with none and has to be bound before its events are heard.
    static void Bind(M& m, const FullScreenFamily& f, int t) {
        const auto& ad = m.*f.tiers[t].ad;
        if (!ad) return;
        ad->OnAdLoaded += Queued(m, f.loaded, f, t);
        ad->OnAdFailedToLoad += Queued(m, f.noFill, f, t);
        ad->OnAdOpening += Queued(m, f.opened, f, t);
        ad->OnAdClosed += Queued(m, f.closed, f, t);
    }

    // Shows the current tier's ad if it is loaded and otherwise only records the call. It never
    // starts a load, so callers request the next ad themselves.
    static void Show(M& m, const FullScreenFamily& f) {
        if (f.showNeedsInit && !m.isAdmobInitialized) return;
        const int t = f.flags.Current();
        if (t < 0) return;
        const FullScreenTier& tier = f.tiers[t];
        // Being offline changes what is reported, not what follows: an interstitial that is
        // already loaded still goes on to be shown. The video skips the test and reports its call
        // as normal.
        if (!f.showNeedsInit || Online()) {
            Log(tier.showCall.text);
            Report(tier.showCall.event);
        } else {
            Debug::Log("QZ >> Admob:iad:ShowCall:Offline");
            Report(AdmobGAEvents::InterstialOffline);
        }
        const auto& ad = m.*tier.ad;
        // The SDK's Show is reached only with a loaded ad, so WillDisplay is not reported for a
        // call that displays nothing.
        if (ad && ad->IsLoaded()) {
            Log(tier.willDisplay.text);
            Report(tier.willDisplay.event);
            ad->Show();
        }
    }

    // Swaps a tier's object for a new, unloaded one of the same unit. Since ad is a reference to
    // the manager's pointer, the assignment changes the manager itself; after it, readiness for
    // that tier is false until the next load completes.
    static void Replace(M& m, const FullScreenTier& tier) {
        auto& ad = m.*tier.ad;
        if (ad) ad->Destroy();
        ad = InterstitialAd::Create(m.ADMOB_ID.*tier.unit);
    }

    // The interstitial aims at High again after every load, close and final no fill.
    static void iAdLoaded(M& m, const FullScreenFamily& f, int t, const EventArgs&) {
        // When the tier's flag is down the event is stale, and neither status nor reports change.
        if (!f.flags[t]) return;
        M::iAdStatus = AdLoadingStatus::Loaded;
        Log(f.tiers[t].loaded.text);
        Report(f.tiers[t].loaded.event);
        // Leaves the list, as this request was filled and must not set off the lower tier when the
        // list is next invoked.
        if (t < kLow) f.next[t].remove(m);
        f.flags.Raise();
    }

    static void iAdNoFill(M&, const FullScreenFamily& f, int t, const AdFailedToLoadEventArgs& args) {
        // A High no fill sets NoInventory, turns the flags to false, true, false and invokes the
        // first list, whose LoadInterstitial then requests the Medium unit. A Medium no fill
        // repeats this for Low.
        if (!f.flags[t]) return;
        // The status must leave Loading before the list is invoked, because the load it calls
        // returns early while a request is marked as under way.
        M::iAdStatus = AdLoadingStatus::NoInventory;
        Log(f.tiers[t].noFill.text + args.ToString());
        Report(f.tiers[t].noFill.event);
        // After Low the flags go back to High without invoking a list. The round ends here, and
        // the next LoadInterstitial call begins a new one, so a lack of ads cannot loop by itself.
        if (t == kLow) return f.flags.Raise();
        f.flags.Lower(t);
        f.next[t].invoke();
    }

    static void iAdOpened(M& m, const FullScreenFamily& f, int t, const EventArgs&) {
        // The status and the playing flag come before the tier test, so they follow what is on
        // screen even when the flags have moved; only the report and list removal depend on the
        // tier. Low is reported whatever its flag says.
        M::iAdStatus = AdLoadingStatus::NotLoaded;
        Constantss::isAdPlaying = true;
        if (t < kLow && !f.flags[t]) return;
        Report(f.tiers[t].displayed.event);
        Log(f.tiers[t].displayed.text);
        if (t < kLow) f.next[t].remove(m);
    }

    static void iAdClosed(M& m, const FullScreenFamily& f, int t, const EventArgs&) {
        Report(f.tiers[t].closed.event);
        // Cleared ahead of the tier test, so that a stale event still ends the playing state that
        // the opening set.
        Constantss::isAdPlaying = false;
        M::iAdStatus = AdLoadingStatus::NotLoaded;
        if (!f.flags[t]) return;
        // The new object has no handlers yet; the next load attaches them.
        Replace(m, f.tiers[t]);
        if (t < kLow) f.next[t].remove(m);
        Log(f.tiers[t].closed.text);
        f.flags.Raise();
    }

    // The video family never goes back up: once low, it stays low for the run.
    static void vAdLoaded(M& m, const FullScreenFamily& f, int t, const EventArgs&) {
        // Only High checks its flag. Medium and Low events are accepted whatever the flags say.
        if (t == kHigh && !f.flags[t]) return;
        M::vAdStatus = AdLoadingStatus::Loaded;
        Log(f.tiers[t].loaded.text);
        Report(f.tiers[t].loaded.event);
        if (t < kLow) f.next[t].remove(m);
    }

    static void vAdNoFill(M&, const FullScreenFamily& f, int t, const AdFailedToLoadEventArgs& args) {
        // Medium as well as High checks its flag here, since a stale no fill would otherwise move
        // the family down twice for one request.
        if (t < kLow && !f.flags[t]) return;
        M::vAdStatus = AdLoadingStatus::NoInventory;
        Log(f.tiers[t].noFill.text + args.ToString());
        Report(f.tiers[t].noFill.event);
        // Low ends the round with its flag still up, so the next LoadVideo asks for the Low unit
        // again and not for High.
        if (t == kLow) return;
        f.flags.Lower(t);
        f.next[t].invoke();
    }

    static void vAdOpened(M&, const FullScreenFamily& f, int t, const EventArgs&) {
        // A High event whose flag is down is ignored whole, the playing flag included. The close
        // step clears that flag without a test, so an unmatched close does no harm to it.
        if (t == kHigh && !f.flags[t]) return;
        M::vAdStatus = AdLoadingStatus::NotLoaded;
        Log(f.tiers[t].displayed.text);
        Report(f.tiers[t].displayed.event);
        Constantss::isAdPlaying = true;
    }

    // A replaced video object is bound at once, and again by its next request.
    static void vAdClosed(M& m, const FullScreenFamily& f, int t, const EventArgs&) {
        // Low is always replaced, the other two only while their flag is up. Status, report and
        // playing flag below are updated in either case.
        if (t == kLow || f.flags[t]) {
            Replace(m, f.tiers[t]);
            Bind(m, f, t);
            if (t < kLow) f.next[t].remove(m);
        }
        M::vAdStatus = AdLoadingStatus::NotLoaded;
        Log(f.tiers[t].closed.text);
        Report(f.tiers[t].closed.event);
        Constantss::isAdPlaying = false;
    }

    // --- banners ---

    static void Load(M& m, const BannerFamily& f) {
        // The family's own loaded flag takes the place of a readiness test. Once a banner has
        // loaded, further calls return here until a no fill clears the flag.
        if (f.isLoaded(m) || *f.status == AdLoadingStatus::Loading || M::adsStatus == AdType::NOAds ||
            !Online())
            return;
        const int t = f.flags.Current();
        if (t < 0) return;
        const BannerTier& tier = f.tiers[t];
        Log(tier.request.text);
        if (t < kLow) f.next[t].add(m);
        Report(tier.request.event);
        auto& view = m.*tier.view;
        // Destroys the old view before the pointer is overwritten, while it can still be reached.
        if (f.remakesView && view) view->Destroy();
        view = BannerView::Create(m.ADMOB_ID.*tier.unit, f.size(), f.position);
        // Events are bound to the new view before LoadAd, so that its first answer is heard. The
        // view is made anew on each request, so it carries one set of handlers.
        view->OnAdLoaded += Queued(m, &BannerLoaded, f, t);
        view->OnAdFailedToLoad += Queued(m, &BannerNoFill, f, t);
        view->OnAdOpening += Queued(m, &BannerOpening, f, t);
        view->OnAdClosed += Queued(m, &BannerClosed, f, t);
        // A null text marks a family that does not follow this event, and the step that would log
        // the text is then never attached.
        if (f.clicked.text) view->OnPaidEvent += Queued(m, &BannerClicked, f, t);
        view->LoadAd(Request());
        // The view is hidden after the request, which still goes on; the ad can arrive while
        // nothing is on screen.
        if (f.hidesNewView) view->Hide();
    }

    // Shows the current tier's view in whatever state it is; only a missing Low view is requested.
    static void Show(M& m, const BannerFamily& f, AdPosition position) {
        // Comes before the initialisation test, so the other banners are hidden even when this one
        // then cannot be shown.
        if (f.showHidesAll) {
            m.hideSmallBanner();
            m.hideMediumBanner();
        }
        if (!m.isAdmobInitialized || !m.isAdmobBannerInitialized) return;
        // Only the current tier's view is considered; a view left by another tier is not shown in
        // its place.
        const int t = f.flags.Current();
        if (t < 0) return;
        const BannerTier& tier = f.tiers[t];
        Log(tier.showCall.text);
        Report(tier.showCall.event);
        if (const auto& view = m.*tier.view) {
            Log(tier.willDisplay);
            view->Hide();
            view->Show();
            view->SetPosition(position);
        } else if (t == kLow) {
            if (f.missingLow) Log(f.missingLow);
            Load(m, f);
        }
    }

    static void Hide(M& m, const BannerFamily& f) {
        for (int t = kHigh; t <= kLow; ++t) {
            // With the switch set only the current tier's view is hidden; otherwise all three are,
            // as a view from a tier the family has left may still be on screen.
            if (f.hidesCurrentOnly && t != f.flags.Current()) continue;
            const auto& view = m.*f.tiers[t].view;
            if (!view) continue;
            Log(f.hide);
            view->Hide();
        }
    }

    static void BannerLoaded(M& m, const BannerFamily& f, int t, const EventArgs&) {
        // Accepts the answer only for the tier in use. The loaded flag set below is what makes
        // further load calls return early.
        if (!f.flags[t]) return;
        *f.status = AdLoadingStatus::Loaded;
        Log(f.tiers[t].loaded.text);
        Report(f.tiers[t].loaded.event);
        f.isLoaded(m) = true;
        if (t < kLow) f.next[t].remove(m);
    }

    // Banners only move down: after the Low tier's no fill the family stays on Low.
    static void BannerNoFill(M& m, const BannerFamily& f, int t, const AdFailedToLoadEventArgs& args) {
        // A High no fill clears the loaded flag, lowers the flags to Medium and invokes the first
        // list, which runs the family's load for the Medium unit. After Low it stops, and the next
        // load call asks for Low again.
        if (!f.flags[t]) return;
        *f.status = f.noFillStatus;
        Log(f.tiers[t].noFill.text + args.ToString());
        Report(f.tiers[t].noFill.event);
        // Has to be false before the list is invoked, or the load it calls would take the banner
        // as present and return.
        f.isLoaded(m) = false;
        if (t == kLow) return;
        f.flags.Lower(t);
        f.next[t].invoke();
    }

    // The common part of opening, close and paid events: they log, report and leave the fallback
    // list, but change neither status nor tier.
    static void BannerNote(M& m, const BannerFamily& f, int t, const Line& line) {
        if (!f.flags[t]) return;
        Log(line.text);
        Report(line.event);
        if (t < kLow) f.next[t].remove(m);
    }
    static void BannerOpening(M& m, const BannerFamily& f, int t, const EventArgs&) {
        BannerNote(m, f, t, f.tiers[t].displayed);
    }
    static void BannerClosed(M& m, const BannerFamily& f, int t, const EventArgs&) {
        BannerNote(m, f, t, f.tiers[t].closed);
    }
    static void BannerClicked(M& m, const BannerFamily& f, int t, const AdValueEventArgs&) {
        BannerNote(m, f, t, f.clicked);
    }

    // --- rewarded ---

    static bool IsReady(const M& m, const RewardedFamily& f) {
        // Works as for full screen ads: the current tier's object, or Low's when no flag is up,
        // and false when there is none.
        const auto& ad = m.*f.tiers[f.flags.Ready()].ad;
        return ad && ad->IsLoaded();
    }

    // Rewarded ads also load on small devices: no memory test.
    static void Load(M& m, const RewardedFamily& f) {
        if (!m.isAdmobInitialized || IsReady(m, f) || Guarded(m, *f.status) || !Online()) return;
        const int t = f.flags.Current();
        if (t < 0) return;
        const RewardedTier& tier = f.tiers[t];
        if (t < kLow) {
            // Keeps the manager on the one list that fits the requested tier. For High, t is 0: it
            // joins next[0] and leaves next[1]. For Medium, t is 1 and the two swap. A Low request
            // touches neither.
            f.next[t].add(m);
            f.next[1 - t].remove(m);
        }
        Log(tier.request.text);
        Report(tier.request.event);
        // As with full screen ads, binding precedes the request so that no answer is missed.
        Bind(m, f, t);
        if (const auto& ad = m.*tier.ad) ad->LoadAd(Request());
        *f.status = AdLoadingStatus::Loading;
    }

    // Attaches the six rewarded steps. A closed object is replaced without being bound, so the
    // replacement gets its handlers here, when it is requested.
    static void Bind(M& m, const RewardedFamily& f, int t) {
        if (t == kMedium) Log("QZ >>BindRewarded2");
        const auto& ad = m.*f.tiers[t].ad;
        if (!ad) return;
        ad->OnAdLoaded += Queued(m, &rAdLoaded, f, t);
        ad->OnAdFailedToLoad += Queued(m, &rAdNoFill, f, t);
        ad->OnAdOpening += Queued(m, &rAdOpening, f, t);
        ad->OnAdFailedToShow += Queued(m, &rAdFailedToShow, f, t);
        ad->OnUserEarnedReward += Queued(m, &rAdReward, f, t);
        ad->OnAdClosed += Queued(m, &rAdClosed, f, t);
    }

    // Stores the caller's reward action and shows the current tier's ad if it is loaded. The
    // action is stored before that test, so a call that shows nothing still replaces the earlier
    // one.
    static void Show(M& m, const RewardedFamily& f, M::RewardUserDelegate reward) {
        const int t = f.flags.Current();
        if (t < 0) return;
        const RewardedTier& tier = f.tiers[t];
        Log(tier.showCall.text);
        // One static slot serves both rewarded kinds, so whichever show was called last decides
        // what a reward runs.
        M::NotifyReward = std::move(reward);
        Report(tier.showCall.event);
        const auto& ad = m.*tier.ad;
        if (!ad || !ad->IsLoaded()) return;
        Log(tier.willDisplay.text);
        Report(tier.willDisplay.event);
        ad->Show();
        // The saved mark is used up only when an ad was actually put up; the early return above
        // leaves it for the next try.
        if (SavedKeys::Showing2XRewarded.Get() == 1) SavedKeys::Showing2XRewarded.Set(0);
    }

    static void rAdLoaded(M& m, const RewardedFamily& f, int t, const EventArgs&) {
        if (!f.flags[t]) return;
        // The request was filled, so the manager leaves the list that would have requested the
        // next tier.
        if (t < kLow) f.next[t].remove(m);
        M::rAdStatus = AdLoadingStatus::Loaded;
        Log(f.tiers[t].loaded.text);
        Report(f.tiers[t].loaded.event);
    }

    static void rAdNoFill(M&, const RewardedFamily& f, int t, const AdFailedToLoadEventArgs& args) {
        if (!f.flags[t]) return;
        // As with the other families, Loading must end before the list is invoked, or the next
        // tier's load would be turned away by Guarded.
        M::rAdStatus = AdLoadingStatus::NoInventory;
        Log(f.tiers[t].noFill.text + args.ToString());
        Report(f.tiers[t].noFill.event);
        // There is no tier below Low and t + 1 would run past the flags, so the family stays on
        // Low and waits for the next load call.
        if (t == kLow) return;
        // Only the failed tier's flag goes down, and the next one's up.
        *f.flags.tier[t] = false;
        *f.flags.tier[t + 1] = true;
        f.next[t].invoke();
    }

    static void rAdOpening(M& m, const RewardedFamily& f, int t, const EventArgs&) {
        if (!f.flags[t]) return;
        if (t < kLow) f.next[t].remove(m);
        // Once on screen the ad no longer counts as loaded in the status.
        M::rAdStatus = AdLoadingStatus::NotLoaded;
        Log(f.tiers[t].displayed.text);
        Report(f.tiers[t].displayed.event);
    }

    static void rAdFailedToShow(M&, const RewardedFamily& f, int t, const AdErrorEventArgs&) {
        // Only resets the status and logs. The reward action is not run, and no new ad is
        // requested from here.
        if (!f.flags[t]) return;
        M::rAdStatus = AdLoadingStatus::NotLoaded;
        Log("QZ >> Admob:rad:FailedToShow");
    }

    static void rAdReward(M& m, const RewardedFamily& f, int t, const Reward&) {
        if (!f.flags[t]) return;
        Log(f.tiers[t].reward.text);
        // The action may have been passed as an empty function, and calling one would throw. It
        // stays stored after the call until another show replaces it.
        if (M::NotifyReward) M::NotifyReward();
        Report(f.tiers[t].reward.event);
        if (t < kLow) f.next[t].remove(m);
    }

    // A closed rewarded object is replaced (not destroyed) and the family asks for the next ad.
    static void rAdClosed(M& m, const RewardedFamily& f, int t, const EventArgs&) {
        if (!f.flags[t]) return;
        if (t < kLow) f.next[t].remove(m);
        M::rAdStatus = AdLoadingStatus::NotLoaded;
        Log(f.tiers[t].closed.text);
        Report(f.tiers[t].closed.event);
        // The new object must be in place before the load below: it is the one that load tests for
        // readiness, binds and requests. The tier does not change, so a family on Medium asks for
        // Medium again.
        m.*f.tiers[t].ad = RewardedAd::Create(m.ADMOB_ID.*f.tiers[t].unit);
        m.LoadRewardedVideo();
    }
};

namespace {
using E = AdmobGAEvents;
using Id = AdmobId;

// Values follow the field order of FullScreenFamily. Both fallback entries call LoadInterstitial;
// what differs is the list, so the tier requested comes from the flags and not from the list that
// was invoked.
const FullScreenFamily kInterstitial{
    {{&M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low}},
    &M::iAdStatus,
    {kFallback<M::mediumECPM, &M::LoadInterstitial>, kFallback<M::lowEcpm, &M::LoadInterstitial>},
    true,
    &Waterfall::iAdLoaded,
    &Waterfall::iAdNoFill,
    &Waterfall::iAdOpened,
    &Waterfall::iAdClosed,
    {{&M::interstitial,
      &Id::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM,
      {"QZ >> Admob:iad:LoadRequest_H_Ecpm", E::LoadInterstitialHighAd},
      {"QZ >> Admob:iad:ShowCall_H_Ecpm", E::ShowInterstitialAdHigh},
      {"QZ >> Admob:iad:WillDisplay", E::InterstitialAdWillDisplayHigh},
      {"QZ >> Admob:iad:Loaded_H_Ecpm", E::InterstitialAdLoadedHigh},
      {"QZ >> Admob:iad:NoInventory_H_Ecpm :: ", E::InterstitialAdNoInventoryHigh},
      {"QZ >> Admob:iad:Displayed_H_Ecpm", E::InterstitialAdDisplayedHigh},
      {"QZ >> Admob:iad:Closed_H_Ecpm", E::InterstitialAdClosed_High_ECPM}},
     {&M::interstitial2,
      &Id::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
      {"QZ >> Admob:iad:LoadRequest_M_Ecpm", E::LoadInterstitialMediumAd},
      {"QZ >> Admob:iad:ShowCall_M_Ecmp", E::ShowInterstitialAdMedium},
      {"QZ >> Admob:iad:WillDisplay_M_Ecpm", E::InterstitialAdWillDisplayMedium},
      {"QZ >> Admob:iad:Loaded_M_Ecpm", E::InterstitialAdLoadedMedium},
      {"QZ >> Admob:iad:NoInventory_M_Ecpm :: ", E::InterstitialAdNoInventoryMedium},
      {"QZ >> Admob:iad:Displayed_M_Ecpm", E::InterstitialAdDisplayedMedium},
      {"QZ >> Admob:iad:Closed_M_Ecpm", E::InterstitialAdClosed_Medium_ECPM}},
     {&M::interstitial3,
      &Id::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM,
      {"QZ >> Admob:iad:LoadRequest_L_Ecpm", E::LoadInterstitialLowAd},
      {"QZ >> Admob:iad:ShowCall_L_Ecmp", E::ShowInterstitialAdLow},
      {"QZ >> Admob:iad:WillDisplay", E::InterstitialAdWillDisplayLow},
      {"QZ >> Admob:iad:Loaded_L_Ecpm", E::InterstitialAdLoadedLow},
      {"QZ >> Admob:iad:NoInventory_L_Ecpm :: ", E::InterstitialAdNoInventorylow},
      {"QZ >> Admob:iad:Displayed_L_Ecpm", E::InterstitialAdDisplayedLow},
      {"QZ >> Admob:iad:Closed_L_Ecpm", E::InterstitialAdClosed_Low_ECPM}}}};

// The false is showNeedsInit: a video show tests neither initialisation nor connection and relies
// on the object being loaded. The steps named here are the video's own, which keep the family low
// once it has dropped.
const FullScreenFamily kVideo{
    {{&M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm}},
    &M::vAdStatus,
    {kFallback<M::videomediumEcpm, &M::LoadVideo>, kFallback<M::videoLowEcpm, &M::LoadVideo>},
    false,
    &Waterfall::vAdLoaded,
    &Waterfall::vAdNoFill,
    &Waterfall::vAdOpened,
    &Waterfall::vAdClosed,
    {{&M::videoAd,
      &Id::ADMOB_VIDEO_AD_ID_HIGH_ECPM,
      {"QZ >> Admob:vad:LoadRequest_H_ECPM", E::LoadVideoAd_High_ECPM},
      {"QZ >> Admob:vad:ShowCall_H_Ecpm", E::ShowVideoAd_H_ECPM},
      {"QZ >> Admob:vad:WillDisplay", E::VideoAdWillDisplay_H_ECPM},
      {"QZ >> Admob:vad:Loaded", E::VideoAdLoaded_H_ECPM},
      {"QZ >> Admob:vad:NoInventory :: ", E::VideoAdNoInventory_H_ECPM},
      {"QZ >> Admob:vad:Displayed_H_ECPM", E::VideoAdDisplayed_H_ECPM},
      {"QZ >> Admob:vad:Closed", E::VideoAdClosed_High_ECPM}},
     {&M::videoAd2,
      &Id::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
      {"QZ >> Admob:vad:LoadRequest_M_ECPM", E::LoadVideoAd_Medium_ECPM},
      {"QZ >> Admob:vad:ShowCall_M_Ecpm", E::ShowVideoAd_M_ECPM},
      {"QZ >> Admob:vad:WillDisplay_M_Ecpm", E::VideoAdWillDisplay_M_ECPM},
      {"QZ >> Admob:vad:Loaded", E::VideoAdLoaded_M_ECPM},
      {"QZ >> Admob:vad:NoInventory :: ", E::VideoAdNoInventory_M_ECPM},
      {"QZ >> Admob:vad:Displayed", E::VideoAdDisplayed_M_ECPM},
      {"QZ >> Admob:vad:Closed", E::VideoAdClosed_Medium_ECPM}},
     {&M::videoAd3,
      &Id::ADMOB_VIDEO_AD_ID_LOW_ECPM,
      {"QZ >> Admob:vad:LoadRequest_L_ECPM", E::LoadVideoAd_Low_ECPM},
      {"QZ >> Admob:vad:ShowCall_L_Ecpm", E::ShowVideoAd_L_ECPM},
      {"QZ >> Admob:vad:WillDisplay_L_Ecpm", E::VideoAdWillDisplay_L_ECPM},
      {"QZ >> Admob:vad:Loaded", E::VideoAdLoaded_L_ECPM},
      {"QZ >> Admob:vad:NoInventory :: ", E::VideoAdNoInventory_L_ECPM},
      {"QZ >> Admob:vad:Displayed", E::VideoAdDisplayed_L_ECPM},
      {"QZ >> Admob:vad:Closed", E::VideoAdClosed_Low_ECPM}}}};

// BannerFamily calls this at each request, so a banner requested after the screen has turned is
// measured for the new orientation.
AdSize AdaptiveSize() {
    return AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
}

// The switches read: old view not destroyed on a new request, new view not hidden, a show hides
// the other banners first, and a hide covers all tiers. The null text before the hide line means a
// missing Low view is requested without a log line.
const BannerFamily kSmallBanner{
    {{&M::SmallBanner_High_Ecpm, &M::SmallBanner_Medium_Ecpm, &M::SmallBanner_LowEcpm}},
    &M::smallBannerStatus,
    [](M&) -> bool& { return M::isSmallBannerLoaded; },
    {kFallback<M::SmallBannerMediumECPM, &M::LoadSmallBanner>,
     kFallback<M::SmallBannerLowEcpm, &M::LoadSmallBanner>},
    AdLoadingStatus::NoInventory,
    &AdSize::Banner,
    AdPosition::Top,
    false,
    false,
    true,
    false,
    nullptr,
    "QZ >> Admob:smallBanner:Hide",
    {nullptr, E::SmallBannerClicked},
    {{&M::SmallBanner_High_ECPM,
      &Id::ADMOB_BANNER_AD_ID_HIGH__ECPM,
      {"QZ >> Admob:smallBanner:LoadRequest_H_Ecpm", E::LoadSmallBanner_H_Ecpm},
      {"QZ >> Admob:smallBanner:ShowCall_H_Ecpm", E::ShowSmallBanner_H_Ecpm},
      "QZ >> Admob:smallBanner:WillDisplay",
      {"QZ >> Admob:smallBanner:Loaded_H_Ecpm", E::SmallBannerLoaded_H_Ecpm},
      {"QZ >> Admob:smallBanner:NoInventory_H_Ecpm :: ", E::SmallBannerNoInventory_H_Ecpm},
      {"QZ >> Admob:smallBanner:Displayed_H_Ecpm", E::SmallBannerDisplayed_H_Ecpm},
      {"QZ >> Admob:smallBanner:Closed_H_Ecpm", E::SmallBannerClosed_H_Ecpm}},
     {&M::SmallBanner_Medium_ECPM,
      &Id::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
      {"QZ >> Admob:smallBanner:LoadRequest_M_Ecpm", E::LoadSmallBanner_M_Ecpm},
      {"QZ >> Admob:smallBanner:ShowCall_M_Ecpm", E::ShowSmallBanner_M_Ecpm},
      "QZ >> Admob:smallBanner:WillDisplay_M_Ecpm",
      {"QZ >> Admob:smallBanner:Loaded_M_Ecpm", E::SmallBannerLoaded_M_Ecpm},
      {"QZ >> Admob:smallBanner:NoInventory_M_Ecpm :: ", E::SmallBannerNoInventory_M_Ecpm},
      {"QZ >> Admob:smallBanner:Displayed_M_Ecpm", E::SmallBannerDisplayed_M_Ecpm},
      {"QZ >> Admob:smallBanner:Closed_M_Ecpm", E::SmallBannerClosed_M_Ecpm}},
     {&M::SmallBanner_Low_ECPM,
      &Id::ADMOB_BANNER_AD_ID_LOW__ECPM,
      {"QZ >> Admob:smallBanner:LoadRequest_L_Ecpm", E::LoadSmallBanner_L_Ecpm},
      {"QZ >> Admob:smallBanner:ShowCall_L_Ecpm", E::ShowSmallBanner_L_Ecpm},
      "QZ >> Admob:smallBanner:WillDisplay_L_Ecpm",
      {"QZ >> Admob:smallBanner:Loaded_L_Ecpm", E::SmallBannerLoaded_L_Ecpm},
      {"QZ >> Admob:smallBanner:NoInventory_L_Ecpm :: ", E::SmallBannerNoInventory_L_Ecpm},
      {"QZ >> Admob:smallBanner:Displayed_L_Ecpm", E::SmallBannerDisplayed_L_Ecpm},
      {"QZ >> Admob:smallBanner:Closed_L_Ecpm", E::SmallBannerClosed_L_Ecpm}}}};

// The rectangle records NotLoaded, not NoInventory, after a no fill, and waits hidden once requested.
const BannerFamily kMediumBanner{
    {{&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm}},
    &M::mediumBannerStatus,
    [](M&) -> bool& { return M::isMediumBannerLoaded; },
    {kFallback<M::MediumbannerMediumEcpm, &M::LoadMediumBanner>,
     kFallback<M::MediumbannerLowEcpm, &M::LoadMediumBanner>},
    AdLoadingStatus::NotLoaded,
    &AdSize::MediumRectangle,
    AdPosition::BottomLeft,
    false,
    true,
    false,
    false,
    "QZ >> Admob:mediumBanner:AdNotLoaded",
    "QZ >> Admob:mediumBanner:Hide",
    {nullptr, E::MediumBannerClicked},
    {{&M::MediumBannerHighEcpm,
      &Id::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
      {"QZ >> Admob:mediumBanner:LoadRequest_H_Ecpm", E::LoadMediumBanner_H_Ecpm},
      {"QZ >> Admob:mediumBanner:ShowCall_H_Ecpm", E::ShowMediumBanner_H_Ecpm},
      "QZ >> Admob:mediumBanner:WillDisplay_H_Ecpm",
      {"QZ >> Admob:mediumBanner:Loaded_H_Ecpm", E::MediumBannerLoaded_H_Ecpm},
      {"QZ >> Admob:mediumBanner:NoInventory_H_Ecpm :: ", E::MediumBannerNoInventory_H_Ecpm},
      {"QZ >> Admob:mediumBanner:Displayed_H_Ecpm", E::MediumBannerDisplayed_H_Ecpm},
      {"QZ >> Admob:mediumBanner:Closed", E::MediumBannerClosed_H_Ecpm}},
     {&M::MediumBannerMediumEcpm,
      &Id::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
      {"QZ >> Admob:mediumBanner:LoadRequest_M_Ecpm", E::LoadMediumBanner_M_Ecpm},
      {"QZ >> Admob:mediumBanner:ShowCall_M_Ecpm", E::ShowMediumBanner_M_Ecpm},
      "QZ >> Admob:mediumBanner:WillDisplay_M_Ecpm",
      {"QZ >> Admob:mediumBanner:Loaded_M_Ecpm", E::MediumBannerLoaded_M_Ecpm},
      {"QZ >> Admob:mediumBanner:NoInventory_M_Ecpm :: ", E::MediumBannerNoInventory_M_Ecpm},
      {"QZ >> Admob:mediumBanner:Displayed_M_Ecpm", E::MediumBannerDisplayed_M_Ecpm},
      {"QZ >> Admob:mediumBanner:Closed", E::MediumBannerClosed_M_Ecpm}},
     {&M::MediumBannerLowEcpm,
      &Id::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM,
      {"QZ >> Admob:mediumBanner:LoadRequest_L_Ecpm", E::LoadMediumBanner_L_Ecpm},
      {"QZ >> Admob:mediumBanner:ShowCall_L_Ecpm", E::ShowMediumBanner_L_Ecpm},
      "QZ >> Admob:mediumBanner:WillDisplay_L_Ecpm",
      {"QZ >> Admob:mediumBanner:Loaded_L_Ecpm", E::MediumBannerLoaded_L_Ecpm},
      {"QZ >> Admob:mediumBanner:NoInventory_L_Ecpm :: ", E::MediumBannerNoInventory_L_Ecpm},
      {"QZ >> Admob:mediumBanner:Displayed_L_Ecpm", E::MediumBannerDisplayed_L_Ecpm},
      {"QZ >> Admob:mediumBanner:Closed", E::MediumBannerClosed_L_Ecpm}}}};

// The Medium tier's opening and close report as the High tier's do.
const BannerFamily kAdaptiveBanner{
    {{&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm,
      &M::SmallAdaptiveBanner_Low_Ecpm}},
    &M::smallAdaptiveBannerStatus,
    [](M& m) -> bool& { return m.isSmallAdaptiveBannerLoaded; },
    {kFallback<M::SmallAdaptivebannerMediumEcpm, &M::LoadSmallAdaptiveBanner>,
     kFallback<M::SmallAdaptivebannerLowEcpm, &M::LoadSmallAdaptiveBanner>},
    AdLoadingStatus::NoInventory,
    &AdaptiveSize,
    AdPosition::Top,
    true,
    false,
    false,
    false,
    "QZ >> Admob:smallAdaptiveBanner:AdNotLoaded_L_Ecpm",
    "QZ >> Admob:smallAdaptiveBanner:Hide",
    {"QZ >> Admob:smallAdaptiveBanner:Clicked", E::SmallAdaptiveBannerClicked},
    {{&M::SmallAdaptiveBannerhighEcpm,
      &Id::ADMOB_BANNER_AD_ID_HIGH__ECPM,
      {"QZ >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm", E::LoadSmallAdaptiveBanner_H_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:ShowCall_H_Ecpm", E::ShowSmallAdaptiveBanner_H_Ecpm},
      "QZ >> Admob:smallAdaptiveBanner:WillDisplay_H_Ecpm",
      {"QZ >> Admob:smallAdaptiveBanner:Loaded_H_Ecpm", E::SmallAdaptiveBannerLoaded_H_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:NoInventory_H_Ecpm :: ", E::SmallAdaptiveBannerNoInventory_H_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:Displayed_H_Ecpm", E::SmallAdaptiveBannerDisplayed_H_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:Closed", E::SmallAdaptiveBannerClosed_H_Ecpm}},
     {&M::SmallAdaptiveBannerMediumEcpm,
      &Id::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
      {"QZ >> Admob:smallAdaptiveBanner:LoadRequest_M_Ecpm", E::LoadSmallAdaptiveBanner_M_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:ShowCall_M_Ecpm", E::ShowSmallAdaptiveBanner_M_Ecpm},
      "QZ >> Admob:smallAdaptiveBanner:WillDisplay_M_Ecpm",
      {"QZ >> Admob:smallAdaptiveBanner:Loaded_M_Ecpm", E::SmallAdaptiveBannerLoaded_M_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:NoInventory_M_Ecpm :: ", E::SmallAdaptiveBannerNoInventory_M_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:Displayed_H_Ecpm", E::SmallAdaptiveBannerDisplayed_H_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:Closed", E::SmallAdaptiveBannerClosed_H_Ecpm}},
     {&M::SmallAdaptiveBannerLowEcpm,
      &Id::ADMOB_BANNER_AD_ID_LOW__ECPM,
      {"QZ >> Admob:smallAdaptiveBanner:LoadRequest_L_Ecpm", E::LoadSmallAdaptiveBanner_L_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:ShowCall_L_Ecpm", E::ShowSmallAdaptiveBanner_L_Ecpm},
      "QZ >> Admob:smallAdaptiveBanner:WillDisplay_L_Ecpm",
      {"QZ >> Admob:smallAdaptiveBanner:Loaded_L_Ecpm", E::SmallAdaptiveBannerLoaded_L_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:NoInventory_L_Ecpm :: ", E::SmallAdaptiveBannerNoInventory_L_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:Displayed_L_Ecpm", E::SmallAdaptiveBannerDisplayed_L_Ecpm},
      {"QZ >> Admob:smallAdaptiveBanner:Closed", E::SmallAdaptiveBannerClosed_L_Ecpm}}}};

// The smart banner reports its loads as the adaptive banner's, and hides only its current view.
const BannerFamily kSmartBanner{
    {{&M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm, &M::SmallSmartBanner_Low_Ecpm}},
    &M::smallSmartBannerStatus,
    [](M& m) -> bool& { return m.isSmallSmartBannerLoaded; },
    {kFallback<M::SmallsmartBannermediumEcpm, &M::LoadSmallSmartBanner>,
     kFallback<M::SmallsmartBannerLowEcpm, &M::LoadSmallSmartBanner>},
    AdLoadingStatus::NoInventory,
    &AdSize::SmartBanner,
    AdPosition::Top,
    true,
    false,
    false,
    true,
    "QZ >> Admob:smallSmartBanner:AdNotLoaded",
    "QZ >> Admob:smallSmartBanner:Hide",
    {"QZ >> Admob:smallSmartBanner:Clicked", E::SmallSmartBannerClicked},
    {{&M::SmallSmartBannerHighEcpm,
      &Id::ADMOB_BANNER_AD_ID_HIGH__ECPM,
      {"QZ >> Admob:smallSmartBanner:LoadRequest", E::LoadSmallSmartBanner_H_Ecpm},
      {"QZ >> Admob:smallSmartBanner:ShowCall_H_Ecpm", E::ShowSmallSmartBanner_H_Ecpm},
      "QZ >> Admob:smallSmartBanner:WillDisplay_H_Ecpm",
      {"QZ >> Admob:smallSmartBanner:Loaded", E::SmallAdaptiveBannerLoaded_H_Ecpm},
      {"QZ >> Admob:smallSmartBanner:NoInventory_H_Ecpm :: ", E::SmallSmartBannerNoInventory_H_Ecpm},
      {"QZ >> Admob:smallSmartBanner:Displayed", E::SmallSmartBannerDisplayed_H_Ecpm},
      {"QZ >> Admob:smallSmartBanner:Closed", E::SmallSmartBannerClosed_H_Ecpm}},
     {&M::SmallSmartBannermediumEcpm,
      &Id::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
      {"QZ >> Admob:smallSmartBanner:LoadRequest_M_Ecpm", E::LoadSmallSmartBanner_M_Ecpm},
      {"QZ >> Admob:smallSmartBanner:ShowCall_M_Ecpm", E::ShowSmallSmartBanner_M_Ecpm},
      "QZ >> Admob:smallSmartBanner:WillDisplay_M_Ecpm",
      {"QZ >> Admob:smallSmartBanner:Loaded_M_Ecpm)", E::SmallAdaptiveBannerLoaded_M_Ecpm},
      {"QZ >> Admob:smallSmartBanner:NoInventory_M_Ecpm :: ", E::SmallSmartBannerNoInventory_M_Ecpm},
      {"QZ >> Admob:smallSmartBanner:Displayed_M_Ecpm", E::SmallSmartBannerDisplayed_M_Ecpm},
      {"QZ >> Admob:smallSmartBanner:Closed", E::SmallSmartBannerClosed_M_Ecpm}},
     {&M::SmallSmartBannerLowEcpm,
      &Id::ADMOB_BANNER_AD_ID_LOW__ECPM,
      {"QZ >> Admob:smallSmartBanner:LoadRequest_L_Ecpm", E::LoadSmallSmartBanner_L_Ecpm},
      {"QZ >> Admob:smallSmartBanner:ShowCall_L_Ecpm", E::ShowSmallSmartBanner_L_Ecpm},
      "QZ >> Admob:smallSmartBanner:WillDisplay_L_Ecpm",
      {"QZ >> Admob:smallSmartBanner:Loaded_L_Ecpm)", E::SmallAdaptiveBannerLoaded_L_Ecpm},
      {"QZ >> Admob:smallSmartBanner:NoInventory_L_Ecpm :: ", E::SmallSmartBannerNoInventory_L_Ecpm},
      {"QZ >> Admob:smallSmartBanner:Displayed_L_Ecpm", E::SmallSmartBannerDisplayed_L_Ecpm},
      {"QZ >> Admob:smallSmartBanner:Closed", E::SmallSmartBannerClosed_L_Ecpm}}}};

// The Low opening reports the rewarded interstitial's event.
const RewardedFamily kRewarded{
    {{&M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm}},
    &M::rAdStatus,
    {kFallback<M::RewardVideoMediumECPM, &M::LoadRewardedVideo>,
     kFallback<M::RewardVideoLowECPM, &M::LoadRewardedVideo>},
    {{&M::rewardBasedVideoHighEcpm,
      &Id::ADMOB_REWARDED_AD_ID_High_ECPM,
      {"QZ >> Admob:rad:LoadRequest_H_Ecpm", E::LoadRewardedAd_H_Ecpm},
      {"QZ >> Admob:rad:ShowCall", E::ShowRewardedAd_H_Ecpm},
      {"QZ >> Admob:rad:WillDisplay", E::RewardedAdWillDisplay_H_Ecpm},
      {"QZ >> Admob:rad:Loaded_H_Ecpm", E::RewardedAdLoaded_H_Ecpm},
      {"QZ >> Admob:rad:NoInventory_H_Ecpm :: ", E::RewardedAdNoInventory_H_ECPM},
      {"QZ >> Admob:rad:Displayed_H_Ecpm", E::RewardedAdDisplayed_H_Ecpm},
      {"QZ >> give reward to user after watching rAd_H_Ecpm", E::RewardedAdReward_H_ECPM},
      {"QZ >> Admob:rad:Closed_H_Ecpm", E::RewardedAdClosed_H_ECPM}},
     {&M::rewardBasedVideoMediumEcpm,
      &Id::ADMOB_REWARDED_AD_ID_Medium_ECPM,
      {"QZ >> Admob:rad:LoadRequest_M_Ecpm", E::LoadRewardedAd_M_Ecpm},
      {"QZ >> Admob:rad:ShowCall_M_Ecpm", E::ShowRewardedAd_M_Ecpm},
      {"QZ >> Admob:rad:WillDisplay_M_Ecpm", E::RewardedAdWillDisplay_M_Ecpm},
      {"QZ >> Admob:rad:Loaded_M_Ecpm", E::RewardedAdLoaded_M_Ecpm},
      {"QZ >> Admob:rad:NoInventory_M_Ecpm :: ", E::RewardedAdNoInventory_M_ECPM},
      {"QZ >> Admob:rad:Displayed_M_Ecpm", E::RewardedAdDisplayed_M_Ecpm},
      {"QZ >> give reward to user after watching rAd_M_Ecpm", E::RewardedAdReward_M_ECPM},
      {"QZ >> Admob:rad:Closed", E::RewardedAdClosed_M_ECPM}},
     {&M::rewardBasedVideoLowEcpm,
      &Id::ADMOB_REWARDED_AD_ID_Low_ECPM,
      {"QZ >> Admob:rad:LoadRequest_L_Ecpm", E::LoadRewardedAd_L_Ecpm},
      {"QZ >> Admob:rad:ShowCall_L_Ecpm", E::ShowRewardedAd_L_Ecpm},
      {"QZ >> Admob:rad:WillDisplay_L_Ecpm", E::RewardedAdWillDisplay_L_Ecpm},
      {"QZ >> Admob:rad:Loaded_L_Ecpm", E::RewardedAdLoaded_L_Ecpm},
      {"QZ >> Admob:rad:NoInventory_L_Ecpm :: ", E::RewardedAdNoInventory_L_ECPM},
      {"QZ >> Admob:rad:Displayed_L_ecpm", E::RewardedInterstitialAdDisplayed},
      {"QZ >> give reward to user after watching rAd_L_Ecpm", E::RewardedAdReward_L_ECPM},
      {"QZ >> Admob:rad:Closed_L_Ecpm", E::RewardedAdClosed_L_ECPM}}}};

} // namespace

// --- the interface: each operation is its family's one path ------------------------------------

bool AdmobAdsManager::IsInterstitialAdReady() {
    // The three readiness questions change nothing, so they can be asked at any time, also before
    // the ad objects exist, when they answer false.
    return Waterfall::IsReady(*this, kInterstitial);
}
bool AdmobAdsManager::IsVideoAdReady() {
    return Waterfall::IsReady(*this, kVideo);
}
bool AdmobAdsManager::IsRewardedAdReady() {
    return Waterfall::IsReady(*this, kRewarded);
}
// Besides being called from outside, this is the method stored in the interstitial's fallback
// lists. It takes no tier, because the flags were lowered before the list called it. The other
// tiered loads work in the same way.
void AdmobAdsManager::LoadInterstitial() {
    Waterfall::Load(*this, kInterstitial);
}
void AdmobAdsManager::LoadVideo() {
    Waterfall::Load(*this, kVideo);
}
void AdmobAdsManager::LoadSmallBanner() {
    // May run during a show too: a small banner show on Low with no view ends up in the same load.
    Waterfall::Load(*this, kSmallBanner);
}
void AdmobAdsManager::LoadMediumBanner() {
    Waterfall::Load(*this, kMediumBanner);
}
void AdmobAdsManager::LoadSmallAdaptiveBanner() {
    Waterfall::Load(*this, kAdaptiveBanner);
}
void AdmobAdsManager::LoadSmallSmartBanner() {
    Waterfall::Load(*this, kSmartBanner);
}
void AdmobAdsManager::LoadRewardedVideo() {
    Waterfall::Load(*this, kRewarded);
}
// Returns nothing to say whether an ad appeared; a caller that needs to know asks the readiness
// operation first.
void AdmobAdsManager::ShowInterstitial() {
    Waterfall::Show(*this, kInterstitial);
}
void AdmobAdsManager::ShowVideo() {
    Waterfall::Show(*this, kVideo);
}
// The position applies to a view that already exists and moves it on each show.
void AdmobAdsManager::ShowSmallBanner(AdPosition position) {
    Waterfall::Show(*this, kSmallBanner, position);
}
void AdmobAdsManager::ShowMediumBanner(AdPosition position) {
    Waterfall::Show(*this, kMediumBanner, position);
}
void AdmobAdsManager::ShowSmallAdaptiveBanner(AdPosition position) {
    Waterfall::Show(*this, kAdaptiveBanner, position);
}
void AdmobAdsManager::ShowSmallSmartBanner(AdPosition position) {
    Waterfall::Show(*this, kSmartBanner, position);
}
void AdmobAdsManager::HideSmallBannerEvent() {
    Waterfall::Hide(*this, kSmallBanner);
}
void AdmobAdsManager::HideMediumBannerEvent() {
    Waterfall::Hide(*this, kMediumBanner);
}
void AdmobAdsManager::HideSmallAdaptiveBannerEvent() {
    Waterfall::Hide(*this, kAdaptiveBanner);
}
// Unlike the other hides, this one reaches only the current tier's view, through the switch in the
// smart banner's table.
void AdmobAdsManager::HideSmallSmartBannerEvent() {
    Waterfall::Hide(*this, kSmartBanner);
}
void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
    // The action is moved along and ends up in NotifyReward without a copy.
    Waterfall::Show(*this, kRewarded, std::move(_delegate));
}

// Shows a rewarded ad with a built-in reward action. The action stays in a static slot, so it
// holds a Ref and does nothing if the manager has gone by the time the reward comes.
void AdmobAdsManager::ShowRewardedVideoBtnEvent() {
    Ref<AdmobAdsManager> self(this);
    ShowRewardedVideo([self] {
        if (AdmobAdsManager* m = self.get()) m->EventGiveReward();
    });
}

void AdmobAdsManager::EventGiveReward() {
    Debug::Log("Reward Successfully Given!");
}

// --- rewarded interstitial -------------------------------------------------------------------

bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
    // Needs both the object and the flag: the object is kept after it has been presented, when the
    // flag is already down.
    return rewardedInterstitialAd && rewardedInterstitialLoaded;
}

void AdmobAdsManager::LoadRewardedInterstitial() {
    // The same conditions as Guarded plus readiness, written out here because this kind has its
    // own status and logs why it turned back.
    if (!isAdmobInitialized || IsRewardedInterstitialAdReady() || riAdStatus == AdLoadingStatus::Loading ||
        Constantss::adsRemoteConfigStatus == "0") {
        Log("QZ >> Returning from Loading Rewarded Interstitial");
        Log(std::string("QZ >> The Value of IsRewardedInterstitialAdReady is: ") +
            (IsRewardedInterstitialAdReady() ? "True" : "False"));
        return;
    }
    // An offline call leaves before the status changes, so a later call is free to try again.
    if (!Online()) return;
    Log("QZ >> Admob:riad:LoadRequest");
    Report(AdmobGAEvents::LoadRewardedInterstitialAd);
    const AdRequest request = Request();
    // Set before the request goes out, so that a second call made while it runs is turned away
    // above.
    riAdStatus = AdLoadingStatus::Loading;
    Ref<AdmobAdsManager> self(this);
    RewardedInterstitialAd::LoadAd(
        ADMOB_ID.ADMOB_REWARDED_INTERSTITIAL_AD_ID, request,
        [self](std::shared_ptr<RewardedInterstitialAd> ad, const AdFailedToLoadEventArgs* error) {
            if (AdmobAdsManager* m = self.get()) m->adLoadCallback(std::move(ad), error);
        });
}

// Takes over the delivered ad and attaches its handlers before it is marked as loaded, so an ad
// that counts as ready already has its events followed.
void AdmobAdsManager::adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad,
                                     const AdFailedToLoadEventArgs* error) {
    // With an error or no ad the object and the loaded flag stay as they were.
    if (error || !ad) return;
    rewardedInterstitialAd = std::move(ad);
    auto& v = *rewardedInterstitialAd;
    Ref<AdmobAdsManager> self(this);
    // These three write their line on the SDK's thread and queue the rest.
    v.OnAdFailedToPresentFullScreenContent += [self](AdObject*, const AdErrorEventArgs& args) {
        Debug::Log("Rewarded interstitial ad has failed to present.");
        // The arguments are copied into the queued step, as the SDK's reference ends with this
        // handler.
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
    // Only writes a line and touches no manager state, so it needs neither a Ref nor the queue.
    v.OnPaidEvent += [](AdObject*, const AdValueEventArgs&) {
        Debug::Log("Rewarded interstitial ad has received a paid event.");
    };
    Log("QZ >> Admob:riad:Loaded");
    rewardedInterstitialLoaded = true;
}

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
    Log("QZ >> Admob:riad:ShowCall");
    // Replaces the action stored by an earlier show of either rewarded kind, even when there turns
    // out to be no ad to show.
    NotifyReward = std::move(_delegate);
    Report(AdmobGAEvents::ShowRewardedInterstitialAd);
    if (!rewardedInterstitialAd) return;
    Log("QZ >> Admob:riad:WillDisplay");
    Report(AdmobGAEvents::RewardedInterstitialAdWillDisplay);
    // Cleared before each show, so that a reward earned in an earlier one cannot be paid out for
    // this one.
    rewardedInterstitialEarned = false;
    Ref<AdmobAdsManager> self(this);
    // The SDK's reward callback is passed on to the manager and does not itself run the reward
    // action; that waits for the dismissal.
    rewardedInterstitialAd->Show([self](const Reward& reward) {
        if (AdmobAdsManager* m = self.get()) m->userEarnedRewardCallback(reward);
    });
    if (SavedKeys::Showing2XRewarded.Get() == 1) SavedKeys::Showing2XRewarded.Set(0);
}

// Leaves the loaded flag alone and runs no reward action.
void AdmobAdsManager::riAdFailedToPresent(const AdErrorEventArgs&) {
    riAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:riad:FailedToShow");
}

void AdmobAdsManager::riAdPresented(const EventArgs&) {
    riAdStatus = AdLoadingStatus::NotLoaded;
    // A presented ad is used up. With the flag down the readiness test fails, and since the status
    // is reset too, the next one can be requested while this one is still on screen.
    rewardedInterstitialLoaded = false;
    Log("QZ >> Admob:riad:Displayed");
    Report(AdmobGAEvents::RewardedInterstitialAdDisplayed);
}

// The rewarded interstitial pays on dismissal, after the status reset, and only when the SDK said
// the player earned the reward (its callback comes ahead of the dismissal).
void AdmobAdsManager::riAdDismissed(const EventArgs&) {
    riAdStatus = AdLoadingStatus::NotLoaded;
    Log("QZ >> Admob:riad:Closed");
    Report(AdmobGAEvents::RewardedInterstitialAdClosed);
    Ref<AdmobAdsManager> self(this);
    // This step already runs from the queue and queues once more, so the payment comes in a step
    // of its own after the status reset and the close report.
    MobileAdsEventExecutor::ExecuteInUpdate([self] {
        if (AdmobAdsManager* m = self.get()) m->riAdRewardAfterDismiss({});
    });
}

void AdmobAdsManager::riAdRewardAfterDismiss(const EventArgs&) {
    if (!rewardedInterstitialEarned) return;
    // Cleared before the action runs, so a second dismissal step, or one set off by the action
    // itself, finds nothing left to pay.
    rewardedInterstitialEarned = false;
    Log("QZ >> give reward to user after watching riAd");
    // The report follows even when no action was stored, as the player has earned the reward
    // either way.
    if (NotifyReward) NotifyReward();
    Report(AdmobGAEvents::RewardedInterstitialAdReward);
}

} // namespace gw
