#include "engine/render/LevelOfDetail.h"

#include <algorithm>
#include <cmath>

namespace gw {

float LevelOfDetail::PixelsPerMetre(float distance, int lines) {
    // tan(30 degrees): half the height of a 60-degree view at a distance of one.
    constexpr float kHalfHeight = 0.57735027f;
    return static_cast<float>(std::max(lines, 1)) / (2.0f * kHalfHeight * std::max(distance, 1e-3f));
}

int LevelOfDetail::Choose(const float* errors, int levels, float radius, float pixelsPerMetre, int previous) {
    const float across = 2.0f * radius * pixelsPerMetre;
    const bool wasHidden = previous == kHidden;
    if (across < (wasHidden ? kFewestPixels / kBand : kFewestPixels)) return kHidden;
    int level = 0;
    for (int k = 1; k < levels; ++k) {
        // Staying at a level (or below it) only needs the limit; going coarser needs the band.
        const bool known = previous >= k || previous == kNoHistory || wasHidden;
        const float limit = known ? kMostPixelsOff : kMostPixelsOff * kBand;
        if (errors[k] * pixelsPerMetre > limit) break;
        level = k;
    }
    return level;
}

int LevelOfDetail::ForCasters(const float* errors, int levels, int drawn) {
    int level = 0;
    while (level + 1 < levels && errors[level + 1] <= kCasterError)
        ++level;
    // A copy too small to see throws a shadow as small: its coarsest serves.
    return drawn == kHidden ? levels - 1 : std::max(level, drawn);
}

} // namespace gw
