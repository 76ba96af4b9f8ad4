/*
 * Checks the volume and mute settings against the PlayerPrefs store beneath them, closing the
 * store around each test because the first expectation needs a volume that was never set.
 */
#include "engine/render/WindowSettings.h"

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"

namespace gw::test {
namespace {

class WindowSettingsTest : public ::testing::Test {
  protected:
    WindowSettingsTest() { PlayerPrefs::Close(); }
    ~WindowSettingsTest() override { PlayerPrefs::Close(); }
};

TEST_F(WindowSettingsTest, VolumeIsKeptUnderTheWindowsOwnKeyAndClampedBothWays) {
    EXPECT_EQ(WindowSettings::volume(), WindowSettings::kDefaultVolume);
    WindowSettings::set_volume(130);
    EXPECT_EQ(PlayerPrefs::GetInt("gw.window.volume"), 100);
    // Writing to the store directly bypasses set_volume, so this exercises the clamp on reading.
    PlayerPrefs::SetInt("gw.window.volume", -5); // a store edited by hand
    EXPECT_EQ(WindowSettings::volume(), 0);
    EXPECT_FLOAT_EQ(WindowSettings::MasterVolume(), 0.0f);
    WindowSettings::set_volume(50);
    // The gain expected is the square of the fraction: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(WindowSettings::MasterVolume(), 0.25f);
    WindowSettings::set_muted(true);
    EXPECT_FLOAT_EQ(WindowSettings::MasterVolume(), 0.0f);
    EXPECT_EQ(WindowSettings::volume(), 50) << "muting keeps the volume for later";
}

} // namespace
} // namespace gw::test
