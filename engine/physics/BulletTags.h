#pragma once

namespace gw {

// What a Bullet object's user pointer holds, told apart by its user index.
struct BulletTags {
    static constexpr int kCollider = 0x67770001;  // a Collider with an object of its own
    static constexpr int kRigidbody = 0x67770002; // a Rigidbody's compound body
};

} // namespace gw
