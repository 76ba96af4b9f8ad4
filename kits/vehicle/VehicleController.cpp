/*
 * Drives a machine as a Bullet raycast vehicle. Each FixedUpdate checks that the vehicle still
 * fits the current body and physics world, rebuilding it if not, then reads the inputs, turns the
 * throttle into drive or brake, sets the sound level and passes forces, brakes and steering to
 * Bullet. The visual wheels are turned last. `slots_` runs parallel to Bullet's wheel list, so an
 * index means the same wheel in both.
 */
#include "kits/vehicle/VehicleController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicle/VehicleSceneManager.h"

namespace gw {

GW_COMPONENT(VehicleController) {
    t.field("canControl", &VehicleController::canControl)
        .field("engineRunning", &VehicleController::engineRunning)
        .field("tracked", &VehicleController::tracked)
        .field("maxspeed", &VehicleController::maxspeed)
        .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .field("engineTorque", &VehicleController::engineTorque)
        .field("brakeTorque", &VehicleController::brakeTorque)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("coastBrake", &VehicleController::coastBrake)
        .field("maxEngineSoundVolume", &VehicleController::maxEngineSoundVolume)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionCompression", &VehicleController::suspensionCompression)
        .field("suspensionRelaxation", &VehicleController::suspensionRelaxation)
        .field("frictionSlip", &VehicleController::frictionSlip)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("wheels", &VehicleController::wheels)
        .field("speed", &VehicleController::speed)
        .field("direction", &VehicleController::direction)
        .field("throttleInput", &VehicleController::throttleInput)
        .field("steerInput", &VehicleController::steerInput)
        .field("handbrakeInput", &VehicleController::handbrakeInput)
        .field("engineSoundVolume", &VehicleController::engineSoundVolume)
        .op("KillOrStartEngine", &VehicleController::KillOrStartEngine);
}

namespace {
constexpr std::string_view kThrottleAxis = "Throttle";
constexpr std::string_view kSteeringAxis = "Steering";
constexpr std::string_view kHandbrakeAxis = "Handbrake";

constexpr float kMsToKmh = 3.6f;
// Below this the machine counts as stopped and a pedal against the motion changes gear.
constexpr float kStoppedKmh = 1.0f;
// The drive fades out over the last few km/h before the top speed instead of cutting hard.
constexpr float kGovernorBandKmh = 4.0f;
// One wheel's spring may carry the machine several times over (landing from a kerb).
constexpr float kSuspensionHeadroom = 4.0f;
constexpr float kGravity = 9.81f;
constexpr float kIdleSoundShare = 0.35f;

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

// Packs the layers that `layer` collides with into one bit each: layers 0 and 3 give 1 + 8 = 9.
int LayerMaskFor(int layer) {
    int mask = 0;
    for (int other = 0; other < 32; ++other)
        if (Physics::LayersCollide(layer, other)) mask |= static_cast<int>(1u << other);
    return mask;
}
} // namespace

void VehicleController::KillOrStartEngine() {
    engineRunning = !engineRunning;
}

// Having canControl on is not enough: just the active player vehicle listens, and only while the
// driving canvas is shown.
bool VehicleController::ObeysDrivingInput() const {
    if (!canControl) return false;
    const VehicleSceneManager* manager = VehicleSceneManager::Instance();
    return manager && manager->activePlayerVehicle() == this && manager->drivingCanvasShown();
}

// The index counts wheels that were built, so an empty entry in `wheels` moves the later ones down
// by one.
bool VehicleController::WheelGrounded(int index) const {
    const ChassisVehicle* vehicle = binding_.vehicle();
    if (!vehicle || index < 0 || index >= vehicle->getNumWheels()) return false;
    return vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

int VehicleController::wheelCount() const {
    const ChassisVehicle* vehicle = binding_.vehicle();
    return vehicle ? vehicle->getNumWheels() : 0;
}

void VehicleController::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return;
    ChassisVehicle* vehicle = Bind(*body);
    // Bullet's own reading, taken inside the step before the springs push: the body's velocity
    // read between steps still carries the spring impulse that holds it up against gravity.
    const float forwardKmh = vehicle ? vehicle->getCurrentSpeedKmHour() : 0.0f;
    speed = std::abs(forwardKmh);

    ReadInputs();
    const Pedals pedals = Shift(forwardKmh);
    // The stronger of pedal and speed sets the sound: half throttle at a quarter of top speed
    // gives 0.5, so the volume is 0.35 + 0.65 * 0.5 = 0.675 of its maximum. The inner max prevents
    // a division by zero.
    const float activity = std::max(std::abs(pedals.drive), Mathf::Clamp01(speed / std::max(maxspeed, 1.0f)));
    engineSoundVolume =
        engineRunning ? maxEngineSoundVolume * Mathf::Lerp(kIdleSoundShare, 1.0f, activity) : 0.0f;
    // Inputs, gear and sound are kept current even without a vehicle; the rest needs one.
    if (!vehicle) return;
    // Bullet doesn't move a sleeping body, so a parked machine has to be woken before its wheels
    // can push it.
    if (pedals.drive != 0.0f || steerInput != 0.0f) body->WakeUp();
    Apply(*vehicle, pedals, forwardKmh);
    TurnWheels(forwardKmh / kMsToKmh, Time::deltaTime);
}

void VehicleController::OnDisable() {
    // Takes the vehicle out of the physics step while disabled; the next FixedUpdate builds a new
    // one.
    binding_.Unbind();
}

ChassisVehicle* VehicleController::Bind(Rigidbody& body) {
    World* world = World::CurrentOrNull();
    PhysicsWorld* physics = world ? PhysicsWorld::Of(*world) : nullptr;
    if (!physics || !body.body()) {
        binding_.Unbind();
        return nullptr;
    }
    if (binding_.BoundTo(*physics, body)) return binding_.vehicle();
    // The layer, mass, suspension and friction values are read only when the vehicle is built, so
    // later changes wait for the next rebuild.
    ChassisVehicle& vehicle = binding_.Bind(*world, *physics, body, LayerMaskFor(gameObject()->layer));
    AddWheels(vehicle, body.mass);
    return &vehicle;
}

void VehicleController::AddWheels(ChassisVehicle& vehicle, float mass) {
    // A new vehicle starts without wheels, so the slots must start empty as well.
    slots_.clear();
    const Transform& self = *transform();
    const Quaternion toLocal = Quaternion::Inverse(self.rotation());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    tuning.m_suspensionCompression = suspensionCompression;
    // Bullet applies this damping while the spring extends, and the compression value while it
    // shortens.
    tuning.m_suspensionDamping = suspensionRelaxation;
    tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
    tuning.m_frictionSlip = frictionSlip;
    tuning.m_maxSuspensionForce = mass * kGravity * kSuspensionHeadroom;
    for (const Ref<Transform>& wheel : wheels) {
        Transform* visual = wheel.get();
        // An empty entry gets neither a Bullet wheel nor a slot, which keeps the two lists
        // aligned.
        if (!visual) continue;
        WheelSlot slot;
        slot.visual = visual;
        // The body's frame is the object's position and rotation, unscaled.
        slot.center = toLocal * (visual->position() - self.position());
        slot.rest = visual->localRotation();
        // Front and left follow from where the wheel sits relative to the object's origin, not
        // from its place in the list.
        slot.front = slot.center.z > 0.0f;
        slot.left = slot.center.x < 0.0f;
        // The suspension hangs from a point one rest length above the wheel's centre, so a wheel
        // at rest sits exactly where the scene put it.
        const Vector3 connection = slot.center + Vector3::up() * suspensionRestLength;
        // Down the up axis, axle along -x: Bullet then drives along +z and steers positive to the
        // right, as the engine's space has it.
        btWheelInfo& info =
            vehicle.addWheel(ToBullet(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                             suspensionRestLength, wheelRadius, tuning, slot.front && !tracked);
        info.m_rollInfluence = rollInfluence;
        slots_.push_back(slot);
    }
    // Starts the springs at their rest length with no velocity.
    vehicle.resetSuspension();
}

void VehicleController::ReadInputs() {
    if (!ObeysDrivingInput()) {
        // Zeroed rather than held, so a machine that loses control doesn't drive on with its last
        // input.
        throttleInput = steerInput = handbrakeInput = 0.0f;
        return;
    }
    throttleInput = Mathf::Clamp(Input::GetAxisRaw(kThrottleAxis), -1.0f, 1.0f);
    steerInput = Mathf::Clamp(Input::GetAxisRaw(kSteeringAxis), -1.0f, 1.0f);
    handbrakeInput = Mathf::Clamp01(Input::GetAxisRaw(kHandbrakeAxis));
}

// Splits the throttle into drive and brake, and changes gear. At 30 km/h forwards a throttle of -1
// brakes fully; once the speed is down to 1 km/h, the same throttle flips `direction` and drives
// backwards.
VehicleController::Pedals VehicleController::Shift(float forwardKmh) {
    const float t = throttleInput;
    const bool against = direction > 0 ? t < 0.0f : t > 0.0f;
    if (!against) return {t, 0.0f};
    const bool rolling = direction > 0 ? forwardKmh > kStoppedKmh : forwardKmh < -kStoppedKmh;
    if (rolling) return {0.0f, std::abs(t)};
    direction = -direction;
    return {t, 0.0f};
}

float VehicleController::GovernedDrive(float drive, float forwardKmh) const {
    if (!engineRunning || drive == 0.0f) return 0.0f;
    const float limit = drive > 0.0f ? maxspeed : maxReverseSpeed;
    const float along = drive > 0.0f ? forwardKmh : -forwardKmh;
    // With a limit of 40 km/h the drive is whole up to 36, half at 38 and zero from 40 on.
    return drive * Mathf::Clamp01((limit - along) / kGovernorBandKmh);
}

void VehicleController::Apply(ChassisVehicle& vehicle, Pedals pedals, float forwardKmh) {
    const int count = vehicle.getNumWheels();
    // Also keeps the wheel count from being a zero divisor below.
    if (count == 0) return;
    const float drive = GovernedDrive(pedals.drive, forwardKmh);
    const float steer = steerInput;
    const bool turningOnTracks = tracked && steer != 0.0f;
    // Turning on tracks with no pedal pressed doesn't count as coasting, because the coast brake
    // would cancel the force that turns the machine.
    const bool coasting =
        !engineRunning || (pedals.drive == 0.0f && pedals.brake == 0.0f && !turningOnTracks);
    // Brakes don't add up; the strongest one wins.
    float sharedBrake = std::max(pedals.brake, Mathf::Clamp01(brakeInput));
    if (coasting) sharedBrake = std::max(sharedBrake, coastBrake);
    // Bullet brakes with an impulse per step and pushes with a force per wheel.
    const float fullBrake = brakeTorque / wheelRadius * Time::fixedDeltaTime;
    // Torque over radius is the force at the ground. It is split evenly, so adding wheels doesn't
    // add power.
    const float wheelForce = (engineRunning ? engineTorque / wheelRadius : 0.0f) / static_cast<float>(count);
    const float steerAngle = steer * maxSteerAngle * Mathf::Deg2Rad;
    for (int i = 0; i < count; ++i) {
        const WheelSlot& slot = slots_[static_cast<size_t>(i)];
        float brake = sharedBrake;
        // The handbrake holds the rear wheels, or every wheel of a tracked machine.
        if (!slot.front || tracked) brake = std::max(brake, handbrakeInput);
        // Skid steer: the left track pushes forwards and the right one backwards to turn right.
        const float share =
            tracked ? Mathf::Clamp(slot.left ? drive + steer : drive - steer, -1.0f, 1.0f) : drive;
        // Bullet ignores the brake on a wheel that has engine force, so a braked wheel gets none.
        vehicle.applyEngineForce(brake > 0.0f ? 0.0f : share * wheelForce, i);
        vehicle.setBrake(brake > 0.0f ? brake * fullBrake : 0.0f, i);
        // Bullet keeps these settings until they are set again, so zeros have to be written too.
        vehicle.setSteeringValue(!tracked && slot.front ? steerAngle : 0.0f, i);
    }
}

void VehicleController::TurnWheels(float forwardSpeed, float deltaTime) {
    const float steerDegrees = tracked ? 0.0f : steerInput * maxSteerAngle;
    for (WheelSlot& slot : slots_) {
        Transform* visual = slot.visual.get();
        if (!visual) continue;
        // Distance over radius gives the turn: 5 m/s on a 0.5 m wheel for 0.02 s is 0.2 rad, about
        // 11.5 degrees.
        slot.spin =
            Mathf::Repeat(slot.spin + forwardSpeed / wheelRadius * Mathf::Rad2Deg * deltaTime, 360.0f);
        const float yaw = slot.front ? steerDegrees : 0.0f;
        // Read from right to left: the rest pose, then the spin about the axle, then the steering
        // yaw, so the axle itself turns with the steering.
        visual->set_localRotation(Quaternion::AngleAxis(yaw, Vector3::up()) *
                                  Quaternion::AngleAxis(slot.spin, Vector3::right()) * slot.rest);
    }
}

} // namespace gw
