#pragma once
#include <string_view>

namespace gw {

// The window's own settings, kept in saved keys under names of their own ("gw.window." ...) so
// they never meet the game's keys.
class WindowSettings {
  public:
    static constexpr std::string_view kVolumeKey = "gw.window.volume";         // 0..100
    static constexpr std::string_view kMutedKey = "gw.window.muted";           // 0 or 1
    static constexpr std::string_view kFullscreenKey = "gw.window.fullscreen"; // 0 or 1
    // Graphics quality, 0 low, 1 medium, 2 high: how many pixels the 3-D view draws and how
    // sharp its shadows are (SceneRenderer::Settings::ForQuality).
    static constexpr std::string_view kQualityKey = "gw.window.quality";
    static constexpr int kDefaultQuality = 2;
    static constexpr std::string_view kSensitivityKey = "gw.window.camera.sensitivity"; // 25..200 percent
    static constexpr std::string_view kInvertKey = "gw.window.camera.invert";           // 0 or 1
    static constexpr std::string_view kEffectsKey = "gw.window.effects";                // 0..100
    static constexpr std::string_view kFrameRateKey = "gw.window.framerate";            // 0 or 1
    static constexpr int kDefaultVolume = 80;
    static constexpr int kVolumeStep = 10;

    // Out-of-range values in the store read as the nearest valid one.
    static int volume();
    static void set_volume(int percent);
    static bool muted();
    static void set_muted(bool muted);
    static bool fullscreen();
    static void set_fullscreen(bool fullscreen);
    // The saved quality, or when none is saved, medium on a software rasteriser (which pays
    // for every pixel on the CPU) and high elsewhere.
    static int quality(bool softwareRenderer = false);
    static void set_quality(int quality);
    static int effectsVolume();
    static void set_effectsVolume(int percent);
    static bool showFrameRate();
    static void set_showFrameRate(bool show);
    // The effects' share of the master volume, 0..1 (every sound but the engines' hum).
    static float EffectsVolume();
    static int cameraSensitivity();
    static void set_cameraSensitivity(int percent);
    static bool cameraInverted();
    static void set_cameraInverted(bool inverted);
    // The view's turn rate as a factor of the standard one.
    static float CameraSensitivity() { return static_cast<float>(cameraSensitivity()) / 100.0f; }
    // The master volume the mixer should use, 0..1.
    static float MasterVolume();
};

} // namespace gw
