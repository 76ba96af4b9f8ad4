/*
 * Puts a Rigidbody's motion calls through to its Bullet body. Velocity and force calls act on the
 * body directly, ignore kinematic ones and finish by waking it, since Bullet does not move a
 * sleeping body. MovePosition and MoveRotation differ: they leave a target in state_ for the
 * physics world. With no body, velocities read as zero and the pose comes from the Transform.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

GW_COMPONENT(Rigidbody) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .op("WakeUp", &Rigidbody::WakeUp)
        .op("Sleep", &Rigidbody::Sleep)
        .op("AddForce", &Rigidbody::AddForce)
        .op("MovePosition", &Rigidbody::MovePosition);
}

namespace {
btVector3 Masked(btVector3 v, const btVector3& factor) {
    return v * factor;
}
} // namespace

Rigidbody::~Rigidbody() {
    if (state_.world) state_.world->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Add(*this);
}

// Leaves through the world stored in state_, not Current(), which may be a different world by now.
void Rigidbody::OnDisable() {
    if (state_.world) state_.world->Remove(*this);
}

btRigidBody* Rigidbody::body() const {
    return state_.body.get();
}

Vector3 Rigidbody::velocity() const {
    return body() ? ToEngine(body()->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::set_velocity(Vector3 v) {
    if (!body() || isKinematic) return;
    // Bullet's velocity setter does not apply the linear factor itself. With factor (1, 0, 1), a
    // velocity of (3, 4, 5) is set as (3, 0, 5).
    body()->setLinearVelocity(Masked(ToBullet(v), body()->getLinearFactor()));
    body()->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body() ? ToEngine(body()->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::set_angularVelocity(Vector3 w) {
    if (!body() || isKinematic) return;
    body()->setAngularVelocity(Masked(ToBullet(w), body()->getAngularFactor()));
    body()->activate(true);
}

Vector3 Rigidbody::position() const {
    return body() ? ToEngine(body()->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return body() ? ToEngine(body()->getWorldTransform().getRotation()) : transform()->rotation();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!body()) return Vector3::zero();
    // Bullet expects the offset from the centre of mass in world axes, and adds the spin's share
    // (angular velocity cross offset) to the linear velocity.
    return ToEngine(
        body()->getVelocityInLocalPoint(ToBullet(worldPoint) - body()->getWorldTransform().getOrigin()));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = body();
    if (!b || isKinematic) return;
    const btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet multiplies the force by the inverse mass when it steps, so dividing here cancels
        // the mass: at mass 4 (inverse 0.25) an acceleration of 2 becomes a force of 8.
        b->applyCentralForce(f / b->getInvMass());
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // Written straight to the velocity, so the factor has to be applied here; the force and
        // impulse calls apply it inside Bullet.
        b->setLinearVelocity(b->getLinearVelocity() + Masked(f, b->getLinearFactor()));
        break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    btRigidBody* b = body();
    if (!b || isKinematic) return;
    const btVector3 arm = ToBullet(worldPoint) - b->getWorldTransform().getOrigin();
    btVector3 f = ToBullet(force);
    // Only the mass is cancelled, not the inertia, so how fast the body starts to turn still
    // depends on its shape.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f /= b->getInvMass();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyForce(f, arm);
    else
        b->applyImpulse(f, arm);
    b->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = body();
    if (!b || isKinematic) return;
    btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(t);
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration:
        // Inverting the inverse inertia gives the inertia itself, so Bullet's own multiplication
        // during the step leaves `t` as the angular acceleration.
        b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + Masked(t, b->getAngularFactor()));
        break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(Vector3 worldPosition) {
    // Only records the target, so a second call before it is taken up replaces the first.
    state_.hasMovePosition = true;
    state_.movePosition = worldPosition;
}

void Rigidbody::MoveRotation(Quaternion worldRotation) {
    state_.hasMoveRotation = true;
    state_.moveRotation = worldRotation;
}

bool Rigidbody::IsSleeping() const {
    return body() && body()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (body()) body()->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = body();
    if (!b || isKinematic) return;
    // Both velocities are cleared first, or the body would carry on with its old motion when next
    // woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // The forced form also works on a body set to DISABLE_DEACTIVATION, which setActivationState
    // would leave unchanged.
    b->forceActivationState(ISLAND_SLEEPING);
}

} // namespace gw
