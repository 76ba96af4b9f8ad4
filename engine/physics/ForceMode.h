#pragma once

namespace gw {

// How Rigidbody::AddForce reads its vector: a force (newtons, over the step), an acceleration
// (ignores mass), an impulse (newton-seconds, at once) or a velocity change (ignores mass).
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

} // namespace gw
