/*
 * Checks what the ad trigger components ask of the ad manager when their panel is switched on and
 * off, or when their button method is called. The fixture puts a recording manager into the world
 * and steps a frame before a trigger exists; a test then sets the reachability, works the trigger
 * and compares the recorded call names in order. The record is static, so it outlives the object
 * that wrote it and has to be emptied between runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/BannerAdz.h"
#include "game/ads/MediationHandler.h"
#include "game/ads/RewardedVideoAdz.h"
#include "game/ads/ShowMediumRectangle.h"
#include "game/ads/Show_Admob_InterstitialAd.h"
#include "tests/engine/WorldFixture.h"

namespace gw {

// Stands in for the ad manager and writes down what the triggers ask of it.
class RecordingMediation : public MediationHandler {
  public:
    // Static, so a test can still read it after destroying the manager object. Entries stand in
    // call order.
    static inline std::vector<std::string> calls;
    // Kept without being run, so the test chooses the moment at which the reward is paid.
    static inline RewardUserDelegate lastDelegate;

    // The readiness questions all answer no and leave no entry. The tests still expect show calls,
    // so a trigger that waited for a yes here would fail them.
    bool IsRewardedAdReady() override { return false; }
    bool IsRewardedInterstitialAdReady() override { return false; }
    bool IsMediumBannerReady() override { return false; }
    bool IsSmallBannerReady() override { return false; }
    bool IsSmallAdaptiveBannerReady() override { return false; }
    bool IsSmallSmartBannerReady() override { return false; }
    bool IsVideoAdReady() override { return false; }
    bool IsInterstitialAdReady() override { return false; }
    void LoadSmallBanner() override { calls.push_back("LoadSmallBanner"); }
    void LoadMediumBanner() override { calls.push_back("LoadMediumBanner"); }
    void LoadSmallAdaptiveBanner() override { calls.push_back("LoadSmallAdaptiveBanner"); }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    void LoadVideo() override { calls.push_back("LoadVideo"); }
    void LoadRewardedVideo() override { calls.push_back("LoadRewardedVideo"); }
    void LoadRewardedInterstitial() override { calls.push_back("LoadRewardedInterstitial"); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void ShowVideo() override { calls.push_back("ShowVideo"); }
    // The position's number follows the name, so one string checks both the call and the
    // placement.
    void ShowSmallBanner(AdPosition p) override { calls.push_back("ShowSmallBanner " + Pos(p)); }
    void ShowSmallAdaptiveBanner(AdPosition p) override {
        calls.push_back("ShowSmallAdaptiveBanner " + Pos(p));
    }
    void ShowSmallSmartBanner(AdPosition p) override { calls.push_back("ShowSmallSmartBanner " + Pos(p)); }
    void ShowMediumBanner(AdPosition p) override { calls.push_back("ShowMediumBanner " + Pos(p)); }
    void HideSmallBannerEvent() override { calls.push_back("HideSmallBannerEvent"); }
    void HideSmallAdaptiveBannerEvent() override { calls.push_back("HideSmallAdaptiveBannerEvent"); }
    void HideSmallSmartBannerEvent() override { calls.push_back("HideSmallSmartBannerEvent"); }
    void HideMediumBannerEvent() override { calls.push_back("HideMediumBannerEvent"); }
    void ShowRewardedVideo(RewardUserDelegate d) override {
        calls.push_back("ShowRewardedVideo");
        lastDelegate = std::move(d);
    }
    // The callback is dropped here; lastDelegate changes only through ShowRewardedVideo and the
    // fixture.
    void ShowRewardedInterstitialAd(RewardUserDelegate) override {
        calls.push_back("ShowRewardedInterstitialAd");
    }

  private:
    // Uses the enumerator's number, so renumbering AdPosition changes the strings the tests
    // expect.
    static std::string Pos(AdPosition p) { return std::to_string(static_cast<int>(p)); }
};

// The type registry is told the base class separately from the C++ declaration.
GW_COMPONENT(RecordingMediation) {
    t.base<MediationHandler>();
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdTriggerTest : public test::WorldFixture {
  protected:
    // Both statics still hold what the previous test left, so they are reset first. The manager
    // then gets a frame of its own, because a trigger looks for it only once, at creation.
    AdTriggerTest() {
        RecordingMediation::calls.clear();
        RecordingMediation::lastDelegate = nullptr;
        mediationObject = world.CreateGameObject("Ads");
        mediationObject->AddComponent<RecordingMediation>();
        StepFrames(1);
    }
    // Reachability is process-wide and the constructor does not set it; a test that ends offline
    // would otherwise leave the next one offline.
    ~AdTriggerTest() override {
        Application::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // A panel carrying trigger T, created hidden and then shown and hidden again.
    template <class T> std::vector<std::string> ShowAndHide(NetworkReachability reachability) {
        GameObject* panel = world.CreateGameObject("Panel");
        // Hidden before the component is added, so that its enable step waits for the
        // SetActive(true) below and does not run under the old reachability.
        panel->SetActive(false);
        panel->AddComponent<T>();
        StepFrames(1);
        Application::SetReachability(reachability);
        // No frame is stepped between showing and hiding, so the trigger has to make its calls
        // directly from the enable and disable steps.
        panel->SetActive(true);
        panel->SetActive(false);
        // A copy of everything recorded so far, not only this panel's calls; a test that calls
        // this twice clears the record in between.
        return RecordingMediation::calls;
    }

    // Not reset when a test destroys the object, so it must not be used after that.
    GameObject* mediationObject = nullptr;
};

constexpr auto kOnline = NetworkReachability::ReachableViaLocalAreaNetwork;
// Used by the interstitial test, which thereby also shows that a mobile connection counts as
// online.
constexpr auto kCarrier = NetworkReachability::ReachableViaCarrierDataNetwork;
constexpr auto kOffline = NetworkReachability::NotReachable;

TEST_F(AdTriggerTest, InterstitialShowsOnEnableAndRequestsOnDisable) {
    EXPECT_THAT(ShowAndHide<Show_Admob_InterstitialAd>(kCarrier),
                ElementsAre("ShowInterstitial", "LoadInterstitial"));
}

// Being offline stops both halves here, the show and the later load request, whereas a banner
// still sends its hide.
TEST_F(AdTriggerTest, InterstitialDoesNothingOffline) {
    EXPECT_THAT(ShowAndHide<Show_Admob_InterstitialAd>(kOffline), IsEmpty());
}

// Hiding a banner needs no connection; showing one does.
TEST_F(AdTriggerTest, BannersShowAtTheirPlacesAndHideEvenOffline) {
    // The small banner is asked for at position 0 and the medium one, below, at position 4.
    EXPECT_THAT(ShowAndHide<BannerAdz>(kOnline), ElementsAre("ShowSmallBanner 0", "HideSmallBannerEvent"));
    RecordingMediation::calls.clear();
    EXPECT_THAT(ShowAndHide<ShowMediumRectangle>(kOnline),
                ElementsAre("ShowMediumBanner 4", "HideMediumBannerEvent"));
    RecordingMediation::calls.clear();
    EXPECT_THAT(ShowAndHide<BannerAdz>(kOffline), ElementsAre("HideSmallBannerEvent"));
    RecordingMediation::calls.clear();
    EXPECT_THAT(ShowAndHide<ShowMediumRectangle>(kOffline), ElementsAre("HideMediumBannerEvent"));
}

TEST_F(AdTriggerTest, TriggersWithoutAManagerDoNothing) {
    // Destroyed before the panels exist, so the lookup at creation finds nothing. The frame lets
    // the destruction take effect.
    world.Destroy(mediationObject);
    StepFrames(1);
    EXPECT_THAT(ShowAndHide<BannerAdz>(kOnline), IsEmpty());
    EXPECT_THAT(ShowAndHide<Show_Admob_InterstitialAd>(kOnline), IsEmpty());
}

// The manager is looked up once, at creation: one that goes away later reads as absent.
TEST_F(AdTriggerTest, AManagerDestroyedLaterReadsAsAbsent) {
    // Spelled out instead of using ShowAndHide, because the manager has to be there at creation
    // and gone by the time the panel is shown.
    GameObject* panel = world.CreateGameObject("Panel");
    panel->SetActive(false);
    panel->AddComponent<ShowMediumRectangle>();
    StepFrames(1);
    world.Destroy(mediationObject);
    StepFrames(1);
    panel->SetActive(true);
    EXPECT_THAT(RecordingMediation::calls, IsEmpty());
}

TEST_F(AdTriggerTest, RewardedButtonPassesItsOwnReward) {
    GameObject* button = world.CreateGameObject("WatchAd");
    auto* rewarded = button->AddComponent<RewardedVideoAdz>();
    StepFrames(1);
    Application::SetReachability(kOffline);
    rewarded->ShowRewarded();
    EXPECT_THAT(RecordingMediation::calls, IsEmpty());

    Application::SetReachability(kOnline);
    rewarded->ShowRewarded();
    // Stops the test on a mismatch, since the delegate called below would then be unset.
    ASSERT_THAT(RecordingMediation::calls, ElementsAre("ShowRewardedVideo"));
    std::vector<std::string> lines;
    // The sink is in place only around the delegate, so just the reward's own line is collected.
    // It refers to a local vector and must be replaced before the test returns.
    auto previous = Debug::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    RecordingMediation::lastDelegate();
    Debug::SetSink(std::move(previous));
    EXPECT_THAT(lines, ElementsAre("Give Your Reward Here"));
}

} // namespace
} // namespace gw
