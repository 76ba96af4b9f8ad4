#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/MeshGeometry.h"

namespace gw {

// One made copy (a mesh on the GPU) per distinct geometry: a model's four wheels, each a piece of
// its own, share one, so the renderer draws them in one call instead of four.
template <class Made> class GeometryShelf {
  public:
    // The copy of `geometry` made earlier, or one `make(geometry)` makes now.
    template <class Make> std::shared_ptr<const Made> Get(const MeshGeometry& geometry, Make&& make) {
        std::vector<Entry>& same = byPrint_[geometry.Fingerprint()];
        for (const Entry& e : same)
            if (e.geometry.SameAs(geometry)) return e.made;
        same.push_back({geometry, std::shared_ptr<const Made>(make(geometry))});
        ++made_;
        return same.back().made;
    }
    size_t made() const { return made_; }

  private:
    struct Entry {
        MeshGeometry geometry;
        std::shared_ptr<const Made> made;
    };
    std::unordered_map<std::uint64_t, std::vector<Entry>> byPrint_;
    size_t made_ = 0;
};

} // namespace gw
