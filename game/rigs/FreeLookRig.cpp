/*
 * Holds the steering that FreeLookCam and FreeLookCam1 share: a yaw that turns the target, a main
 * tilt for Target2, and the smoothing of the rig itself. Their HandleRotationMovement calls Swing
 * first, then changes m_TiltAngle, then calls AimPivotAndMainJoint and ApplyRotations, which use
 * the angles and target rotations the earlier calls left. FollowTarget moves the rig separately.
 * SeedLookAngle resets the yaw and, through joinTarget_, lets the next follow step jump to the
 * target.
 */
#include "game/rigs/FreeLookRig.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "game/rigs/Latch.h"

namespace gw {

GW_COMPONENT(FreeLookRig) {
    t.base<PivotBasedCameraRig>()
        .field("m_MoveSpeed", &FreeLookRig::m_MoveSpeed)
        .field("m_TurnSpeed", &FreeLookRig::m_TurnSpeed)
        .field("m_TurnSmoothing", &FreeLookRig::m_TurnSmoothing)
        .field("m_TiltMax", &FreeLookRig::m_TiltMax)
        .field("m_TiltMin", &FreeLookRig::m_TiltMin)
        .field("m_VerticalAutoReturn", &FreeLookRig::m_VerticalAutoReturn)
        .field("m_LookAngle", &FreeLookRig::m_LookAngle)
        .field("m_TiltAngle", &FreeLookRig::m_TiltAngle)
        .field("m_PivotEulers", &FreeLookRig::m_PivotEulers)
        .field("m_PivotTargetRot", &FreeLookRig::m_PivotTargetRot)
        .field("m_TransformTargetRot", &FreeLookRig::m_TransformTargetRot)
        .field("Onetimecheckx", &FreeLookRig::Onetimecheckx)
        .field("Onetimechecky", &FreeLookRig::Onetimechecky)
        .field("Target2", &FreeLookRig::Target2)
        .op("HandleRotationMovement", &FreeLookRig::HandleRotationMovement);
}

void FreeLookRig::Awake() {
    PivotBasedCameraRig::Awake();
    if (Transform* p = pivot()) {
        m_PivotEulers = p->rotation().eulerAngles();
        m_PivotTargetRot = p->localRotation();
    }
    m_TransformTargetRot = transform()->localRotation();
}

void FreeLookRig::FollowTarget(float deltaTime) {
    Transform* followed = Target();
    if (!followed) return;
    // A rig that does not follow (move speed 0) stays put on entry too.
    if (joinTarget_ && m_MoveSpeed > 0.0f) {
        // Cleared once used, so later frames ease towards the target again.
        joinTarget_ = false;
        transform()->set_position(followed->position());
        return;
    }
    joinTarget_ = false;
    // With m_MoveSpeed 3 at 60 frames a second, each frame covers 0.05 of the remaining distance.
    transform()->set_position(
        Vector3::Lerp(transform()->position(), followed->position(), deltaTime * m_MoveSpeed));
}

float FreeLookRig::FrameSteps() {
    // Gives 1 at 60 frames a second and 2 at 30, so turn speeds mean degrees per sixtieth of a
    // second at any frame rate.
    return Time::deltaTime * 60.0f;
}

bool FreeLookRig::Paused() {
    return Time::timeScale < Mathf::Epsilon;
}

void FreeLookRig::AxisSounds(float value, bool& latch, std::span<const AxisSoundFlags> pairs) {
    // The direction is read once, on the frame the value leaves zero, and both flags of each pair
    // are cleared when it returns to zero.
    switch (StepLatch(value != 0.0f, latch)) {
    case LatchEdge::Entered:
        Debug::Log(FormatFloat(value));
        for (const AxisSoundFlags& pair : pairs) {
            if (value > 0.0f)
                *pair.onPositive = true;
            else if (value < 0.0f)
                *pair.onNegative = true;
        }
        break;
    case LatchEdge::Left:
        for (const AxisSoundFlags& pair : pairs)
            *pair.onPositive = *pair.onNegative = false;
        break;
    case LatchEdge::None:
        break;
    }
}

void FreeLookRig::Swing(float x) {
    m_LookAngle += x * m_TurnSpeed * FrameSteps();
    m_TransformTargetRot = Quaternion::Euler(0.0f, m_LookAngle, 0.0f);
    if (Transform* cab = Target()) cab->set_rotation(m_TransformTargetRot);
}

void FreeLookRig::AimPivotAndMainJoint() {
    // The pivot keeps its starting y and z; only x follows the tilt.
    m_PivotTargetRot = Quaternion::Euler(m_TiltAngle, m_PivotEulers.y, m_PivotEulers.z);
    if (!Target()) return;
    // Without a main joint there is nothing to turn; the scene is expected to give one.
    if (Transform* joint = Target2.get())
        joint->set_rotation(Quaternion::Euler(m_TiltAngle, m_LookAngle, m_PivotEulers.z));
}

void FreeLookRig::ApplyRotations() {
    Transform* p = pivot();
    Transform* self = transform();
    // Smoothing touches only the pivot and the rig, since the joints are set directly elsewhere.
    // At zero or less both take their target rotations at once.
    if (m_TurnSmoothing > 0.0f) {
        const float t = m_TurnSmoothing * Time::deltaTime;
        if (p) p->set_localRotation(Quaternion::Slerp(p->localRotation(), m_PivotTargetRot, t));
        self->set_localRotation(Quaternion::Slerp(self->localRotation(), m_TransformTargetRot, t));
    } else {
        if (p) p->set_localRotation(m_PivotTargetRot);
        self->set_localRotation(m_TransformTargetRot);
    }
}

void FreeLookRig::SeedLookAngle(GameObject* obj, bool check, Transform* fallback) {
    Transform* source = check ? (obj ? obj->transform() : nullptr) : fallback;
    // With check set and no obj there is no source: the old yaw stays, but joinTarget_ is still
    // set.
    if (source) m_LookAngle = source->eulerAngles().y;
    joinTarget_ = true;
}

} // namespace gw
