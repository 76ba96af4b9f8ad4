#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/PropDrawer.h"

namespace gw {

// Soft puffs of dust and smoke for the window: each rises (or falls) from where it was let out,
// grows and fades over its life. Drawn as see-through copies of one prop; at most kMost live at
// once (the oldest go first), so a burst never costs more than that.
class Puffs {
  public:
    struct Kind {
        Color color;        // its alpha is the puff's at birth
        float life;         // seconds
        float size0, size1; // metres across at birth and at the end
        float rise;         // metres a second upwards, added to what it was let out with
        float drag;         // share of its speed lost per second
    };
    static constexpr size_t kMost = 240;

    // Lets out one puff at `at`, moving at `velocity`, with a little of its own scatter.
    void Emit(Vector3 at, Vector3 velocity, const Kind& kind);
    void Step(float seconds);
    // This frame's copies of `prop`, appended.
    void Place(const std::string& prop, std::vector<PropDrawer::Placement>& out) const;
    size_t size() const { return puffs_.size(); }
    void Clear() { puffs_.clear(); }

  private:
    struct Puff {
        Vector3 at, velocity;
        float age;
        Kind kind;
    };
    float Jitter(); // -1..1, the same sequence on every run
    std::vector<Puff> puffs_;
    std::uint32_t seed_ = 12345u;
};

} // namespace gw
