#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

// A view that circles a point on a level ring: turning and tilting come from the player alone, so
// whatever the machine under it does (an arm rising, a cab swinging) the horizon stays level and
// the view stays where it was put. Angles in degrees, yaw about world up (0 looks along +z),
// pitch downwards from level.
class OrbitView {
  public:
    static constexpr float kMinPitch = 5.0f;
    static constexpr float kMaxPitch = 80.0f;
    static constexpr float kMinDistance = 5.0f;
    static constexpr float kMaxDistance = 45.0f;

    // Faces along `heading` (a world direction; its height is ignored) from behind, at the
    // standard tilt and distance.
    void Aim(Vector3 heading);
    // Turns by `yaw` and tilts by `pitch` degrees; the tilt stops at its ends.
    void Turn(float yaw, float pitch);
    // Moves closer (factor below 1) or further away, within the ring's limits.
    void Zoom(float factor);

    Vector3 Eye(Vector3 centre) const;
    Quaternion Rotation() const;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    float distance() const { return distance_; }

  private:
    float yaw_ = 0.0f;
    float pitch_ = 22.0f;
    float distance_ = 16.0f;
};

} // namespace gw
