/*
 * Pins down the ad events in three respects: their numbers, the catalogue names they map to, and
 * which of them write a debug line. The tests need no world, as the helper's functions are static.
 * They walk the events as integers from 0 up to kAdmobGAEventCount, so the numbering must have no
 * gaps. An event without a catalogue name yields an empty name, and the mapping test lists exactly
 * which ones those are.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/ads/AdmobGA_Helper.h"

namespace gw {
namespace {

using E = AdmobGAEvents;

// Samples spread over the range, not a full list. An enumerator slipped in ahead of one without a
// number of its own would push it up, so that 12 became 13, and the next sample would catch it.
TEST(AdmobGAEvents, KeepTheirNumbers) {
    const std::map<E, int> telling = {{E::Initializing, 0},
                                      {E::Initialized, 1},
                                      {E::LoadInterstitialHighAd, 2},
                                      {E::InterstitialAdLoadedHigh, 12},
                                      {E::ShowInterstitialAdHigh, 21},
                                      {E::InterstitialAdWillDisplayHigh, 34},
                                      {E::InterstitialAdDisplayedHigh, 44},
                                      {E::InterstitialAdNoInventoryHigh, 54},
                                      {E::InterstitialAdClosed_High_ECPM, 73},
                                      {E::AdaptersInitialized, 83},
                                      {E::AdaptersNotInitialized, 84},
                                      {E::LoadSmallBanner_H_Ecpm, 86},
                                      {E::SmallBannerClicked, 146},
                                      {E::MediumBannerClosed_L_Ecpm, 161},
                                      {E::SmallBannerOflline, 162},
                                      {E::InterstialOffline, 163},
                                      {E::RewardOFline, 164}};
    for (const auto& [event, number] : telling)
        EXPECT_EQ(static_cast<int>(event), number);
    // The last event is number 164 and counting starts at 0, hence 165.
    EXPECT_EQ(kAdmobGAEventCount, 165);
}

// The catalogue has 134 names, and every one of them is what exactly one event stands for.
TEST(AdmobGAEvents, MapOntoTheWholeCatalogueOnce) {
    const auto catalogue = AdmobGA_Helper::Catalogue();
    // A set drops repeats, so a set as large as the catalogue proves that no name occurs twice.
    const std::set<std::string_view> names(catalogue.begin(), catalogue.end());
    EXPECT_EQ(catalogue.size(), 134u);
    EXPECT_EQ(names.size(), 134u);

    // Counts the events behind each name, while the numbers of nameless events are gathered in
    // ascending order. The sums agree: 134 named and 31 unnamed make 165.
    std::map<std::string_view, int> mapped;
    std::vector<int> unnamed;
    for (int i = 0; i < kAdmobGAEventCount; ++i) {
        const std::string_view name = AdmobGA_Helper::CatalogueName(static_cast<E>(i));
        if (name.empty())
            unnamed.push_back(i);
        else
            ++mapped[name];
    }
    // Looking up a name that no event maps to inserts it with a count of 0, which fails here.
    // After this loop the map holds the whole catalogue, so a size above 134 in the next check can
    // only come from a name outside it.
    for (const std::string_view name : names)
        EXPECT_EQ(mapped[name], 1) << name;
    EXPECT_EQ(mapped.size(), 134u) << "a mapped name outside the catalogue";

    // Rewarded-interstitial, offline, banner click and close, the three offline shows, the Medium
    // and Low rewarded loads and the Low reward have no catalogue name.
    std::vector<int> expected = {static_cast<int>(E::LoadRewardedInterstitialAd),
                                 static_cast<int>(E::RewardedAdLoaded_M_Ecpm),
                                 static_cast<int>(E::RewardedAdLoaded_L_Ecpm),
                                 static_cast<int>(E::ShowInterstitialAdHigh_Offline),
                                 static_cast<int>(E::ShowInterstitialAdMedium_Offline),
                                 static_cast<int>(E::ShowInterstitialAdLow_Offline),
                                 static_cast<int>(E::ShowRewardedInterstitialAd),
                                 static_cast<int>(E::RewardedInterstitialAdWillDisplay),
                                 static_cast<int>(E::RewardedInterstitialAdDisplayed),
                                 static_cast<int>(E::RewardedAdReward_L_ECPM),
                                 static_cast<int>(E::RewardedInterstitialAdReward),
                                 static_cast<int>(E::RewardedInterstitialAdClosed)};
    // Numbers 146 to 164 are all nameless, which adds 19 to the 12 listed above.
    for (int i = static_cast<int>(E::SmallBannerClicked); i <= static_cast<int>(E::RewardOFline); ++i)
        expected.push_back(i);
    // Vectors compare in order, so the list above has to follow the enumeration's own order.
    EXPECT_EQ(unnamed, expected);
}

// Ties single events to their exact text. The counting test cannot see two names exchanged between
// events, since each would still occur once. Spelling counts as well: both "Ecpm" and "ECPM"
// occur.
TEST(AdmobGAEvents, NameTheStepsTheyStandFor) {
    EXPECT_EQ(AdmobGA_Helper::CatalogueName(E::InterstitialAdLoadedHigh), "Admob_iAd_Loaded_H_Ecpm");
    EXPECT_EQ(AdmobGA_Helper::CatalogueName(E::VideoAdLoaded_M_ECPM), "Admob_vAd_Loaded_M_ECPM");
    EXPECT_EQ(AdmobGA_Helper::CatalogueName(E::InterstitialAdNoInventorylow), "Admob_iAd_NoInventory_L_Ecpm");
    EXPECT_EQ(AdmobGA_Helper::CatalogueName(E::LoadSmallSmartBanner_M_Ecpm), "Admob_SMB_Request_M_Ecpm");
    EXPECT_EQ(AdmobGA_Helper::CatalogueName(E::MediumBannerDisplayed_L_Ecpm), "Admob_MB_Displayed_L_Ecpm");
    EXPECT_EQ(AdmobGA_Helper::CatalogueName(E::RewardedAdFailedToShow), "Admob_rAd_RewardFailedToShow");
    EXPECT_EQ(AdmobGA_Helper::CatalogueName(E::AdaptersNotInitialized), "Admob_Adapters_NotInitialized");
}

// Sends every event through GA_Log once and expects a single line in total. The check rests on the
// line's text and does not show which number wrote it. The sink refers to the local vector, so the
// previous one is put back before the test ends.
TEST(AdmobGA_Helper, OnlyTheOfflineInterstitialWritesALine) {
    std::vector<std::string> lines;
    auto previous = Debug::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    for (int i = 0; i < kAdmobGAEventCount; ++i)
        AdmobGA_Helper::GA_Log(static_cast<E>(i));
    Debug::SetSink(std::move(previous));
    EXPECT_THAT(lines, ::testing::ElementsAre("QZ >> Admob_iad_ShowCall_Offline"));
}

} // namespace
} // namespace gw
