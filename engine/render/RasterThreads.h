#pragma once
#include <optional>

namespace gw {

// How many threads Mesa's software renderer (llvmpipe, what draws the game where there is no
// graphics card) rasterises with. Left alone it starts one per core; past six the frame comes no
// sooner (the main thread's vertex work paces it), while every further thread adds its waking,
// waiting and colder caches to the CPU each frame costs. The driver reads the count from the
// environment once, when it loads; no other driver reads it.
class RasterThreads {
  public:
    static constexpr const char* kVariable = "LP_NUM_THREADS";
    // The most threads chosen for the player; more cores than this are left to the rest.
    static constexpr int kMost = 6;

    // The count to ask for on `cores` usable cores, or nothing to leave it to the driver: when the
    // player set the count (`playerCount`, the variable's value, null when unset), when the
    // player picked another Gallium driver (`galliumDriver`), or when the driver's own choice is
    // no more than kMost.
    static std::optional<int> Choose(int cores, const char* playerCount, const char* galliumDriver);
    // Chooses for this process (its cores: those it may run on) and puts the count in its
    // environment; call before the window's driver loads. Returns what it set.
    static std::optional<int> Apply();
};

} // namespace gw
