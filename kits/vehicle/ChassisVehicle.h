#pragma once
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/core/Object.h"

namespace gw {

class Rigidbody;

// A Bullet raycast vehicle that stands down as soon as its Rigidbody no longer owns the chassis
// body it was built on (the body was rebuilt, left the world or was destroyed). Bullet keeps a
// raw pointer to the chassis; this check keeps that pointer from being used after the fact. The
// controller notices at its next step and builds a new vehicle.
class ChassisVehicle : public btRaycastVehicle {
  public:
    ChassisVehicle(const btVehicleTuning& tuning, Rigidbody& owner, btVehicleRaycaster& raycaster);

    bool chassisValid() const;
    void updateAction(btCollisionWorld* collisionWorld, btScalar step) override;

  private:
    Ref<Rigidbody> owner_;
};

} // namespace gw
