/*
 * Runs the ad kit against a simulated network whose answers come from JSON profiles, and checks
 * which callbacks arrive, in what order and on which thread. A test installs a profile, creates an
 * ad, attaches handlers, loads and then advances the clock by hand, since latencies are measured
 * on game time. Ad events are raised on the SDK's thread, and Record passes them through the
 * main-thread queue into `log`. The network is one shared instance, so the fixture puts the
 * default profile back after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "kits/adsdk/AdNetwork.h"
#include "kits/adsdk/AdUnitId.h"
#include "kits/adsdk/BannerView.h"
#include "kits/adsdk/InterstitialAd.h"
#include "kits/adsdk/MobileAds.h"
#include "kits/adsdk/MobileAdsEventExecutor.h"
#include "kits/adsdk/RewardedAd.h"
#include "kits/adsdk/RewardedInterstitialAd.h"

namespace gw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Length of one frame in seconds. The latencies in the profiles are counted in these steps.
constexpr double kFrame = 1.0 / 60.0;

// Pads the number to the ten digits of a unit id, so Unit(7) ends in "/0000000007". The number
// must not be negative, as the sign would take the place of a digit. Tests use different numbers
// because they all talk to the same network instance.
std::string Unit(int n) {
    std::string digits = std::to_string(n);
    return "ca-app-pub-1111111111111111/" + std::string(10 - digits.size(), '0') + digits;
}

AdProfile Profile(const std::string& json) {
    std::string error;
    auto p = AdProfile::Parse(json, "profile.json", error);
    // A profile that fails to parse marks the test as failed, but the default is returned so that
    // the caller does not read an empty result.
    EXPECT_TRUE(p) << error;
    return p ? *p : AdProfile::Default();
}

// Frames of a headless run: the clock moves by 1/60 s and the main-thread queue drains once.
class AdNetworkTest : public ::testing::Test {
  protected:
    AdNetworkTest() {
        Time::Reset();
        // Handlers made by Record hold a pointer to their fixture, so anything left in the queue
        // by an earlier test must not run in this one.
        MainThreadQueue::Clear();
    }
    ~AdNetworkTest() override {
        AdNetwork::Instance().UseProfile(AdProfile::Default());
        Time::Reset();
    }

    void Frame() {
        // The clock moves before the drain, so work run in this frame sees the new time. An event
        // queued too late for this drain waits for the next frame.
        ++Time::frameCount;
        Time::unscaledTimeAsDouble += kFrame;
        MainThreadQueue::Drain();
    }
    void RunFor(double seconds) {
        // Sums of 1/60 are not exact. Without the small allowance, a total just under the target
        // would cost one frame too many; with it, 0.2 s is 12 frames.
        const double until = Time::unscaledTimeAsDouble + seconds - 1e-9;
        while (Time::unscaledTimeAsDouble < until)
            Frame();
    }
    // Records an event the way the game's handlers see it: queued, then run on the main thread.
    template <class Args> auto Record(std::string name) {
        // Runs on whichever thread raises the event. It needs no lock, because `raisedOnMain` is
        // touched only on the main thread and `log` only inside the queued function. The name is
        // captured by value since the handler outlives this call, and the fixture has to outlive
        // the handler.
        return [this, name](AdObject*, const Args&) {
            if (std::this_thread::get_id() == mainThread) ++raisedOnMain;
            MobileAdsEventExecutor::ExecuteInUpdate([this, name] { log.push_back(name); });
        };
    }

    std::vector<std::string> log;
    int raisedOnMain = 0;
    // Taken while the fixture is constructed, which is the thread that runs the test body and
    // drains the queue.
    const std::thread::id mainThread = std::this_thread::get_id();
};

// One broken profile and the place the parser must blame, written as a slash-separated path into
// the JSON. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct BadProfile {
    const char* name;
    const char* json;
    const char* where;
};

class AdProfileRefuses : public ::testing::TestWithParam<BadProfile> {};

TEST_P(AdProfileRefuses, NamingFileAndPath) {
    std::string error;
    EXPECT_FALSE(AdProfile::Parse(GetParam().json, "net.json", error));
    EXPECT_THAT(error, ::testing::StartsWith(std::string("net.json: ") + GetParam().where + ": "));
}

// Paths lead to the offending value itself: "maybe" is the second answer of unit "u", hence index
// 1. Text that is not JSON at all is blamed on the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdProfileRefuses,
    ::testing::Values(
        BadProfile{"NotJson", "{", "/"}, BadProfile{"UnknownKey", "{\"latncy\": 1}", "/latncy"},
        BadProfile{"NegativeLatency", "{\"latency\": -1}", "/latency"},
        BadProfile{"BadAnswer", "{\"units\": {\"u\": {\"answers\": [\"fill\", \"maybe\"]}}}",
                   "/units/u/answers/1"},
        BadProfile{"EmptyAnswers", "{\"units\": {\"u\": {\"answers\": []}}}", "/units/u/answers"},
        BadProfile{"BadAdapterState", "{\"adapters\": {\"A\": {\"state\": 2}}}", "/adapters/A/state"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdProfile, KeepsTheAdaptersInFileOrder) {
    // The names are in reverse alphabetical order on purpose: a container that sorts its keys
    // would put "a.MobileAds" first and fail here.
    const AdProfile p = Profile(R"({"adapters": {"z.Second": {"state": 0, "description": "Timeout"},
                                                 "a.MobileAds": {"state": 1}}})");
    ASSERT_EQ(p.adapters.size(), 2u);
    EXPECT_EQ(p.adapters[0].first, "z.Second");
    EXPECT_EQ(p.adapters[0].second.Description, "Timeout");
    EXPECT_EQ(p.adapters[1].second.InitializationState, AdapterState::Ready);
}

TEST(AdUnitId, AcceptsOnlyTheNetworksForms) {
    // A unit id and an app id share the prefix and the 16 and 10 digits, and differ only in the
    // separator, a slash or a tilde.
    EXPECT_TRUE(AdUnitId::IsUnitId("ca-app-pub-0123456789012345/0123456789"));
    EXPECT_TRUE(AdUnitId::IsAppId("ca-app-pub-0123456789012345~0123456789"));
    // Apart from the empty string, each entry breaks one rule: the separator, 15 digits, 9 digits,
    // a letter among the digits, a trailing space, the prefix.
    for (const char* bad :
         {"", "ca-app-pub-0123456789012345~0123456789", "ca-app-pub-012345678901234/0123456789",
          "ca-app-pub-0123456789012345/012345678", "ca-app-pub-01234567890123x5/0123456789",
          "ca-app-pub-0123456789012345/0123456789 ", "xa-app-pub-0123456789012345/0123456789"})
        EXPECT_FALSE(AdUnitId::IsUnitId(bad)) << bad;
}

// Each load takes the unit's next answer and the last one repeats; an unlisted unit always fills.
TEST_F(AdNetworkTest, AnswersFollowTheUnitsSequence) {
    AdNetwork::Instance().UseProfile(
        Profile(R"({"latency": 0.1, "units": {")" + Unit(1) +
                R"(": {"answers": [{"noFill": "A"}, "fill", {"noFill": "B"}]}}})"));
    auto ad = InterstitialAd::Create(Unit(1));
    std::vector<std::string> answers;
    ad->OnAdLoaded += [&](AdObject*, const EventArgs&) { answers.push_back("fill"); };
    ad->OnAdFailedToLoad +=
        [&](AdObject*, const AdFailedToLoadEventArgs& e) { answers.push_back(e.ToString()); };
    // Five loads against three answers: the first three use up the list and the last two repeat
    // "B". Each wait of 0.2 s outlasts the latency of 0.1 s, so no two loads overlap.
    for (int i = 0; i < 5; ++i) {
        ad->LoadAd({});
        RunFor(0.2);
    }
    EXPECT_THAT(answers, ElementsAre("A", "fill", "B", "B", "B"));
    // The second load did fill, but the failures after it leave nothing ready to show.
    EXPECT_FALSE(ad->IsLoaded());

    auto other = InterstitialAd::Create(Unit(2));
    other->LoadAd({});
    RunFor(0.2);
    EXPECT_TRUE(other->IsLoaded());
}

// Answers come on the SDK's own thread once the latency has passed on the game's clock, and what
// the handlers queue runs on the main thread in the next drain.
TEST_F(AdNetworkTest, AnswersArriveOnTheSdkThreadAfterTheLatency) {
    AdNetwork::Instance().UseProfile(Profile(R"({"units": {")" + Unit(3) + R"(": {"latency": 0.5}}})"));
    auto ad = InterstitialAd::Create(Unit(3));
    ad->OnAdLoaded += Record<EventArgs>("loaded");
    ad->LoadAd({});
    // 29 frames, one short of the latency set for this unit. The next single frame is the one that
    // crosses it.
    RunFor(0.5 - kFrame);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ad->IsLoaded());
    Frame(); // 0.5 s: raised on the SDK thread, queued
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_THAT(log, ElementsAre("loaded"));
    EXPECT_EQ(raisedOnMain, 0);
}

TEST_F(AdNetworkTest, InitialisationHandsOverTheAdapterMap) {
    AdNetwork::Instance().UseProfile(
        Profile(R"({"initLatency": 0.2, "adapters": {"x.ExampleClass": {"state": 1}}})"));
    std::vector<std::string> adapters;
    std::thread::id completedOn;
    // The callback writes to locals by reference, so it has to finish before the test returns: it
    // is due at 0.2 s and the run lasts 0.25 s.
    MobileAds::Initialize([&](const InitializationStatus& status) {
        completedOn = std::this_thread::get_id();
        for (const auto& entry : status.getAdapterStatusMap())
            adapters.push_back(entry.first);
    });
    RunFor(0.25);
    EXPECT_THAT(adapters, ElementsAre("x.ExampleClass"));
    // Unlike a rewarded interstitial's completion, this one is not brought over to the main thread
    // for the caller.
    EXPECT_NE(completedOn, mainThread);
    EXPECT_TRUE(AdNetwork::Instance().initialized());
}

// A rewarded ad that plays to its end pays before it closes; while it is up nothing else shows.
TEST_F(AdNetworkTest, ARewardedAdPlayedToItsEndEarnsItsReward) {
    // The first ad closes by itself after 1 s. Both ads are loaded by 0.2 s, the second tries to
    // show 0.1 s into the first one's run, and the last second carries the first past its end.
    AdNetwork::Instance().UseProfile(Profile(R"({"latency": 0.1, "autoClose": 1})"));
    auto ad = RewardedAd::Create(Unit(4));
    ad->OnAdOpening += Record<EventArgs>("opening");
    ad->OnUserEarnedReward += Record<Reward>("reward");
    ad->OnAdClosed += Record<EventArgs>("closed");
    auto second = RewardedAd::Create(Unit(5));
    second->OnAdFailedToShow += Record<AdErrorEventArgs>("second failed to show");
    ad->LoadAd({});
    second->LoadAd({});
    RunFor(0.2);
    ad->Show();
    RunFor(0.1);
    EXPECT_FALSE(ad->IsLoaded()) << "an ad plays once";
    EXPECT_EQ(AdNetwork::Instance().Screen().fullScreenUnit, Unit(4));
    // This ad is loaded, so the only thing that stops it is the ad already on screen.
    second->Show();
    RunFor(1.0);
    EXPECT_THAT(log, ElementsAre("opening", "second failed to show", "reward", "closed"));
    EXPECT_EQ(AdNetwork::Instance().Screen().fullScreenUnit, "");
}

TEST_F(AdNetworkTest, ScriptActionsActOnTheAdOnScreen) {
    AdNetwork::Instance().UseProfile(Profile(R"({"latency": 0.1, "autoClose": 0})"));
    // A refused command answers with a message and does not throw. These three are tried before an
    // ad has been created.
    EXPECT_THAT(AdNetwork::Instance().Command({"close"}), HasSubstr("no ad is on screen"));
    EXPECT_THAT(AdNetwork::Instance().Command({"reward"}), HasSubstr("no rewarded ad"));
    EXPECT_THAT(AdNetwork::Instance().Command({"fly"}), HasSubstr("usage"));

    auto ad = RewardedAd::Create(Unit(6));
    ad->OnUserEarnedReward += Record<Reward>("reward");
    ad->OnAdClosed += Record<EventArgs>("closed");
    ad->LoadAd({});
    RunFor(0.2);
    ad->Show();
    RunFor(5.0);
    EXPECT_TRUE(log.empty()) << "autoClose 0 keeps the ad up until it is closed";
    EXPECT_EQ(AdNetwork::Instance().Command({"reward"}), "");
    // Asking a second time is accepted but pays nothing more: the log below holds a single
    // "reward".
    EXPECT_EQ(AdNetwork::Instance().Command({"reward"}), "");
    EXPECT_EQ(AdNetwork::Instance().Command({"close"}), "");
    // Three frames, which give the handlers time to queue their entries and a later drain time to
    // run them.
    RunFor(0.05);
    EXPECT_THAT(log, ElementsAre("reward", "closed"));
}

// A click on a shown banner opens its page (opening, paid) until it is closed.
TEST_F(AdNetworkTest, ABannerClickOpensItsPage) {
    AdNetwork::Instance().UseProfile(Profile(R"({"latency": 0.1, "autoClose": 0})"));
    auto banner = BannerView::Create(Unit(7), AdSize::Banner(), AdPosition::Bottom);
    banner->OnAdOpening += Record<EventArgs>("opening");
    banner->OnPaidEvent += Record<AdValueEventArgs>("paid");
    banner->OnAdClosed += Record<EventArgs>("closed");
    // A banner can be clicked only while it is loaded and visible. It is refused here before the
    // load and again below while hidden.
    EXPECT_THAT(AdNetwork::Instance().Command({"click", Unit(7)}), HasSubstr("no ad is on screen"));
    banner->LoadAd({});
    RunFor(0.2);
    banner->Hide();
    EXPECT_THAT(AdNetwork::Instance().Command({"click", Unit(7)}), HasSubstr("no ad is on screen"));
    banner->Show();
    EXPECT_EQ(AdNetwork::Instance().Command({"click", Unit(7)}), "");
    EXPECT_EQ(AdNetwork::Instance().Command({"close"}), "");
    RunFor(0.05);
    EXPECT_THAT(log, ElementsAre("opening", "paid", "closed"));
}

TEST_F(AdNetworkTest, AMalformedUnitIsRefusedWithoutAskingTheNetwork) {
    // The counter belongs to the shared network and carries over from other tests, so only the
    // difference counts.
    const int before = AdNetwork::Instance().requestsSent();
    auto ad = InterstitialAd::Create("ca-app-pub-123/456");
    std::string failure;
    ad->OnAdFailedToLoad += [&](AdObject*, const AdFailedToLoadEventArgs& e) { failure = e.ToString(); };
    ad->LoadAd({});
    RunFor(0.1);
    // The refusal still comes through the ordinary failure event, so callers need no separate path
    // for a malformed id.
    EXPECT_EQ(failure, "Invalid ad unit identifier.");
    EXPECT_EQ(AdNetwork::Instance().requestsSent(), before);
}

TEST_F(AdNetworkTest, ADestroyedAdHearsNothingMore) {
    AdNetwork::Instance().UseProfile(Profile(R"({"latency": 0.3})"));
    auto ad = InterstitialAd::Create(Unit(8));
    ad->OnAdLoaded += Record<EventArgs>("loaded");
    ad->LoadAd({});
    // The answer is due at 0.3 s and the ad is destroyed at 0.1 s. The next 0.5 s runs well past
    // the moment it would have arrived.
    RunFor(0.1);
    ad->Destroy();
    RunFor(0.5);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ad->IsLoaded());
}

// The rewarded interstitial is handed over by its load completion, on the main thread.
TEST_F(AdNetworkTest, ARewardedInterstitialIsHandedOverByItsCompletion) {
    AdNetwork::Instance().UseProfile(
        Profile(R"({"latency": 0.1, "units": {")" + Unit(10) + R"(": {"answers": ["noFill"]}}})"));
    std::vector<std::string> completions;
    // Either the ad or the error is given: the error is read only when the ad is null, and its
    // text is copied during the call.
    auto done = [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdFailedToLoadEventArgs* error) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        completions.push_back(ad ? "ad " + ad->adUnitId() : "error " + error->ToString());
    };
    // Unit 9 is not listed in the profile and therefore fills, while unit 10 has no fill. Both
    // wait the same 0.1 s and complete in the order they were asked for.
    RewardedInterstitialAd::LoadAd(Unit(9), {}, done);
    RewardedInterstitialAd::LoadAd(Unit(10), {}, done);
    RunFor(0.2);
    EXPECT_THAT(completions, ElementsAre("ad " + Unit(9), "error No fill."));
}

} // namespace
} // namespace gw
