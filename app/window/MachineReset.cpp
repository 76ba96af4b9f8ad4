/*
 * Samples where a machine last stood upright, so that Reset can put that same machine back there,
 * slightly lifted and level with its old heading.
 */
#include "app/window/MachineReset.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PlaceAtRest.h"

namespace gw {

void MachineReset::Update(const Transform* machine, double now) {
    if (!machine) return;
    // Dropping another machine's spot also lets the new one be sampled at once, without waiting
    // for next_.
    if (spot_ && spot_->machine != machine) spot_.reset();
    if (now < next_ && spot_) return;
    next_ = now + kSampleSeconds;
    // A tipped machine keeps its last upright spot.
    if (Vector3::Dot(machine->up(), Vector3::up()) < kUprightCos) return;
    const Vector3 ahead = machine->forward();
    // With x passed first, yaw is 0 facing +z and 90 facing +x.
    spot_ = Spot{machine, machine->position(), std::atan2(ahead.x, ahead.z) * Mathf::Rad2Deg};
}

bool MachineReset::Reset(Transform& machine) const {
    if (!spot_ || spot_->machine != &machine) return false;
    const Vector3 at = spot_->position + Vector3::up() * kLift;
    // A replay has no window to reset from: it is told where the machine was put.
    Input::Record("place " + ObjectPath(machine.gameObject()) + " " + Input::FloatText(at.x) + " " +
                  Input::FloatText(at.y) + " " + Input::FloatText(at.z) + " " + Input::FloatText(spot_->yaw));
    PlaceAtRest(machine, at, spot_->yaw);
    return true;
}

} // namespace gw
