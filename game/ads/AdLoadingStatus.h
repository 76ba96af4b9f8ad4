/*
 * Defines the load states an ad can be in, as fixed integers.
 */
#pragma once
#include <cstdint>

namespace gw {

enum class AdLoadingStatus : std::int32_t { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };

} // namespace gw
