/*
 * Each LateUpdate advances the yaw by the time passed, then sets the camera at a fixed distance
 * and pitch from a point above the target, facing it. Without a target the camera and its angle
 * both hold still.
 */
#include "kits/vehicle/ShowcaseCamera.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace gw {

GW_COMPONENT(ShowcaseCamera) {
    t.field("target", &ShowcaseCamera::target)
        .field("distance", &ShowcaseCamera::distance)
        .field("height", &ShowcaseCamera::height)
        .field("pitch", &ShowcaseCamera::pitch)
        .field("orbitSpeed", &ShowcaseCamera::orbitSpeed)
        .field("orbitAngle", &ShowcaseCamera::orbitAngle);
}

void ShowcaseCamera::LateUpdate() {
    Transform* focus = target.get();
    if (!focus) return;
    // Wrapping keeps the angle small, so it doesn't lose precision over time: 365 becomes 5.
    orbitAngle = Mathf::Repeat(orbitAngle + orbitSpeed * Time::deltaTime, 360.0f);
    const Vector3 lookAt = focus->position() + Vector3::up() * height;
    const Quaternion view = Quaternion::Euler(pitch, orbitAngle, 0.0f);
    transform()->set_position(lookAt - view * Vector3::forward() * distance);
    transform()->set_rotation(view);
}

} // namespace gw
