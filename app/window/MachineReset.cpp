#include "app/window/MachineReset.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

void MachineReset::Update(const Transform* machine, double now) {
    if (!machine) return;
    if (spot_ && spot_->machine != machine) spot_.reset();
    if (now < next_ && spot_) return;
    next_ = now + kSampleSeconds;
    if (Vector3::Dot(machine->up(), Vector3::up()) < kUprightCos) return;
    const Vector3 ahead = machine->forward();
    spot_ = Spot{machine, machine->position(), std::atan2(ahead.x, ahead.z) * Mathf::Rad2Deg};
}

bool MachineReset::Reset(Transform& machine) const {
    if (!spot_ || spot_->machine != &machine) return false;
    // Moving the Transform teleports its body; what it was doing is forgotten with it.
    machine.SetPositionAndRotation(spot_->position + Vector3::up() * kLift,
                                   Quaternion::Euler(0.0f, spot_->yaw, 0.0f));
    for (Rigidbody* body : machine.gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
        if (body->isKinematic) continue;
        body->set_velocity(Vector3::zero());
        body->set_angularVelocity(Vector3::zero());
    }
    return true;
}

} // namespace gw
