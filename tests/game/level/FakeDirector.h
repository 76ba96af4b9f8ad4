#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/level/VehicleFollowing.h"

namespace gw::test {

// Stands in for the level director: its orbit camera follows `vehicle`.
class FakeDirector : public Component, public VehicleFollowing {
  public:
    Ref<Transform> vehicle;
    Transform* FollowedVehicle() const override { return vehicle.get(); }
};

} // namespace gw::test
