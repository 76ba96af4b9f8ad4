#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Debug.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/shell/SavedKeys.h"
#include "kits/adsdk/AdNetwork.h"
#include "tests/engine/WorldFixture.h"

namespace gw {
namespace {

using ::testing::ElementsAre;

// The whole manager over the simulated network, online, in one world.
class AdmobRewardedInterstitialTest : public test::WorldFixture {
  protected:
    AdmobRewardedInterstitialTest() {
        Application::SetMemoryOverride(2048);
        nlohmann::json ids = nlohmann::json::object();
        for (const auto& field : AdmobId{}.Fields())
            ids[field.first] = "ca-app-pub-5555555555555555/5555555555";
        ids["ADMOB_REWARDED_INTERSTITIAL_AD_ID"] = "ca-app-pub-5555555555555555/6666666666";
        BuildSettings::Set({{"ads", {{"useTestAds", true}, {"test", ids}}}});
        std::string error;
        AdNetwork::Instance().UseProfile(
            *AdProfile::Parse(R"({"latency": 0.1, "autoClose": 1})", "p", error));
        PlayerPrefs::Close();
        SavedKeys::ConsentAd.Set(1); // the SDK starts only once the consent question is answered
        world.CreateGameObject("Ads")->AddComponent<AdmobAdsManager>();
        StepFrames(30); // initialised, first requests answered
        previousSink = Debug::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~AdmobRewardedInterstitialTest() override {
        Debug::SetSink(std::move(previousSink));
        Application::SetMemoryOverride(-1);
        BuildSettings::Set(nlohmann::json::object());
        AdNetwork::Instance().UseProfile(AdProfile::Default());
        PlayerPrefs::Close();
    }

    std::vector<std::string> lines;
    Debug::Sink previousSink;
};

// Initialisation runs once per process, so the whole story is one test. First: a show before
// anything was handed over stores its callback and stops; a later rewarded ad pays the later
// callback only. Then the rewarded interstitial: loaded through its completion, shown, and paid on
// dismissal after the status reset, its presentation lines coming from the SDK's thread ahead of
// their queued steps; one closed early, or that fails to present, pays nothing. Last, an
// interstitial shown while offline.
TEST_F(AdmobRewardedInterstitialTest, PaysTheLastStoredCallbackOnTheMainThread) {
    AdmobAdsManager& m = *AdmobAdsManager::Instance;
    m.ShowRewardedInterstitialAd([this] { lines.push_back("first"); });
    m.ShowRewardedVideo([this] { lines.push_back("second"); });
    StepFrames(70);
    EXPECT_THAT(lines, ElementsAre("QZ >> Admob:riad:ShowCall", "QZ >> Admob:rad:ShowCall",
                                   "QZ >> Admob:rad:WillDisplay", "QZ >> Admob:rad:Displayed_H_Ecpm",
                                   "QZ >> give reward to user after watching rAd_H_Ecpm", "second",
                                   "QZ >> Admob:rad:Closed_H_Ecpm", "QZ >> Admob:rad:LoadRequest_H_Ecpm",
                                   "QZ >> Admob:rad:Loaded_H_Ecpm"));

    lines.clear();
    m.LoadRewardedInterstitial();
    m.LoadRewardedInterstitial();
    StepFrames(10);
    EXPECT_TRUE(m.IsRewardedInterstitialAdReady());
    m.ShowRewardedInterstitialAd([this] { lines.push_back("third"); });
    StepFrames(70);
    EXPECT_THAT(
        lines,
        ElementsAre("QZ >> Admob:riad:LoadRequest", "QZ >> Returning from Loading Rewarded Interstitial",
                    "QZ >> The Value of IsRewardedInterstitialAdReady is: False", "QZ >> Admob:riad:Loaded",
                    "QZ >> Admob:riad:ShowCall", "QZ >> Admob:riad:WillDisplay",
                    "Rewarded interstitial ad has presented.",
                    "Rewarded interstitial ad has received a paid event.", "QZ >> Admob:riad:Displayed",
                    "Rewarded interstitial ad has dismissed presentation.", "QZ >> Admob:riad:Closed",
                    "QZ >> give reward to user after watching riAd", "third"));
    EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::NotLoaded);
    EXPECT_FALSE(m.IsRewardedInterstitialAdReady());

    // Closed before its end, the next rewarded interstitial pays nothing: a dismissal alone is
    // not an earned reward.
    lines.clear();
    m.LoadRewardedInterstitial();
    StepFrames(10);
    m.ShowRewardedInterstitialAd([this] { lines.push_back("fourth"); });
    StepFrames(10);
    EXPECT_EQ(AdNetwork::Instance().Command({"close"}), "");
    StepFrames(10);
    EXPECT_THAT(
        lines,
        ElementsAre("QZ >> Admob:riad:LoadRequest", "QZ >> Admob:riad:Loaded", "QZ >> Admob:riad:ShowCall",
                    "QZ >> Admob:riad:WillDisplay", "Rewarded interstitial ad has presented.",
                    "Rewarded interstitial ad has received a paid event.", "QZ >> Admob:riad:Displayed",
                    "Rewarded interstitial ad has dismissed presentation.", "QZ >> Admob:riad:Closed"));

    // One that fails to present (another full-screen ad is up) pays nothing either.
    lines.clear();
    m.LoadRewardedInterstitial();
    StepFrames(10);
    m.ShowRewardedVideo([this] { lines.push_back("video"); });
    StepFrames(5);
    m.ShowRewardedInterstitialAd([this] { lines.push_back("fifth"); });
    StepFrames(5);
    EXPECT_THAT(lines, testing::IsSupersetOf({"Rewarded interstitial ad has failed to present.",
                                              "QZ >> Admob:riad:FailedToShow"}));
    EXPECT_THAT(lines, testing::Not(testing::Contains("fifth")));
    EXPECT_EQ(AdNetwork::Instance().Command({"close"}), "");
    StepFrames(10);

    // An interstitial shown while the device has gone offline says so (and reports it, which
    // writes its own line) instead of the tier's show call, and still shows the loaded ad.
    ASSERT_TRUE(m.IsInterstitialAdReady());
    lines.clear();
    Application::SetReachability(NetworkReachability::NotReachable);
    m.ShowInterstitial();
    Application::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_THAT(lines, ElementsAre("QZ >> Admob:iad:ShowCall:Offline", "QZ >> Admob_iad_ShowCall_Offline",
                                   "QZ >> Admob:iad:WillDisplay"));
}

} // namespace
} // namespace gw
