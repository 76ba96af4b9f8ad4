#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/ColliderPair.h"

namespace gw {

// The set of pairs whose "enter" has been sent. Each step's pairs are compared with it; callers
// insert or erase one pair right before sending its callback, so a callback that ends other
// pairs (by disabling a collider) is seen by the rest of the dispatch.
class PairTracker {
  public:
    // Sorts and drops repeats: Bullet reports one pair through several manifolds and points.
    static void SortUnique(std::vector<ColliderPair>& pairs);

    bool Insert(const ColliderPair& pair);
    bool Erase(const ColliderPair& pair);
    // `current` sorted and unique; fills pairs new in it and known pairs missing from it.
    void Diff(const std::vector<ColliderPair>& current, std::vector<ColliderPair>& begun,
              std::vector<ColliderPair>& ended) const;
    // Removes and returns every pair the collider with this id is part of.
    std::vector<ColliderPair> TakeAllOf(std::uint64_t id);

  private:
    std::vector<ColliderPair> pairs_; // sorted
};

} // namespace gw
