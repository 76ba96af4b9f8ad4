#pragma once
#include <cstdint>

#include "engine/terrain/RectInt.h"

namespace gw {

class TerrainData;

// What a GPU copy of a terrain's maps must take from the data this frame: everything when the
// copy is new or the arrays were reallocated, else only the cells the change logs name since the
// last look.
class TerrainMirror {
  public:
    struct Changes {
        bool full = false;
        RectInt heights; // samples, x columns and y rows (along z)
        RectInt alphas;  // alphamap cells
        bool any() const { return full || !heights.empty() || !alphas.empty(); }
    };

    Changes Sync(const TerrainData& data);

  private:
    const TerrainData* data_ = nullptr;
    std::uint64_t layout_ = 0;
    std::uint64_t heightsSeen_ = 0;
    std::uint64_t alphasSeen_ = 0;
};

} // namespace gw
