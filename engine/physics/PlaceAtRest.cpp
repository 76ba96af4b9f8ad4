#include "engine/physics/PlaceAtRest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

void PlaceAtRest(Transform& root, Vector3 position, float yawDegrees) {
    // Moving the Transform teleports its body; what it was doing is forgotten with it.
    root.SetPositionAndRotation(position, Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    for (Rigidbody* body : root.gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
        if (body->isKinematic) continue;
        body->set_velocity(Vector3::zero());
        body->set_angularVelocity(Vector3::zero());
    }
}

} // namespace gw
