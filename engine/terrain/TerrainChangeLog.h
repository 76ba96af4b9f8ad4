#pragma once
#include <cstdint>
#include <vector>

#include "engine/terrain/RectInt.h"

namespace gw {

// Which cells of a terrain map were written, for any number of readers (the renderer re-uploads
// only what changed, the collider wakes only the bodies there). Each reader keeps the version it
// has seen and asks for everything after it. The log stays short: old entries fold into one
// rectangle that covers them all, so a slow reader may get a little more than was written,
// never less.
class TerrainChangeLog {
  public:
    void Record(const RectInt& rect);
    std::uint64_t version() const { return version_; }
    // Everything recorded after `seen` (empty when nothing was); `seen` moves up to version().
    RectInt ChangedSince(std::uint64_t& seen) const;

  private:
    struct Entry {
        std::uint64_t version;
        RectInt rect;
    };
    static constexpr size_t kMaxEntries = 32;
    std::vector<Entry> entries_;
    std::uint64_t version_ = 0;
};

} // namespace gw
