/*
 * Stores the local pose of every limb below the object once, on waking, and writes the poses back
 * in each LateUpdate. Limbs added later are not held.
 */
#include "kits/shooter/CharacterAnimator.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(CharacterAnimator) {}

void CharacterAnimator::Awake() {
    poses_.clear();
    Capture(transform());
}

void CharacterAnimator::Capture(Transform* parent) {
    for (Transform* limb : parent->children()) {
        poses_.push_back({limb, limb->localPosition(), limb->localRotation()});
        Capture(limb);
    }
}

void CharacterAnimator::LateUpdate() {
    for (const Pose& pose : poses_) {
        Transform* limb = pose.limb.get();
        // A limb may have been destroyed since the poses were captured.
        if (!limb) continue;
        limb->set_localPosition(pose.position);
        limb->set_localRotation(pose.rotation);
    }
}

} // namespace gw
