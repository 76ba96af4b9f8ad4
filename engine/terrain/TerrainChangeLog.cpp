#include "engine/terrain/TerrainChangeLog.h"

namespace gw {

void TerrainChangeLog::Record(const RectInt& rect) {
    ++version_;
    if (entries_.size() == kMaxEntries) {
        // Fold the two oldest: the merged entry answers for both under the newer version.
        entries_[1].rect = RectInt::Union(entries_[0].rect, entries_[1].rect);
        entries_.erase(entries_.begin());
    }
    entries_.push_back({version_, rect});
}

RectInt TerrainChangeLog::ChangedSince(std::uint64_t& seen) const {
    RectInt changed;
    for (auto it = entries_.rbegin(); it != entries_.rend() && it->version > seen; ++it)
        changed = RectInt::Union(changed, it->rect);
    seen = version_;
    return changed;
}

} // namespace gw
