#pragma once
#include <cstddef>

namespace gw {

// What a frame sent to the GPU for terrains; a dig should only show up as a few rows.
struct TerrainUploadStats {
    size_t heightBytes = 0;
    size_t bakedBytes = 0; // ground colour baked again, after a dig or a repaint
    int heightRows = 0;
    int fullUploads = 0;
};

} // namespace gw
