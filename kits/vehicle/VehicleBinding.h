#pragma once
#include <memory>

#include "kits/vehicle/ChassisVehicle.h"
#include "kits/vehicle/WheelRaycaster.h"

class btDiscreteDynamicsWorld;

namespace gw {

class PhysicsWorld;
class Rigidbody;
class World;

// A vehicle controller's place in one physics world: the Bullet vehicle built on its Rigidbody's
// body and added to that world as an action. A copied controller (Instantiate) starts unbound and
// builds its own at its first step.
class VehicleBinding {
  public:
    VehicleBinding() = default;
    VehicleBinding(const VehicleBinding&) {}
    VehicleBinding& operator=(const VehicleBinding&) = delete;
    ~VehicleBinding() { Unbind(); }

    // Whether the vehicle is in `physics` and still drives `body`'s current Bullet body.
    bool BoundTo(const PhysicsWorld& physics, const Rigidbody& body) const;
    // Builds a wheel-less vehicle on `body` (which must be in `physics`) and adds it to the world.
    ChassisVehicle& Bind(World& world, PhysicsWorld& physics, Rigidbody& body, int layerMask);
    // Takes the vehicle out of its world, if that world still exists.
    void Unbind();

    ChassisVehicle* vehicle() const { return vehicle_.get(); }

  private:
    World* world_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    btDiscreteDynamicsWorld* dynamics_ = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<ChassisVehicle> vehicle_;
};

} // namespace gw
