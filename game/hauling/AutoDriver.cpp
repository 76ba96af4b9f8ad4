#include "game/hauling/AutoDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"

namespace gw {

GW_COMPONENT(AutoDriver) {
    t.field("cruiseSpeed", &AutoDriver::cruiseSpeed)
        .field("arriveRadius", &AutoDriver::arriveRadius)
        .op("Go", &AutoDriver::Go);
}

namespace {
// Full lock at this many degrees off the line to the point.
constexpr float kFullLockDegrees = 30.0f;
// Sharper than this the driver slows to a crawl for the turn.
constexpr float kTightTurnDegrees = 35.0f;
constexpr float kTurnSpeed = 6.0f; // km/h
// Approaching the last point the aimed speed falls with the distance left.
constexpr float kStopRamp = 1.5f;          // km/h per metre
constexpr float kThrottleGain = 0.3f;      // per km/h below the aim
constexpr float kBrakeGain = 0.2f;         // per km/h above the aim
constexpr float kBrakeMargin = 2.0f;       // km/h over the aim tolerated before braking
constexpr float kRolling = 3.0f;           // km/h; slower than this a brake would engage reverse
constexpr float kStopped = 1.0f;           // km/h
constexpr float kMissedFactor = 2.5f;      // a point behind within this many arrival radii is passed
constexpr float kPivotFullDegrees = 90.0f; // turning on the spot: full push this far off
constexpr float kPivotMinPush = 0.35f;

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}
} // namespace

void AutoDriver::Go(float x, float z) {
    route_.push_back({x, 0.0f, z});
}

void AutoDriver::Write(float throttle, float steering, float handbrake) {
    OnScreenControls::SetAxis(OnScreenControls::kThrottle, throttle);
    OnScreenControls::SetAxis(OnScreenControls::kSteering, steering);
    OnScreenControls::SetAxis(OnScreenControls::kHandbrake, handbrake);
}

void AutoDriver::Update() {
    if (route_.empty()) {
        if (driving_) Write(0.0f, 0.0f, 1.0f);
        driving_ = false;
        return;
    }
    const VehicleSceneManager* kit = VehicleSceneManager::Instance();
    const VehicleController* vehicle = kit ? kit->activePlayerVehicle() : nullptr;
    if (!vehicle) return;
    const float distance = Flat(route_.front() - vehicle->transform()->position()).magnitude();
    // A point reached, or just missed and now behind, is done with; circling back for it never ends.
    const bool missed =
        distance < arriveRadius * kMissedFactor && std::abs(AngleTo(*vehicle, route_.front())) > 90.0f;
    if (distance < arriveRadius || missed) {
        route_.pop_front();
        return;
    }
    driving_ = true;
    const Pedals pedals = Steer(*vehicle, route_.front());
    Write(pedals.throttle, pedals.steering, pedals.handbrake);
}

float AutoDriver::AngleTo(const VehicleController& vehicle, Vector3 target) {
    const Transform& body = *vehicle.transform();
    const Vector3 toTarget = Flat(target - body.position());
    const Vector3 heading = Flat(body.forward());
    const float side = Vector3::Cross(heading, toTarget).y >= 0.0f ? 1.0f : -1.0f;
    return Vector3::Angle(heading, toTarget) * side;
}

AutoDriver::Pedals AutoDriver::Steer(const VehicleController& vehicle, Vector3 target) const {
    const float angle = AngleTo(vehicle, target);
    const float speed = vehicle.speed;
    if (vehicle.tracked && std::abs(angle) > kTightTurnDegrees) return PivotTowards(vehicle, angle);
    float aim = cruiseSpeed;
    if (std::abs(angle) > kTightTurnDegrees) aim = std::min(aim, kTurnSpeed);
    if (route_.size() == 1)
        aim = std::min(aim,
                       kTurnSpeed + kStopRamp * Flat(target - vehicle.transform()->position()).magnitude());
    float throttle = Mathf::Clamp((aim - speed) * kThrottleGain, 0.0f, 1.0f);
    if (speed > aim + kBrakeMargin && speed > kRolling)
        throttle = -Mathf::Clamp((speed - aim) * kBrakeGain, 0.0f, 1.0f);
    return {throttle, Mathf::Clamp(angle / kFullLockDegrees, -1.0f, 1.0f), 0.0f};
}

// A tracked machine turns sharply on the spot: it stops first, then pushes its tracks against
// each other, less and less as it comes round, since the kit does not govern a turn on the spot.
AutoDriver::Pedals AutoDriver::PivotTowards(const VehicleController& vehicle, float angle) const {
    if (vehicle.speed > kStopped) return {0.0f, 0.0f, 1.0f};
    const float push = Mathf::Clamp(std::abs(angle) / kPivotFullDegrees, kPivotMinPush, 1.0f);
    return {0.0f, angle > 0.0f ? push : -push, 0.0f};
}

} // namespace gw
