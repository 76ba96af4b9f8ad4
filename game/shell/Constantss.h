#pragma once
#include <string>

namespace gw {

// Process-wide values of the advertising side.
struct Constantss {
    // The ad loaders stand still while this is "0"; nothing in the game changes it.
    static inline std::string adsRemoteConfigStatus = "1";
    static inline bool isAdPlaying = false;
    static inline bool isGamePaused = false;
    static inline bool showInterstitial = true;
};

} // namespace gw
