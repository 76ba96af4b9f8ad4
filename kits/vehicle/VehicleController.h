#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "kits/vehicle/VehicleBinding.h"

namespace gw {

class Rigidbody;

// Drives a machine on its Rigidbody with a Bullet raycast vehicle: one suspension ray per wheel.
// A wheeled machine steers its front wheels (local z > 0); a tracked one (`tracked`) keeps every
// wheel straight and steers by pushing its left and right tracks differently, so it can turn on
// the spot (dragging tracks sideways takes far more `engineTorque` than rolling tyres do). The
// wheels are child objects without colliders whose positions, at the first step, give where each
// wheel sits at rest; they are turned and spun to match the drive.
//
// It reads the driving axes "Throttle" (-1..1), "Steering" (-1..1) and "Handbrake" (0..1) only
// while it can be controlled, is the kit's active player vehicle and the driving canvas is shown.
// Throttle below zero brakes while rolling forward and, once stopped, reverses (direction -1);
// above zero it does the same the other way round. `brakeInput` is the game's own brake and acts
// whoever drives.
class VehicleController : public Component {
  public:
    bool canControl = true;
    bool engineRunning = true;
    bool tracked = false;
    float maxspeed = 60.0f;        // top speed forwards, km/h
    float maxReverseSpeed = 15.0f; // km/h
    float engineTorque = 3000.0f;  // N m at the wheels, shared by all of them
    float brakeTorque = 2500.0f;   // N m per wheel at full brake
    float brakeInput = 0.0f;       // 0..1
    // Without throttle or brake the machine still slows: engine braking and rolling resistance,
    // as a fraction of the brake.
    float coastBrake = 0.1f;
    float maxEngineSoundVolume = 1.0f;
    float maxSteerAngle = 30.0f; // degrees, wheeled machines
    float wheelRadius = 0.5f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 20.0f; // per unit of the machine's mass
    float suspensionCompression = 4.4f;
    float suspensionRelaxation = 2.3f;
    float frictionSlip = 1.5f;  // tyre (or track) grip
    float rollInfluence = 0.1f; // below 1 so hard turns do not roll the machine over
    std::vector<Ref<Transform>> wheels;

    // Read by the game and the chase camera; written every physics step.
    float speed = 0.0f; // km/h, never negative
    int direction = 1;  // 1 forwards, -1 in reverse
    float throttleInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;
    float engineSoundVolume = 0.0f;

    void KillOrStartEngine();
    // Whether the driving axes reach this vehicle right now.
    bool ObeysDrivingInput() const;
    // Whether wheel `index` touched the ground in the last physics step.
    bool WheelGrounded(int index) const;
    int wheelCount() const;

    void FixedUpdate() override;
    void OnDisable() override;

  private:
    struct WheelSlot {
        Ref<Transform> visual;
        Vector3 center;  // at rest, in the vehicle's space
        Quaternion rest; // the visual's own local rotation at rest
        bool front = false;
        bool left = false;
        float spin = 0.0f; // degrees
    };
    struct Pedals {
        float drive = 0.0f; // -1..1, positive pushes forwards
        float brake = 0.0f; // 0..1
    };

    ChassisVehicle* Bind(Rigidbody& body);
    void AddWheels(ChassisVehicle& vehicle, float mass);
    void ReadInputs();
    Pedals Shift(float forwardKmh);
    void Apply(ChassisVehicle& vehicle, Pedals pedals, float forwardKmh);
    // The drive share (-1..1) the engine gives, faded out near the top speed of the gear.
    float GovernedDrive(float drive, float forwardKmh) const;
    void TurnWheels(float forwardSpeed, float deltaTime);

    VehicleBinding binding_;
    std::vector<WheelSlot> slots_;
};

} // namespace gw
