/*
 * Exercises the creation of the ad manager as scenes bring it in: one instance across loads, the
 * identifier set taken from the settings, and the memory limit for ads. A last test checks the
 * identifier set alone, without a world. The fixture writes two equal scenes to a temporary
 * directory and connects pending loads to the world, so a test calls LoadScene, steps frames and
 * only then reads Instance. Settings, memory override, reachability and the manager's flags are
 * process-wide and have to be put back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AdmobAdsManager.h"
#include "tests/engine/WorldFixture.h"
#include "tests/support/TempDir.h"

namespace gw {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Scenes built in code, each holding an ad manager; the device is offline so that nothing reaches
// the SDK and only creation is exercised.
class AdmobAdsManagerTest : public test::WorldFixture {
  protected:
    // All of this precedes the first load because the manager reads it while being created. The
    // 2048 lies above the limit of 1024, so ads are on unless a test overrides it.
    AdmobAdsManagerTest() {
        Application::SetReachability(NetworkReachability::NotReachable);
        Application::SetMemoryOverride(2048);
        previousSink = Debug::SetSink([this](std::string_view line) { lines.emplace_back(line); });
        // "Other" is a witness: it shows that a scene was loaded even when the manager in it has
        // removed itself.
        const std::string scene =
            R"({"objects": [{"name": "Ads", "components": [{"type": "AdmobAdsManager"}]},
                                                  {"name": "Other"}]})";
        // The order gives the build indexes: LoadScene(0) is First and LoadScene(1) is Later.
        SceneManager::SetBuildScenes(
            {{"First", dir.Write("First.json", scene)}, {"Later", dir.Write("Later.json", scene)}});
        // Carries out the load that LoadScene has left pending, which is why frames must be
        // stepped after each call.
        world.onSceneChange = [this] { SceneManager::ProcessPending(world); };
    }
    ~AdmobAdsManagerTest() override {
        Debug::SetSink(std::move(previousSink));
        Application::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Application::SetMemoryOverride(-1);
        BuildSettings::Set(nlohmann::json::object());
    }

    // Holds the scene files, so it has to last as long as a test may still load one.
    test::TempDir dir;
    std::vector<std::string> lines;
    Debug::Sink previousSink;
};

// The first manager lives on across loads; the copy a later scene brings destroys itself, and the
// process-wide state is the first one's.
TEST_F(AdmobAdsManagerTest, ASecondManagerInALaterSceneDestroysItself) {
    SceneManager::LoadScene(0);
    StepFrames(2);
    AdmobAdsManager* first = AdmobAdsManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // Swapped from the values restored at the end, so that a copy that set the flags afresh would
    // show up in the check on Interstitial_Medium.
    AdmobAdsManager::Interstitial_High = false;
    AdmobAdsManager::Interstitial_Medium = true;

    SceneManager::LoadScene(1);
    StepFrames(2);
    EXPECT_EQ(AdmobAdsManager::Instance.get(), first);
    EXPECT_EQ(world.FindObjectsOfType<AdmobAdsManager>(true).size(), 1u);
    EXPECT_NE(world.Find("Other"), nullptr) << "the later scene itself loaded";
    EXPECT_TRUE(AdmobAdsManager::Interstitial_Medium);
    // The copy's creation steps still ran, changing nothing that lasts.
    std::vector<std::string> memoryLines;
    for (const auto& line : lines)
        if (line.starts_with("QZ >> System Memory")) memoryLines.push_back(line);
    // One line from each manager, the first and the copy: the memory step runs before or despite
    // the copy's removal.
    EXPECT_THAT(memoryLines, ElementsAre("QZ >> System Memory is greater than 1024, Showing Ads",
                                         "QZ >> System Memory is greater than 1024, Showing Ads"));
    // The flags are static and no fixture code resets them, so later tests would otherwise start
    // with the swapped values.
    AdmobAdsManager::Interstitial_High = true;
    AdmobAdsManager::Interstitial_Medium = false;
}

// The identifier set comes from the settings; the test switch picks the test set for every unit.
TEST_F(AdmobAdsManagerTest, TheTestSwitchPicksTheTestSet) {
    // Each set has its own digit, so the identifier read back tells which set it came from: 3 for
    // test, 1 for android, 2 for ios.
    nlohmann::json settings = {
        {"ads",
         {{"useTestAds", true},
          {"android", {{"ADMOB_VIDEO_AD_ID_LOW_ECPM", "ca-app-pub-1111111111111111/1111111111"}}},
          {"ios", {{"ADMOB_VIDEO_AD_ID_LOW_ECPM", "ca-app-pub-2222222222222222/2222222222"}}},
          {"test", {{"ADMOB_VIDEO_AD_ID_LOW_ECPM", "ca-app-pub-3333333333333333/3333333333"}}}}}};
    BuildSettings::Set(settings);
    SceneManager::LoadScene(0);
    StepFrames(1);
    AdmobAdsManager* m = AdmobAdsManager::Instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ADMOB_ID.ADMOB_VIDEO_AD_ID_LOW_ECPM, "ca-app-pub-3333333333333333/3333333333");
    EXPECT_EQ(m->ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, "");

    settings["ads"]["useTestAds"] = false;
    BuildSettings::Set(settings);
    // The identifiers are read at creation. Without removing the living manager, the one from the
    // reloaded scene would destroy itself and the old set would stay.
    world.DestroyAll();
    SceneManager::LoadScene(0);
    StepFrames(1);
    EXPECT_EQ(AdmobAdsManager::Instance->ADMOB_ID.ADMOB_VIDEO_AD_ID_LOW_ECPM,
              "ca-app-pub-1111111111111111/1111111111");
}

struct MemoryCase {
    int megabytes;
    AdType status;
    const char* line;
};

class AdmobAdsManagerMemory : public AdmobAdsManagerTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(AdmobAdsManagerMemory, DecidesWhetherTheDeviceTakesAds) {
    // Replaces the constructor's 2048, and must come before the load because the decision is made
    // during creation.
    Application::SetMemoryOverride(GetParam().megabytes);
    SceneManager::LoadScene(0);
    StepFrames(1);
    EXPECT_EQ(MediationHandler::adsStatus, GetParam().status);
    EXPECT_THAT(lines, Contains(GetParam().line));
}

// The limit itself belongs to the side without ads: 1024 gives NOAds and 1025 is the first size
// that gives Ads.
INSTANTIATE_TEST_SUITE_P(
    Threshold, AdmobAdsManagerMemory,
    ::testing::Values(
        MemoryCase{512, AdType::NOAds, "QZ >> System Memory is less than or equal to 1024, Not Showing Ads"},
        MemoryCase{1024, AdType::NOAds, "QZ >> System Memory is less than or equal to 1024, Not Showing Ads"},
        MemoryCase{1025, AdType::Ads, "QZ >> System Memory is greater than 1024, Showing Ads"}));

// Starts with every field well formed, then spoils two: the app identifier, which is exempt from
// the check, and one unit, which has "~" where a unit needs "/". Only the unit may be reported.
TEST(AdmobId, NamesItsMalformedUnitsButNotTheAppId) {
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& field : AdmobId{}.Fields())
        settings[field.first] = "ca-app-pub-4444444444444444/4444444444";
    settings["ADMOB_APP_ID"] = "not checked";
    settings["ADMOB_BANNER_AD_ID_LOW__ECPM"] = "ca-app-pub-4444444444444444~4444444444";
    const AdmobId id = AdmobId::FromJson(settings);
    EXPECT_EQ(id.ADMOB_REWARDED_AD_ID_Medium_ECPM, "ca-app-pub-4444444444444444/4444444444");
    const auto bad = id.MalformedUnits();
    ASSERT_EQ(bad.size(), 1u);
    // Compares the text, since the name is a C string and a plain comparison would compare
    // pointers.
    EXPECT_STREQ(bad[0].first, "ADMOB_BANNER_AD_ID_LOW__ECPM");
    // A field added to AdmobId or taken from it has to change this count too.
    EXPECT_EQ(id.Fields().size(), 17u);
}

} // namespace
} // namespace gw
