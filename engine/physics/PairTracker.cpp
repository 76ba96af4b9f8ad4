/*
 * Keeps the known pairs in a sorted list, so a lookup is a binary search and a step's changes come
 * from two set differences.
 */
#include "engine/physics/PairTracker.h"

#include <algorithm>

namespace gw {

void PairTracker::SortUnique(std::vector<ColliderPair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// False means the pair was known already, which lets the caller send its enter only once.
bool PairTracker::Insert(const ColliderPair& pair) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), pair);
    if (it != pairs_.end() && *it == pair) return false;
    pairs_.insert(it, pair);
    return true;
}

bool PairTracker::Erase(const ColliderPair& pair) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), pair);
    if (it == pairs_.end() || !(*it == pair)) return false;
    pairs_.erase(it);
    return true;
}

void PairTracker::Diff(const std::vector<ColliderPair>& current, std::vector<ColliderPair>& begun,
                       std::vector<ColliderPair>& ended) const {
    begun.clear();
    ended.clear();
    // With {1-2, 1-3} known and {1-3, 2-3} current, begun gets 2-3 and ended gets 1-2.
    std::set_difference(current.begin(), current.end(), pairs_.begin(), pairs_.end(),
                        std::back_inserter(begun));
    std::set_difference(pairs_.begin(), pairs_.end(), current.begin(), current.end(),
                        std::back_inserter(ended));
}

std::vector<ColliderPair> PairTracker::TakeAllOf(std::uint64_t id) {
    std::vector<ColliderPair> taken;
    // The id may be on either side of a pair, so the whole list is walked; what stays keeps its
    // order.
    std::erase_if(pairs_, [&](const ColliderPair& p) {
        if (p.first != id && p.second != id) return false;
        taken.push_back(p);
        return true;
    });
    return taken;
}

} // namespace gw
