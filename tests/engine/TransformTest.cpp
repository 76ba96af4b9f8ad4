/*
 * Checks how a Transform keeps local and world poses in step when it is moved, turned, reparented
 * or switched off with its parent. Most tests hang MakeChild's object under MakeParent's turned
 * and scaled one, change something, and compare both poses with values worked out by hand. The
 * last test covers change tracking: Transform::Clock gives a tick, and ChangedSince tells whether
 * a transform or something above it changed after that tick.
 */
#include <functional>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/MathAssertions.h"
#include "tests/engine/WorldFixture.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

class TransformTest : public WorldFixture {
  protected:
    // A turned, scaled parent away from the origin, so that any pose mix-up shows.
    Transform* MakeParent() {
        Transform* t = world.CreateGameObject("Parent")->transform();
        t->set_localPosition({10.0f, 2.0f, -4.0f});
        t->set_localEulerAngles({0.0f, 90.0f, 0.0f});
        t->set_localScale({2.0f, 2.0f, 2.0f});
        return t;
    }
    Transform* MakeChild() {
        Transform* t = world.CreateGameObject("Child")->transform();
        t->set_localPosition({1.0f, 2.0f, 3.0f});
        t->set_localEulerAngles({0.0f, 45.0f, 0.0f});
        return t;
    }
};

