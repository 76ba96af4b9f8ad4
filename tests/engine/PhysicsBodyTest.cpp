/*
 * Runs rigid bodies through Bullet in fixed steps of 0.02 s and checks how they move, collide and
 * stay in line with their Transforms. Step takes a number of steps and Simulate a time in seconds.
 * A newly added Rigidbody has no Bullet body until a step has run, so the tests step once before
 * they give it a velocity. Transforms and bodies feed each other: a Transform set by code places
 * the body, and the simulated motion is written back to the Transform.
 */
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/MathAssertions.h"
#include "tests/engine/PhysicsTestScene.h"

namespace gw::test {
namespace {

class PhysicsBodyTest : public PhysicsScene {};

TEST_F(PhysicsBodyTest, OnlyDynamicBodiesWithGravityFall) {
    struct Case {
        const char* name;
        bool kinematic;
        bool gravity;
        bool falls;
    };
    const Case cases[] = {
        {"dynamic", false, true, true},
        {"dynamic without gravity", false, false, false},
        {"kinematic", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = Box(c.name, {0, 20, 0});
        AddBody(o, c.kinematic, c.gravity);
        Simulate(1.0f);
        const float y = o->transform()->position().y;
        // Half of 9.81 over one second is a fall of 4.905 m, to about 15.1; the tolerance covers
        // the error of integrating in steps.
        if (c.falls)
            EXPECT_NEAR(y, 20.0f - 0.5f * 9.81f * 1.0f, 0.3f);
        else
            EXPECT_FLOAT_EQ(y, 20.0f);
        // The next case puts its box in the same place, so this one has to be gone at once.
        world.DestroyImmediate(o);
    }
}

TEST_F(PhysicsBodyTest, DynamicBodyFallsAndComesToRestOnTheTerrainWithOneCollisionEnter) {
    Ground(65, {64, 20, 64}, {-32, 0, -32}, 0.25f); // surface at 5 m
    GameObject* crate = Box("Crate", {0.3f, 10, -0.7f});
    Rigidbody* rb = AddBody(crate);
    Simulate(4.0f);

    // The centre rests half a box, 0.5 m, above the surface at 5 m.
    EXPECT_NEAR(crate->transform()->position().y, 5.5f, 0.05f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    // Exactly one entry in 4 s: a crate at rest must not lose its contact and enter it again.
    EXPECT_EQ(Count("Crate.collide:Ground"), 1);
    EXPECT_EQ(Count("Ground.collide:Crate"), 1);
    const Collision& hit = crate->GetComponent<ContactRecorder>()->lastCollision;
    // Dropped 4.5 m: about 9.4 m/s downwards on impact, relative to the still ground.
    EXPECT_NEAR(hit.relativeVelocity.y, -9.4f, 0.5f);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_TRUE(VectorNear(hit.contacts.front().normal, Vector3::up(), 1e-3f))
        << "points from the ground to the crate";
    EXPECT_NEAR(hit.contacts.front().point.y, 5.0f, 0.1f);
    EXPECT_EQ(hit.gameObject()->name, "Ground");
}

TEST_F(PhysicsBodyTest, TransformMovedByCodePlacesTheBodyAndWriteBackFollowsIt) {
    GameObject* o = Box("Ball", {0, 0, 0});
    Rigidbody* rb = AddBody(o, false, false);
    Step(1);
    rb->set_velocity({1, 0, 0});
    // 50 steps of 0.02 s at 1 m/s make 1 m.
    Step(50);
    EXPECT_NEAR(o->transform()->position().x, 1.0f, 1e-3f);

    o->transform()->set_position({10, 3, 0});
    Step(1);
    // The new position replaces the simulated one but the velocity is kept, so the same step adds
    // 1 m/s * 0.02 s to 10.
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-3f) << "placed, then moved on at its own speed";
    EXPECT_NEAR(o->transform()->position().y, 3.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, KinematicBodyMovedWithMovePositionPushesADynamicOne) {
    GameObject* pusher = Box("Pusher", {-3, 0, 0});
    Rigidbody* kinematic = AddBody(pusher, true);
    GameObject* crate = Box("Crate", {0, 0, 0});
    AddBody(crate, false, false);
    Step(1);
    // 100 moves of 0.05 m carry the pusher from -3 to 2. Each target is set before its step, which
    // is when the body takes it.
    for (int i = 1; i <= 100; ++i) {
        kinematic->MovePosition({-3.0f + 0.05f * i, 0, 0});
        Step(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-4f) << "the Transform follows MovePosition";
    // The pusher ends at 2 with its front face at 2.5, so a crate centred beyond that has been
    // carried along and not passed through.
    EXPECT_GT(crate->transform()->position().x, 2.5f) << "pushed ahead of the pusher";
    EXPECT_NEAR(pusher->transform()->position().y, 0.0f, 1e-6f) << "never pushed back";
    EXPECT_EQ(Count("Crate.collide:Pusher"), 1);
}

TEST_F(PhysicsBodyTest, ConstraintsFreezeTheirAxes) {
    GameObject* o = Box("Slider", {0, 10, 0});
    Rigidbody* rb = AddBody(o);
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    Step(1);
    // The upward speed and the spin run into the frozen axes and must have no effect; gravity is
    // on as well, yet y has to stay at exactly 10.
    rb->set_velocity({2, 5, 0});
    rb->set_angularVelocity({0, 3, 0});
    Simulate(1.0f);
    EXPECT_NEAR(o->transform()->position().x, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(o->transform()->position().y, 10.0f);
    EXPECT_TRUE(SameRotation(o->transform()->rotation(), Quaternion::identity()));
}

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedSpeed; // after one step, mass 2, vector 4 along x
    };
    // Impulse and Force divide by the mass, the other two ignore it; Force and Acceleration also
    // act only over the 0.02 s step. Force thus gives 4 / 2 * 0.02 = 0.04 m/s and Acceleration
    // 0.08.
    const Case cases[] = {
        {ForceMode::Impulse, 2.0f},
        {ForceMode::VelocityChange, 4.0f},
        {ForceMode::Force, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 4.0f * 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* o = Box("Puck", {0, 0, 0});
        Rigidbody* rb = AddBody(o, false, false);
        rb->mass = 2.0f;
        Step(1);
        rb->AddForce({4, 0, 0}, c.mode);
        Step(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
        // Removed so that the next puck does not start inside this one.
        world.DestroyImmediate(o);
    }
}

// Forces in the body's own axes, its spin and the velocity of a point on it, for a body turned a
// quarter round Y (its forward is the world's right).
TEST_F(PhysicsBodyTest, ATurnedBodyIsPushedAlongItsOwnAxesAndReportsItsSpin) {
    GameObject* o = Box("Puck", {0, 0, 0});
    o->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    Rigidbody* rb = AddBody(o, false, false);
    // Any damping would slow the spin during the step and spoil the comparison with 2 rad/s.
    rb->angularDrag = 0.0f;
    Step(1);
    rb->AddRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
    rb->set_angularVelocity({0, 2, 0});
    Step(1);
    EXPECT_TRUE(VectorNear(rb->velocity(), {4, 0, 0}, 1e-3f)) << "pushed along its own forward";
    EXPECT_TRUE(VectorNear(rb->angularVelocity(), {0, 2, 0}, 1e-3f));
    const Vector3 centre = rb->position();
    EXPECT_TRUE(VectorNear(rb->GetPointVelocity(centre), rb->velocity(), 1e-3f))
        << "the centre moves with the body";
    // A point a metre off the spin axis moves 2 m/s faster or slower, across the arm and the axis.
    const Vector3 ahead = rb->GetPointVelocity(centre + Vector3{1, 0, 0}) - rb->velocity();
    // By the cross product of spin and arm, (0, 2, 0) x (1, 0, 0) = (0, 0, -2), the extra velocity
    // has no x or y part, and the opposite arm reverses it.
    const Vector3 behind = rb->GetPointVelocity(centre - Vector3{1, 0, 0}) - rb->velocity();
    EXPECT_NEAR(ahead.magnitude(), 2.0f, 1e-3f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    EXPECT_TRUE(VectorNear(behind, ahead * -1.0f, 1e-3f));
}

// A kinematic body turned with MoveRotation takes the rotation at the next step, transform too.
TEST_F(PhysicsBodyTest, MoveRotationTurnsAKinematicBodyAtTheNextStep) {
    GameObject* o = Box("Turntable", {0, 0, 0});
    Rigidbody* rb = AddBody(o, true);
    Step(1);
    rb->MoveRotation(Quaternion::Euler(0, 45, 0));
    Step(1);
    EXPECT_TRUE(SameRotation(rb->rotation(), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(o->transform()->rotation(), Quaternion::Euler(0, 45, 0)));
}

// Changing the world's gravity reaches bodies already falling, at the next step.
TEST_F(PhysicsBodyTest, ChangedGravityReachesBodiesAlreadyInTheWorld) {
    // Gravity is global to Physics, so it has to be put back or later tests would run with the
    // changed value.
    const Vector3 saved = Physics::gravity();
    GameObject* o = Box("Feather", {0, 10, 0});
    Rigidbody* rb = AddBody(o);
    rb->drag = 0.0f;
    Step(1);
    Physics::set_gravity({0, 0, 0});
    // Clears the speed gained in the first step, so that anything left after the ten steps comes
    // from gravity.
    rb->set_velocity({0, 0, 0});
    Step(10);
    Physics::set_gravity(saved);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f) << "no gravity, no fall";
    Step(1);
    // One step at normal gravity gives -9.81 * 0.02, about -0.196 m/s; drag is 0 so that nothing
    // is taken off.
    EXPECT_NEAR(rb->velocity().y, saved.y * Time::fixedDeltaTime, 1e-3f) << "and back again";
}

TEST_F(PhysicsBodyTest, ASecondColliderAddedLaterJoinsTheBodysCompound) {
    GameObject* o = Box("Dumbbell", {0, 10, 0});
    Rigidbody* rb = AddBody(o, false, false);
    Step(1);
    GameObject* weight = world.CreateGameObject("Weight", o->transform());
    weight->transform()->set_localPosition({3, 0, 0});
    // The collider sits on a child object with no Rigidbody of its own, so it belongs to the body
    // of its parent.
    weight->AddComponent<SphereCollider>()->radius = 0.5f;
    Step(1);
    auto* compound = static_cast<btCompoundShape*>(rb->body()->getCollisionShape());
    ASSERT_EQ(compound->getNumChildShapes(), 2);
    EXPECT_FLOAT_EQ(compound->getChildTransform(1).getOrigin().x(), 3.0f);
    const Bounds b = weight->GetComponent<SphereCollider>()->bounds();
    EXPECT_TRUE(VectorNear(b.center, {3, 10, 0}, 1e-3f));

    // The compound pointer fetched above is used again after this step, so the move must update
    // the child in place and not replace the compound.
    weight->transform()->set_localPosition({0, 0, 4});
    Step(1);
    EXPECT_FLOAT_EQ(compound->getChildTransform(1).getOrigin().z(), 4.0f)
        << "a moving part follows its Transform";
}

TEST_F(PhysicsBodyTest, KitsReachTheBulletWorldAndBody) {
    GameObject* o = Box("Chassis", {0, 1, 0});
    Rigidbody* rb = AddBody(o);
    EXPECT_EQ(rb->body(), nullptr) << "not in the physics world before it is enabled";
    Step(1);
    ASSERT_NE(rb->body(), nullptr);
    EXPECT_EQ(rb->body()->getUserPointer(), rb);
    // A collider under a Rigidbody is part of its body and must not appear as a second object.
    EXPECT_EQ(physics.dynamicsWorld()->getNumCollisionObjects(), 1);
    // Leads back from a Bullet body and the index of a child shape to the collider it came from,
    // the mapping that contacts depend on.
    EXPECT_EQ(Collider::FromBullet(rb->body(), 0), o->GetComponent<BoxCollider>());
    EXPECT_NE(o->GetComponent<BoxCollider>()->collisionShape(), nullptr);
    EXPECT_EQ(PhysicsWorld::Current(), &physics);
}

TEST_F(PhysicsBodyTest, InstantiatedCopiesAreSimulatedOnTheirOwn) {
    GameObject* original = Box("Crate", {0, 0, 0});
    Rigidbody* rb = AddBody(original, false, false);
    Step(1);
    // Set before the copy is made, so that a velocity taken over by the copy would show as drift
    // from (5, 3, 0).
    rb->set_velocity({1, 0, 0});
    GameObject* copy = world.Instantiate(*original, {5, 3, 0}, Quaternion::identity());
    Step(1);
    Rigidbody* copyBody = copy->GetComponent<Rigidbody>();
    ASSERT_NE(copyBody->body(), nullptr);
    EXPECT_NE(copyBody->body(), rb->body());
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->attachedRigidbody(), copyBody);
    Simulate(0.5f);
    // One step plus 0.5 s is 26 steps of 0.02 s, so 0.52 m at 1 m/s.
    EXPECT_NEAR(original->transform()->position().x, 0.52f, 1e-3f);
    EXPECT_TRUE(VectorNear(copy->transform()->position(), {5, 3, 0}))
        << "a new body, at rest where it was placed";
}

// Uses no fixture because it has to destroy and rebuild the PhysicsWorld itself, so it also resets
// Time at both ends.
TEST(PhysicsWorldLifetime, ComponentsOutliveTheirPhysicsWorldAndJoinTheNextOne) {
    Time::Reset();
    World world;
    // Declared after world, so it is destroyed first even when a failed ASSERT returns early; it
    // was built on that world.
    auto physics = std::make_unique<PhysicsWorld>(world);
    GameObject* o = world.CreateGameObject("Crate");
    o->AddComponent<BoxCollider>();
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    world.Frame(Time::fixedDeltaTime);
    ASSERT_NE(rb->body(), nullptr);

    physics.reset();
    EXPECT_EQ(rb->body(), nullptr);
    EXPECT_EQ(PhysicsWorld::Of(world), nullptr);
    world.Frame(Time::fixedDeltaTime); // no hook left behind

    physics = std::make_unique<PhysicsWorld>(world);
    // No frame has run since the new PhysicsWorld was made, so its constructor must itself pick up
    // the components already there.
    ASSERT_NE(rb->body(), nullptr) << "enabled components are taken in";
    EXPECT_EQ(Collider::FromBullet(rb->body(), 0), o->GetComponent<BoxCollider>());
    world.Frame(Time::fixedDeltaTime);
    // The body must be simulated again and not just exist: one step of gravity takes it below 0.
    EXPECT_LT(o->transform()->position().y, 0.0f);
    physics.reset();
    world.DestroyAll();
    Time::Reset();
}

} // namespace
} // namespace gw::test
