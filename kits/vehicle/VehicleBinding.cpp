#include "kits/vehicle/VehicleBinding.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

bool VehicleBinding::BoundTo(const PhysicsWorld& physics, const Rigidbody& body) const {
    return vehicle_ && physics_ == &physics && dynamics_ == physics.dynamicsWorld() &&
           vehicle_->chassisValid() && body.body() == vehicle_->getRigidBody();
}

ChassisVehicle& VehicleBinding::Bind(World& world, PhysicsWorld& physics, Rigidbody& body, int layerMask) {
    Unbind();
    world_ = &world;
    physics_ = &physics;
    dynamics_ = physics.dynamicsWorld();
    raycaster_ = std::make_unique<WheelRaycaster>(physics, body, layerMask);
    vehicle_ = std::make_unique<ChassisVehicle>(btRaycastVehicle::btVehicleTuning{}, body, *raycaster_);
    // Engine space is x right, y up, z forward.
    vehicle_->setCoordinateSystem(0, 1, 2);
    dynamics_->addAction(vehicle_.get());
    return *vehicle_;
}

void VehicleBinding::Unbind() {
    // A physics world that is gone (or replaced) took its action list with it.
    if (vehicle_ && world_ && PhysicsWorld::Of(*world_) == physics_ && physics_->dynamicsWorld() == dynamics_)
        dynamics_->removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    world_ = nullptr;
    physics_ = nullptr;
    dynamics_ = nullptr;
}

} // namespace gw
