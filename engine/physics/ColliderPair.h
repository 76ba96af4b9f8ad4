#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"

namespace gw {

class Collider;

// Two colliders touching, keyed by their registration ids (first < second) so sets of pairs sort
// the same way every run.
struct ColliderPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    Ref<Collider> a; // the collider with id `first`
    Ref<Collider> b;

    bool operator<(const ColliderPair& o) const {
        return first != o.first ? first < o.first : second < o.second;
    }
    bool operator==(const ColliderPair& o) const { return first == o.first && second == o.second; }
};

// A solid pair with the points where they touch, seen from `pair.a` (normals point towards a).
struct ContactRecord {
    ColliderPair pair;
    std::vector<ContactPoint> points;
};

} // namespace gw
