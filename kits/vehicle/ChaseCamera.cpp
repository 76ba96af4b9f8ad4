/*
 * Each LateUpdate first ages and eases the orbit angles, then finds the vehicle to follow and
 * places the camera for the current mode. The third-person and FPS views use the orbit angles,
 * while the wheel and top views ignore them. Without a vehicle the camera stays where it is,
 * though the orbit timer keeps running.
 */
#include "kits/vehicle/ChaseCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "kits/vehicle/VehicleCameraConfig.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"

namespace gw {

// SetTarget takes an object, which operation arguments cannot carry; game code calls it directly.
GW_COMPONENT(ChaseCamera) {
    t.field("target", &ChaseCamera::target)
        .field("cameraMode", &ChaseCamera::cameraMode)
        .field("tpsDistance", &ChaseCamera::tpsDistance)
        .field("tpsHeight", &ChaseCamera::tpsHeight)
        .field("tpsPitch", &ChaseCamera::tpsPitch)
        .field("fpsOffset", &ChaseCamera::fpsOffset)
        .field("wheelOffset", &ChaseCamera::wheelOffset)
        .field("topHeight", &ChaseCamera::topHeight)
        .field("orbitX", &ChaseCamera::orbitX)
        .field("orbitY", &ChaseCamera::orbitY)
        .field("orbitReset", &ChaseCamera::orbitReset)
        .field("orbitResetDelay", &ChaseCamera::orbitResetDelay)
        .field("orbitResetSpeed", &ChaseCamera::orbitResetSpeed)
        .field("orbitResetTimer", &ChaseCamera::orbitResetTimer)
        .op("RemoveTarget", &ChaseCamera::RemoveTarget)
        .op("SetOrbitPosition", &ChaseCamera::SetOrbitPosition);
}

void ChaseCamera::SetTarget(GameObject* vehicle) {
    target = vehicle ? vehicle->transform() : nullptr;
}

void ChaseCamera::RemoveTarget() {
    target = nullptr;
}

void ChaseCamera::SetOrbitPosition(float x, float y) {
    orbitX = x;
    orbitY = y;
    // Restarts the wait, so the ease back doesn't pull against a view that is still being set.
    orbitResetTimer = 0.0f;
}

Transform* ChaseCamera::CurrentTarget() const {
    if (Transform* own = target.get()) return own;
    const VehicleSceneManager* manager = VehicleSceneManager::Instance();
    const VehicleController* active = manager ? manager->activePlayerVehicle() : nullptr;
    return active ? active->transform() : nullptr;
}

void ChaseCamera::LateUpdate() {
    EaseOrbitBack(Time::deltaTime);
    const Transform* vehicle = CurrentTarget();
    if (!vehicle) return;
    Transform& self = *transform();
    switch (cameraMode) {
    case CameraMode::TPS:
        PlaceBehind(*vehicle);
        break;
    case CameraMode::FPS:
        self.set_position(vehicle->TransformPoint(fpsOffset));
        // The orbit is applied in the vehicle's own space, so this view also pitches and rolls
        // with it.
        self.set_rotation(vehicle->rotation() * Quaternion::Euler(orbitY, orbitX, 0.0f));
        break;
    case CameraMode::WHEEL:
        self.set_position(vehicle->TransformPoint(wheelOffset));
        self.set_rotation(vehicle->rotation());
        break;
    case CameraMode::TOP:
        self.set_position(vehicle->position() + Vector3::up() * topHeight);
        // Looks straight down and takes only the yaw, so the picture turns with the vehicle but
        // doesn't tilt on a slope.
        self.set_rotation(Quaternion::Euler(90.0f, vehicle->eulerAngles().y, 0.0f));
        break;
    }
}

void ChaseCamera::EaseOrbitBack(float deltaTime) {
    orbitResetTimer += deltaTime;
    if (!orbitReset || orbitResetTimer < orbitResetDelay) return;
    // The share of the angles kept this frame: speed 2 and a step of 0.02 s keep 0.96. Without the
    // clamp a long frame could carry the angles past zero to the other side.
    const float keep = 1.0f - Mathf::Clamp01(orbitResetSpeed * deltaTime);
    orbitX *= keep;
    orbitY *= keep;
}

void ChaseCamera::PlaceBehind(const Transform& vehicle) {
    float distance = tpsDistance;
    float height = tpsHeight;
    // Looked up each frame, so a switch to another vehicle brings its own distance and height at
    // once.
    if (const auto* config = vehicle.gameObject()->GetComponent<VehicleCameraConfig>()) {
        distance = config->distance;
        height = config->height;
    }
    const Vector3 focus = vehicle.position() + Vector3::up() * height;
    const Quaternion view = Quaternion::Euler(tpsPitch + orbitY, vehicle.eulerAngles().y + orbitX, 0.0f);
    Transform& self = *transform();
    // Backing away from the focus along the view direction keeps the focus centred at any orbit
    // angle.
    self.set_position(focus - view * Vector3::forward() * distance);
    self.set_rotation(view);
}

} // namespace gw
