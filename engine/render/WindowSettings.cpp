#include "engine/render/WindowSettings.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"

namespace gw {

int WindowSettings::volume() { return std::clamp(PlayerPrefs::GetInt(kVolumeKey, kDefaultVolume), 0, 100); }
void WindowSettings::set_volume(int percent) { PlayerPrefs::SetInt(kVolumeKey, std::clamp(percent, 0, 100)); }
bool WindowSettings::muted() { return PlayerPrefs::GetInt(kMutedKey, 0) != 0; }
void WindowSettings::set_muted(bool muted) { PlayerPrefs::SetInt(kMutedKey, muted ? 1 : 0); }
bool WindowSettings::fullscreen() { return PlayerPrefs::GetInt(kFullscreenKey, 0) != 0; }
void WindowSettings::set_fullscreen(bool fullscreen) { PlayerPrefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0); }
int WindowSettings::quality(bool softwareRenderer) {
    const int fallback = softwareRenderer ? 1 : kDefaultQuality;
    return std::clamp(PlayerPrefs::GetInt(kQualityKey, fallback), 0, 2);
}
void WindowSettings::set_quality(int quality) { PlayerPrefs::SetInt(kQualityKey, std::clamp(quality, 0, 2)); }

int WindowSettings::effectsVolume() { return std::clamp(PlayerPrefs::GetInt(kEffectsKey, 100), 0, 100); }
void WindowSettings::set_effectsVolume(int percent) { PlayerPrefs::SetInt(kEffectsKey, std::clamp(percent, 0, 100)); }
bool WindowSettings::showFrameRate() { return PlayerPrefs::GetInt(kFrameRateKey, 0) != 0; }
void WindowSettings::set_showFrameRate(bool show) { PlayerPrefs::SetInt(kFrameRateKey, show ? 1 : 0); }

float WindowSettings::EffectsVolume() {
    const float share = static_cast<float>(effectsVolume()) / 100.0f;
    return share * share;
}

int WindowSettings::cameraSensitivity() { return std::clamp(PlayerPrefs::GetInt(kSensitivityKey, 100), 25, 200); }
void WindowSettings::set_cameraSensitivity(int percent) { PlayerPrefs::SetInt(kSensitivityKey, std::clamp(percent, 25, 200)); }
bool WindowSettings::cameraInverted() { return PlayerPrefs::GetInt(kInvertKey, 0) != 0; }
void WindowSettings::set_cameraInverted(bool inverted) { PlayerPrefs::SetInt(kInvertKey, inverted ? 1 : 0); }

float WindowSettings::MasterVolume() {
    if (muted()) return 0.0f;
    // Loudness is heard roughly logarithmically; squaring the share gives even-sounding steps.
    const float share = static_cast<float>(volume()) / 100.0f;
    return share * share;
}

} // namespace gw
