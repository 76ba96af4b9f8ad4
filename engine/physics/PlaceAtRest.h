#pragma once
#include "engine/math/Vector3.h"

namespace gw {

class Transform;

// Puts `root` at `position`, upright and facing `yawDegrees` about the vertical, with every
// non-kinematic body under it at rest: how a stuck or overturned machine is put back on its wheels.
void PlaceAtRest(Transform& root, Vector3 position, float yawDegrees);

} // namespace gw
