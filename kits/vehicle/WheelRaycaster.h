#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "engine/core/Object.h"

namespace gw {

class PhysicsWorld;
class Rigidbody;

// Finds the ground under a wheel through the engine's own ray queries, so a wheel never lands on
// its own chassis, a trigger volume or a layer the vehicle does not collide with.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(const PhysicsWorld& physics, const Rigidbody& chassis, int layerMask);

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    const PhysicsWorld& physics_;
    Ref<const Rigidbody> chassis_;
    int layerMask_;
};

} // namespace gw
