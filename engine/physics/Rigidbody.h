#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/RigidbodyState.h"

class btRigidBody;

namespace gw {

// A body the physics world moves. Its solid colliders (on its object and on children without a
// Rigidbody of their own) form one Bullet compound body whose origin, and centre of mass, is the
// object's position. Dynamic bodies write their pose back to the Transform after every step, and
// a Transform moved by code teleports them; kinematic bodies follow their Transform (or
// MovePosition/MoveRotation) and push dynamic ones without being pushed.
class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    float drag = 0.0f; // linear, per second: v *= 1 / (1 + drag * dt)
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;

    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    Vector3 velocity() const;
    void set_velocity(Vector3 v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void set_angularVelocity(Vector3 w);
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body there during the next step (kinematic bodies sweep and push; dynamic ones
    // are placed).
    void MovePosition(Vector3 worldPosition);
    void MoveRotation(Quaternion worldRotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

    // The Bullet body (for kits that drive Bullet directly, e.g. a btRaycastVehicle chassis);
    // null while the Rigidbody is not in a physics world. Its user pointer is this Rigidbody.
    btRigidBody* body() const;

  private:
    friend class PhysicsWorld;
    friend class Collider;
    RigidbodyState state_;
};

} // namespace gw
