#pragma once

namespace gw {

// Which version of a shape a copy is drawn at: the coarsest whose outline strays from the finest
// by at most about a pixel on the view, and none at all for a copy under a pixel or two across. A
// software rasteriser sets up every triangle it is sent on the main thread and shades in 4 x 4
// blocks, so a far copy's small facets cost far more than the pixels they cover. A copy near a
// boundary keeps the level it had until it is clearly past it, so it does not flicker between two
// as the camera sways.
class LevelOfDetail {
  public:
    LevelOfDetail() = delete;

    static constexpr int kHidden = -1;    // the copy is too small to draw
    static constexpr int kNoHistory = -2; // a copy met for the first time
    static constexpr float kMostPixelsOff = 1.0f;
    // A copy goes coarser (or out of sight) only once it is this far inside the limit.
    static constexpr float kBand = 0.75f;
    static constexpr float kFewestPixels = 1.5f; // across, below which a copy is left out
    // Metres a version may stray and still draw the same shadow: under a texel of the sun's map
    // (1024 texels over at least 72 m).
    static constexpr float kCasterError = 0.05f;

    // Pixels a metre spans at `distance` on a view drawn `lines` pixels high (a 60-degree view).
    static float PixelsPerMetre(float distance, int lines);
    // The level for a copy of bounding `radius` (metres) on a view where a metre spans
    // `pixelsPerMetre`: `errors[k]` is how far level k's outline strays from the finest, in metres,
    // growing with k (errors[0] is 0); `previous` the level it was drawn at last frame.
    static int Choose(const float* errors, int levels, float radius, float pixelsPerMetre, int previous);
    // The level a copy drawn at `drawn` (kHidden: not drawn) casts its shadow with: the coarsest
    // that strays under kCasterError, and never finer than the one it is drawn with.
    static int ForCasters(const float* errors, int levels, int drawn);
};

} // namespace gw