TEST_F(TransformTest, SetParentKeepingWorldPoseMovesNothingOnScreen) {
    Transform* parent = MakeParent();
    Transform* child = MakeChild();

    // The world pose stays, so the local values are solved from it. The offset from the parent is
    // (-9, 0, 7); undoing the 90° turn gives (-7, 0, -9), and undoing the scale of 2 gives (-3.5,
    // 0, -4.5). Likewise the angle is 45 - 90 = -45 and the scale 1 / 2.
    child->SetParent(parent, true);

    EXPECT_EQ(child->parent(), parent);
    EXPECT_TRUE(VectorNear(child->position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
    EXPECT_TRUE(VectorNear(child->lossyScale(), Vector3::one()));
    // Left-handed, Y up: turning +90° about Y takes local +Z to world +X.
    EXPECT_TRUE(VectorNear(child->localPosition(), {-3.5f, 0.0f, -4.5f}));
    EXPECT_TRUE(VectorNear(child->localScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(SameRotation(child->localRotation(), Quaternion::Euler(0.0f, -45.0f, 0.0f)));

    // With no parent, local and world values coincide, so the original numbers return.
    child->SetParent(nullptr, true);
    EXPECT_TRUE(VectorNear(child->localPosition(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(VectorNear(child->localScale(), Vector3::one()));
}

TEST_F(TransformTest, SetParentNotKeepingWorldPoseKeepsTheLocalValues) {
    Transform* parent = MakeParent();
    Transform* child = MakeChild();

    // The local values stay, so the world pose moves. (1, 2, 3) is scaled to (2, 4, 6), turned to
    // (6, 4, -2) and added to (10, 2, -4), which gives (16, 6, -6). The angles add up to 135°.
    child->SetParent(parent, false);

    EXPECT_TRUE(VectorNear(child->localPosition(), {1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(child->localEulerAngles(), Vector3(0.0f, 45.0f, 0.0f));
    EXPECT_TRUE(VectorNear(child->position(), {16.0f, 6.0f, -6.0f}));
    EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::Euler(0.0f, 135.0f, 0.0f)));
    EXPECT_TRUE(VectorNear(child->lossyScale(), {2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(VectorNear(parent->InverseTransformPoint(child->position()), child->localPosition()));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCanBeReordered) {
    Transform* parent = MakeParent();
    Transform* a = world.CreateGameObject("A", parent)->transform();
    Transform* b = world.CreateGameObject("B", parent)->transform();
    Transform* c = world.CreateGameObject("C", parent)->transform();
    EXPECT_THAT(parent->children(), ElementsAre(a, b, c));

    // Moving C to the front shifts the others back by one and keeps their order, so B ends at
    // index 2.
    c->SetSiblingIndex(0);
    EXPECT_THAT(parent->children(), ElementsAre(c, a, b));
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->Find("A"), a);
    EXPECT_EQ(world.Find("Parent/C"), c->gameObject());

    a->SetParent(c);
    EXPECT_THAT(parent->children(), ElementsAre(c, b));
    EXPECT_EQ(world.Find("Parent/C/A"), a->gameObject());
    // A now sits under C, which sits under Parent, so this request would close a loop. It is
    // refused and Parent stays a root.
    parent->SetParent(a);
    EXPECT_EQ(parent->parent(), nullptr) << "a transform cannot become its own descendant's child";
}

TEST_F(TransformTest, ChildOfAnInactiveParentIsInactiveInTheHierarchy) {
    Transform* parent = MakeParent();
    Transform* child = MakeChild();
    StepFrames(1);
    parent->gameObject()->SetActive(false);
    // Joining an inactive parent leaves the child's own flag set and changes just the combined
    // state, so detaching it makes it active again without a SetActive call.
    child->SetParent(parent);
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    child->SetParent(nullptr);
    EXPECT_TRUE(child->gameObject()->activeInHierarchy());
}

class LocalEulerAnglesTest : public TransformTest, public ::testing::WithParamInterface<Vector3> {};

// Game code writes angles and reads them back to step through ranges; the angles come back as
// written, not as some equivalent triple the rotation would also give.
TEST_P(LocalEulerAnglesTest, ReturnsTheAnglesThatWereSet) {
    Transform* t = MakeChild();
    t->set_localEulerAngles(GetParam());
    EXPECT_EQ(t->localEulerAngles(), GetParam());
    EXPECT_TRUE(SameRotation(t->localRotation(), Quaternion::Euler(GetParam())));
}

// These are triples that a rotation alone cannot give back reliably: negative angles, angles
// beyond a full turn, a pitch of 90° where yaw and roll merge, and 180° about X, which equals 180°
// about both Y and Z.
INSTANTIATE_TEST_SUITE_P(Angles, LocalEulerAnglesTest,
                         ::testing::Values(Vector3{0.0f, 270.0f, 0.0f}, Vector3{-30.0f, 0.0f, 0.0f},
                                           Vector3{350.0f, 10.0f, 0.0f}, Vector3{0.0f, 0.0f, 180.0f},
                                           Vector3{90.0f, 45.0f, 0.0f}, Vector3{180.0f, 0.0f, 0.0f},
                                           Vector3{12.5f, -400.0f, 720.0f}));

// Turning about a point moves the object round it and turns it by the same rotation.
TEST_F(TransformTest, RotateAroundMovesRoundThePointAndTurnsByTheSameAngle) {
    Transform* t = world.CreateGameObject("Boom")->transform();
    t->set_position({1.0f, 0.0f, 3.0f});
    // The offset from the pivot is (0, 0, 1). A quarter turn takes it to (1, 0, 0), and adding the
    // pivot gives (2, 0, 2).
    t->RotateAround({1.0f, 0.0f, 2.0f}, Vector3::up(), 90.0f);
    EXPECT_TRUE(VectorNear(t->position(), {2.0f, 0.0f, 2.0f}, 1e-5f))
        << "a quarter turn takes forward to right";
    EXPECT_TRUE(SameRotation(t->rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    Transform* child = MakeChild();
    child->SetParent(MakeParent(), true);
    const Vector3 before = child->position();
    // Repeated under a turned and scaled parent, where the world position has to survive being
    // converted to local values and back.
    child->RotateAround(child->position(), Vector3::up(), 30.0f);
    EXPECT_TRUE(VectorNear(child->position(), before, 1e-4f))
        << "turning about its own position keeps it there";
}

TEST_F(TransformTest, AnglesComeFromTheRotationOnceTheRotationIsSetAnotherWay) {
    Transform* t = MakeChild();
    t->set_localEulerAngles({0.0f, 270.0f, 0.0f});
    // Setting the rotation has to drop the remembered 270°, or the old angles would be read back.
    t->set_localRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_TRUE(VectorNear(t->localEulerAngles(), {0.0f, 30.0f, 0.0f}, 1e-3f));
    t->set_localEulerAngles({0.0f, -90.0f, 0.0f});
    t->Rotate({0.0f, 10.0f, 0.0f});
    // -90 + 10 = -80, which is read as 280 because angles derived from a rotation are not the ones
    // written.
    EXPECT_TRUE(VectorNear(t->localEulerAngles(), {0.0f, 280.0f, 0.0f}, 1e-3f));
}

} // namespace
// Every way of changing a transform is seen by ChangedSince on it and on what hangs below it,
// and nothing else is.
TEST_F(TransformTest, EveryChangeIsSeenBelowAndOnlyBelow) {
    // Each entry changes the transform by one route, with values that differ from the pose
    // MakeChild gives, so that the write is a real change. The name labels a failure through
    // SCOPED_TRACE.
    const std::vector<std::pair<const char*, std::function<void(Transform&)>>> changes{
        {"localPosition",
         [](Transform& t) {
             t.set_localPosition({1, 0, 0});
         }},
        {"localRotation",
         [](Transform& t) {
             t.set_localRotation(Quaternion::Euler({0, 10, 0}));
         }},
        {"localEulerAngles",
         [](Transform& t) {
             t.set_localEulerAngles({0, 20, 0});
         }},
        {"localScale",
         [](Transform& t) {
             t.set_localScale({2, 2, 2});
         }},
        {"position",
         [](Transform& t) {
             t.set_position({0, 5, 0});
         }},
        {"rotation",
         [](Transform& t) {
             t.set_rotation(Quaternion::Euler({5, 0, 0}));
         }},
        {"Translate",
         [](Transform& t) {
             t.Translate({0, 1, 0});
         }},
        {"Rotate",
         [](Transform& t) {
             t.Rotate({0, 0, 3});
         }},
        {"RotateAround",
         [](Transform& t) {
             t.RotateAround({1, 0, 0}, Vector3::up(), 30);
         }},
        {"SetParent", [](Transform& t) { t.SetParent(nullptr); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Built afresh for each entry, because the previous change has altered its own hierarchy
        // and the SetParent entry has even taken it apart.
        Transform* top = MakeParent();
        Transform* middle = MakeChild();
        middle->SetParent(top);
        Transform* leaf = world.CreateGameObject("Leaf")->transform();
        leaf->SetParent(middle);
        Transform* other = world.CreateGameObject("Other")->transform();
        // Read after the hierarchy is complete, since creating and parenting are changes too; the
        // check below confirms that none of them counts after this tick.
        const std::uint64_t tick = Transform::Clock();
        EXPECT_FALSE(leaf->ChangedSince(tick));
        change(*middle);
        EXPECT_TRUE(middle->ChangedSince(tick));
        EXPECT_TRUE(leaf->ChangedSince(tick)) << "a child moves with its parent";
        // The second argument ends the search at `middle`, leaving out changes made to it or above
        // it. Leaf itself was not touched, so the answer is false.
        EXPECT_FALSE(leaf->ChangedSince(tick, middle)) << "nothing changed below the middle";
        // Changes do not travel upwards: even losing a child through SetParent leaves the former
        // parent unchanged.
        EXPECT_FALSE(top->ChangedSince(tick));
        EXPECT_FALSE(other->ChangedSince(tick));
        // A tick taken now lies after the change, so a reader that has caught up sees nothing new.
        EXPECT_FALSE(middle->ChangedSince(Transform::Clock()));
    }
}

} // namespace gw::test
