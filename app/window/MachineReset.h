#pragma once
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

class Transform;

// "Reset machine": puts a stuck or overturned machine back on its wheels where it last stood
// upright, facing the way it faced then, at rest. The mission goes on.
class MachineReset {
  public:
    static constexpr double kSampleSeconds = 0.5;
    static constexpr float kUprightCos = 0.9f; // up to about 25 degrees of tilt counts as upright
    static constexpr float kLift = 0.4f;       // metres above the spot, so the wheels drop onto it

    // Notes the machine's pose every kSampleSeconds of `now` while it stands upright.
    void Update(const Transform* machine, double now);
    // Puts `machine` back; false when it has no safe spot yet.
    bool Reset(Transform& machine) const;
    void Forget() { spot_.reset(); }

  private:
    struct Spot {
        const Transform* machine;
        Vector3 position;
        float yaw;
    };
    std::optional<Spot> spot_;
    double next_ = 0.0;
};

} // namespace gw
