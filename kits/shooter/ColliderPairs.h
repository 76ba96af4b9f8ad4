#pragma once

namespace gw {

class Collider;

// Lets two colliders pass through each other (or touch again) without touching any other pair,
// as a ragdoll's limbs must with the player's walker and a dropped gun with its owner's body.
// Colliders not in a physics world are left alone.
struct ColliderPairs {
    static void Ignore(Collider& a, Collider& b, bool ignore = true);
};

} // namespace gw
