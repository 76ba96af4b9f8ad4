#include "engine/render/RasterThreads.h"

#include <sched.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace gw {
namespace {

// The cores this process may run on: llvmpipe counts the same, so `taskset` keeps it within them.
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

std::optional<int> RasterThreads::Choose(int cores, const char* playerCount, const char* galliumDriver) {
    // Whatever the player wrote, even nothing, is theirs.
    if (playerCount != nullptr) return std::nullopt;
    if (galliumDriver != nullptr && *galliumDriver != '\0' && std::string_view(galliumDriver) != "llvmpipe")
        return std::nullopt;
    if (cores <= kMost) return std::nullopt;
    return kMost;
}

std::optional<int> RasterThreads::Apply() {
    const auto count = Choose(UsableCores(), std::getenv(kVariable), std::getenv("GALLIUM_DRIVER"));
    // No overwrite, so a value that came in some other way still wins.
    if (count) setenv(kVariable, std::to_string(*count).c_str(), 0);
    return count;
}

} // namespace gw
