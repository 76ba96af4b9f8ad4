#pragma once
#include <functional>

#include "kits/adsdk/InitializationStatus.h"

namespace gw {

// The SDK's entry point. Initialisation completes on the SDK's own thread, handing over the
// adapter status map.
struct MobileAds {
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
};

} // namespace gw
