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

    child->SetParent(parent, true);

    EXPECT_EQ(child->parent(), parent);
    EXPECT_TRUE(VectorNear(child->position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
    EXPECT_TRUE(VectorNear(child->lossyScale(), Vector3::one()));
    // Left-handed, Y up: turning +90° about Y takes local +Z to world +X.
    EXPECT_TRUE(VectorNear(child->localPosition(), {-3.5f, 0.0f, -4.5f}));
    EXPECT_TRUE(VectorNear(child->localScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(SameRotation(child->localRotation(), Quaternion::Euler(0.0f, -45.0f, 0.0f)));

    child->SetParent(nullptr, true);
    EXPECT_TRUE(VectorNear(child->localPosition(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(VectorNear(child->localScale(), Vector3::one()));
}

TEST_F(TransformTest, SetParentNotKeepingWorldPoseKeepsTheLocalValues) {
    Transform* parent = MakeParent();
    Transform* child = MakeChild();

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

    c->SetSiblingIndex(0);
    EXPECT_THAT(parent->children(), ElementsAre(c, a, b));
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->Find("A"), a);
    EXPECT_EQ(world.Find("Parent/C"), c->gameObject());

    a->SetParent(c);
    EXPECT_THAT(parent->children(), ElementsAre(c, b));
    EXPECT_EQ(world.Find("Parent/C/A"), a->gameObject());
    parent->SetParent(a);
    EXPECT_EQ(parent->parent(), nullptr) << "a transform cannot become its own descendant's child";
}

TEST_F(TransformTest, ChildOfAnInactiveParentIsInactiveInTheHierarchy) {
    Transform* parent = MakeParent();
    Transform* child = MakeChild();
    StepFrames(1);
    parent->gameObject()->SetActive(false);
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

INSTANTIATE_TEST_SUITE_P(Angles, LocalEulerAnglesTest,
                         ::testing::Values(Vector3{0.0f, 270.0f, 0.0f}, Vector3{-30.0f, 0.0f, 0.0f},
                                           Vector3{350.0f, 10.0f, 0.0f}, Vector3{0.0f, 0.0f, 180.0f},
                                           Vector3{90.0f, 45.0f, 0.0f}, Vector3{180.0f, 0.0f, 0.0f},
                                           Vector3{12.5f, -400.0f, 720.0f}));

TEST_F(TransformTest, AnglesComeFromTheRotationOnceTheRotationIsSetAnotherWay) {
    Transform* t = MakeChild();
    t->set_localEulerAngles({0.0f, 270.0f, 0.0f});
    t->set_localRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_TRUE(VectorNear(t->localEulerAngles(), {0.0f, 30.0f, 0.0f}, 1e-3f));
    t->set_localEulerAngles({0.0f, -90.0f, 0.0f});
    t->Rotate({0.0f, 10.0f, 0.0f});
    EXPECT_TRUE(VectorNear(t->localEulerAngles(), {0.0f, 280.0f, 0.0f}, 1e-3f));
}

} // namespace
} // namespace gw::test
