#pragma once
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

// What the forklift's bays and zones do to the objects they are given. Scene data may leave any
// of them unset; the step is then skipped.
namespace ForkliftParts {
// Frozen (kinematic) or physics-driven again.
inline void SetKinematic(GameObject* object, bool kinematic) {
    if (Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

inline void SetCameraEnabled(GameObject* object, bool enabled) {
    if (Camera* camera = object ? object->GetComponent<Camera>() : nullptr) camera->set_enabled(enabled);
}

inline void DisableBoxCollider(GameObject* object) {
    if (BoxCollider* box = object ? object->GetComponent<BoxCollider>() : nullptr) box->set_enabled(false);
}

// Puts the machine exactly on the bay's pose.
inline void SnapTo(GameObject* machine, const Transform& bay) {
    if (machine) machine->transform()->SetPositionAndRotation(bay.position(), bay.rotation());
}
} // namespace ForkliftParts

} // namespace gw
