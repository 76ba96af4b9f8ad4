/*
 * Reads and writes the window's settings through PlayerPrefs, holding no state of its own. Setters
 * go through Store, which records the change for a replay before saving it. Ranges are clamped
 * both on writing and on reading, because a saved value may have come from elsewhere.
 */
#include "engine/render/WindowSettings.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/prefs/PlayerPrefs.h"

namespace gw {
namespace {
// A setting changed from the window goes into a replay being recorded as the line that sets it.
void Store(std::string_view key, int value) {
    Input::Record("pref set " + std::string(key) + " " + std::to_string(value));
    PlayerPrefs::SetInt(key, value);
}
} // namespace

int WindowSettings::volume() {
    // A saved 250 reads as 100 and a saved -5 as 0; the default stands in only when the key is not
    // saved.
    return std::clamp(PlayerPrefs::GetInt(kVolumeKey, kDefaultVolume), 0, 100);
}
void WindowSettings::set_volume(int percent) {
    Store(kVolumeKey, std::clamp(percent, 0, 100));
}
bool WindowSettings::muted() {
    // Any saved number other than 0 counts as on, here and in the other switches.
    return PlayerPrefs::GetInt(kMutedKey, 0) != 0;
}
void WindowSettings::set_muted(bool muted) {
    Store(kMutedKey, muted ? 1 : 0);
}
bool WindowSettings::fullscreen() {
    return PlayerPrefs::GetInt(kFullscreenKey, 0) != 0;
}
void WindowSettings::set_fullscreen(bool fullscreen) {
    Store(kFullscreenKey, fullscreen ? 1 : 0);
}
int WindowSettings::quality(bool softwareRenderer) {
    // Used only while no quality is saved, so a player's own choice holds on either kind of
    // renderer.
    const int fallback = softwareRenderer ? 1 : kDefaultQuality;
    return std::clamp(PlayerPrefs::GetInt(kQualityKey, fallback), 0, 2);
}
void WindowSettings::set_quality(int quality) {
    Store(kQualityKey, std::clamp(quality, 0, 2));
}

int WindowSettings::effectsVolume() {
    return std::clamp(PlayerPrefs::GetInt(kEffectsKey, 100), 0, 100);
}
void WindowSettings::set_effectsVolume(int percent) {
    Store(kEffectsKey, std::clamp(percent, 0, 100));
}
bool WindowSettings::showFrameRate() {
    return PlayerPrefs::GetInt(kFrameRateKey, 0) != 0;
}
void WindowSettings::set_showFrameRate(bool show) {
    Store(kFrameRateKey, show ? 1 : 0);
}

float WindowSettings::EffectsVolume() {
    // Squared like the master volume: a setting of 50 gives 0.25.
    const float share = static_cast<float>(effectsVolume()) / 100.0f;
    return share * share;
}

int WindowSettings::cameraSensitivity() {
    // The lower limit keeps the turn rate above zero, so the camera can always be turned.
    return std::clamp(PlayerPrefs::GetInt(kSensitivityKey, 100), 25, 200);
}
void WindowSettings::set_cameraSensitivity(int percent) {
    Store(kSensitivityKey, std::clamp(percent, 25, 200));
}
bool WindowSettings::cameraInverted() {
    return PlayerPrefs::GetInt(kInvertKey, 0) != 0;
}
void WindowSettings::set_cameraInverted(bool inverted) {
    Store(kInvertKey, inverted ? 1 : 0);
}

float WindowSettings::MasterVolume() {
    // Muting leaves the saved volume alone, so unmuting brings it back; the default of 80 then
    // gives 0.64.
    if (muted()) return 0.0f;
    // Loudness is heard roughly logarithmically; squaring the share gives even-sounding steps.
    const float share = static_cast<float>(volume()) / 100.0f;
    return share * share;
}

} // namespace gw
