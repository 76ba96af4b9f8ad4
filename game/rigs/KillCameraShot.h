#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace gw {

class Weapon;

// The game's one addition to the kit's gun: after a hit that has just killed an enemy outright,
// the gun hands the shot to the kill camera it holds and arms the kill flag again.
struct KillCameraShot {
    static void AfterHit(Weapon& weapon, const RaycastHit& hit, Vector3 origin, Vector3 direction);
    static bool IsHeadShot(const RaycastHit& hit);
};

} // namespace gw
