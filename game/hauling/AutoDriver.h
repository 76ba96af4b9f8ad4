#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace gw {

class VehicleController;

// A stand-in driver for test runs and demonstrations, no part of any mission's rules: it drives
// the machine the vehicle kit is driving through the points it is given, in order, by writing
// only the driving axes ("Throttle", "Steering", "Handbrake") that a player's controls write.
// At the last point it pulls the handbrake and stops writing; with nothing to drive to it leaves
// the axes alone.
class AutoDriver : public Component {
  public:
    float cruiseSpeed = 15.0f; // km/h
    float arriveRadius = 3.0f; // metres

    void Update() override;

    // Drives through the point (x, z) after the ones given before it.
    void Go(float x, float z);

  private:
    struct Pedals {
        float throttle;
        float steering;
        float handbrake;
    };
    // The signed angle (degrees, positive to the right) from the vehicle's heading to the point.
    static float AngleTo(const VehicleController& vehicle, Vector3 target);
    Pedals Steer(const VehicleController& vehicle, Vector3 target) const;
    Pedals PivotTowards(const VehicleController& vehicle, float angle) const;
    void Write(float throttle, float steering, float handbrake);

    std::deque<Vector3> route_;
    bool driving_ = false;
};

} // namespace gw
