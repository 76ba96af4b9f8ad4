#pragma once
#include <cstdint>

namespace gw {

// Whether this device takes ads at all.
enum class AdType : std::int32_t { NOAds = 0, Ads = 1 };

} // namespace gw
