/*
 * Lets Bullet's vehicle step run only while the chassis check passes.
 */
#include "kits/vehicle/ChassisVehicle.h"

#include "engine/physics/Rigidbody.h"

namespace gw {

ChassisVehicle::ChassisVehicle(const btVehicleTuning& tuning, Rigidbody& owner, btVehicleRaycaster& raycaster)
    : btRaycastVehicle(tuning, owner.body(), &raycaster), owner_(&owner) {}

bool ChassisVehicle::chassisValid() const {
    const Rigidbody* owner = owner_.get();
    // Only addresses are compared, so the check itself doesn't read through the chassis pointer.
    return owner && owner->body() == getRigidBody();
}

void ChassisVehicle::updateAction(btCollisionWorld* collisionWorld, btScalar step) {
    if (chassisValid()) btRaycastVehicle::updateAction(collisionWorld, step);
}

} // namespace gw
