#pragma once

namespace gw {

class Transform;

// What the mission panels need from the level director: the machine the vehicle kit's orbit
// (car-selection) camera is following, whose child 6 holds its sounds. The director's component
// implements this; the outcome manager finds it in the running world, so nothing has to be
// registered and nothing can outlive the scene.
class VehicleFollowing {
  public:
    virtual ~VehicleFollowing() = default;
    // Null when the orbit camera has no target.
    virtual Transform* FollowedVehicle() const = 0;
};

} // namespace gw
