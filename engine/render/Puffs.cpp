/*
 * Keeps a short list of drifting puffs: Emit adds one, Step ages and moves them, and Place turns
 * each into a tinted placement for PropDrawer.
 */
#include "engine/render/Puffs.h"

#include <algorithm>

#include "engine/math/Quaternion.h"

namespace gw {

// The top 24 bits divided by 2^23 run from 0 to just under 2, so the result reaches -1 but never
// quite 1.
float Puffs::Jitter() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void Puffs::Emit(Vector3 at, Vector3 velocity, const Kind& kind) {
    // New puffs go to the back and Step keeps the order, so the front is the oldest.
    if (puffs_.size() >= kMost) puffs_.erase(puffs_.begin());
    const Vector3 scatter{Jitter() * 0.3f, Jitter() * 0.15f, Jitter() * 0.3f};
    puffs_.push_back({at + scatter * kind.size0, velocity + scatter, 0.0f, kind});
}

void Puffs::Step(float seconds) {
    if (seconds <= 0.0f) return;
    for (Puff& p : puffs_) {
        p.age += seconds;
        // Held at 0 so a long step stops a puff instead of reversing it: drag 2 over 0.6 s would
        // give -0.2.
        p.velocity = p.velocity * std::max(0.0f, 1.0f - p.kind.drag * seconds);
        p.at = p.at + (p.velocity + Vector3{0.0f, p.kind.rise, 0.0f}) * seconds;
    }
    puffs_.erase(
        std::remove_if(puffs_.begin(), puffs_.end(), [](const Puff& p) { return p.age >= p.kind.life; }),
        puffs_.end());
}

void Puffs::Place(const std::string& prop, std::vector<PropDrawer::Placement>& out) const {
    for (const Puff& p : puffs_) {
        const float t = std::clamp(p.age / p.kind.life, 0.0f, 1.0f);
        const float size = p.kind.size0 + (p.kind.size1 - p.kind.size0) * t;
        // Opacity peaks at an eighth of the life, at 0.875 of the kind's alpha.
        Color c = p.kind.color;
        // Fades in quickly and out slowly, so a puff neither pops in nor vanishes.
        c.a *= std::min(1.0f, t * 8.0f) * (1.0f - t);
        out.push_back({prop, Mat4::TRS(p.at, Quaternion::identity(), Vector3{size, size * 0.85f, size}), c});
    }
}

} // namespace gw
