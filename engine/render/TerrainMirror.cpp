/*
 * Compares a terrain's data with what was noted at the last full copy, and answers with either a
 * full copy or clamped rectangles of changed cells.
 */
#include "engine/render/TerrainMirror.h"

#include <algorithm>

#include "engine/terrain/TerrainData.h"

namespace gw {
namespace {
// The logs may answer generously (folded entries); never past the map's edges.
RectInt ClampTo(RectInt r, int size) {
    // Clamps both ends, not the width: x -5, width 10 in size 8 becomes 0 to 5.
    const int x0 = std::clamp(r.x, 0, size), y0 = std::clamp(r.y, 0, size);
    const int x1 = std::clamp(r.xMax(), 0, size), y1 = std::clamp(r.yMax(), 0, size);
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

TerrainMirror::Changes TerrainMirror::Sync(const TerrainData& data) {
    Changes c;
    if (&data != data_ || data.layoutVersion() != layout_) {
        data_ = &data;
        layout_ = data.layoutVersion();
        // A full copy covers the edits logged so far, so both logs count from here.
        heightsSeen_ = data.heightChanges().version();
        alphasSeen_ = data.alphamapChanges().version();
        c.full = true;
        return c;
    }
    c.heights = ClampTo(data.heightChanges().ChangedSince(heightsSeen_), data.heightmapResolution());
    c.alphas = ClampTo(data.alphamapChanges().ChangedSince(alphasSeen_), data.alphamapResolution());
    return c;
}

} // namespace gw
