/*
 * Checks the 3D and 2D vector types against values worked out by hand. Results that come out exact
 * in binary floats are compared with EXPECT_EQ and so go through the types' own equality operator,
 * while those that pass through a square root, a division or an angle mostly get a tolerance, from
 * VectorNear or gtest's float macros. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/MathAssertions.h"

namespace gw {
namespace {

using test::VectorNear;

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    const Vector3 a{1.0f, 2.0f, 3.0f};
    const Vector3 b{-4.0f, 0.5f, 2.0f};
    // Here a x b is (2.5, -14, 8.5), and its dot product with a is 2.5 - 28 + 25.5 = 0. Each step
    // is exact in a float, which matters because EXPECT_FLOAT_EQ allows almost no slack around
    // zero.
    EXPECT_EQ(Vector3::Cross(a, b), -Vector3::Cross(b, a));
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3::Cross(a, b), a), 0.0f);
}

TEST(Vector3Test, ArithmeticIsComponentWise) {
    Vector3 v{1.0f, -2.0f, 3.0f};
    EXPECT_EQ(v + Vector3::one(), (Vector3{2.0f, -1.0f, 4.0f}));
    EXPECT_EQ(v - Vector3::one(), (Vector3{0.0f, -3.0f, 2.0f}));
    EXPECT_EQ(v * 2.0f, 2.0f * v);
    EXPECT_EQ(v / 2.0f, (Vector3{0.5f, -1.0f, 1.5f}));
    EXPECT_EQ(Vector3::Scale(v, Vector3{2.0f, 3.0f, -1.0f}), (Vector3{2.0f, -6.0f, -3.0f}));
    v += Vector3::up();
    v -= Vector3::right();
    EXPECT_EQ(v, (Vector3{0.0f, -1.0f, 3.0f}));
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3{1.0f, 2.0f, 3.0f}, Vector3{4.0f, -5.0f, 6.0f}), 12.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero(), Vector3{2.0f, 3.0f, 6.0f}), 7.0f);
    EXPECT_FLOAT_EQ((Vector3{2.0f, 3.0f, 6.0f}).sqrMagnitude(), 49.0f);
}

// A difference of 0.0001 in one component makes two vectors unequal, so EXPECT_EQ on vectors
// elsewhere has no hidden tolerance.
TEST(Vector3Test, EqualityIsExact) {
    EXPECT_TRUE((Vector3{1.0f, 2.0f, 3.0f}) == (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE((Vector3{1.0f, 2.0f, 3.0f}) != (Vector3{1.0f, 2.0f, 3.0001f}));
}

TEST(Vector3Test, NormalizedHasUnitLengthAndTinyVectorsBecomeZero) {
    EXPECT_TRUE(VectorNear((Vector3{3.0f, 0.0f, 4.0f}).normalized(), Vector3{0.6f, 0.0f, 0.8f}));
    EXPECT_FLOAT_EQ((Vector3{-7.0f, 2.0f, 0.1f}).normalized().magnitude(), 1.0f);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // The length 1e-6 is not zero, yet the result must be: normalized() needs a cutoff for short
    // vectors, not just a guard against dividing by zero.
    EXPECT_EQ((Vector3{1e-6f, 0.0f, 0.0f}).normalized(), Vector3::zero());
}

TEST(Vector3Test, AngleInDegrees) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // The last two rows are the edge cases: parallel vectors of different lengths give 0, so
    // length must not matter, and a zero vector gives 0 rather than NaN.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), 90.0f},
        {Vector3::right(), Vector3::left(), 180.0f},
        {Vector3::forward(), Vector3{1.0f, 0.0f, 1.0f}, 45.0f},
        {Vector3{0.0f, 0.0f, 5.0f}, Vector3{0.0f, 0.0f, 0.1f}, 0.0f},
        {Vector3::zero(), Vector3::up(), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f)
            << test::describe(c.from) << test::describe(c.to);
}

TEST(Vector3Test, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{10.0f, -10.0f, 4.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{5.0f, -5.0f, 2.0f}));
    // Lerp holds t within 0 to 1, so 1.5 gives b and -1 gives a; LerpUnclamped goes on to 10 * 1.5
    // = 15 in x.
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), (Vector3{15.0f, -15.0f, 6.0f}));
}

TEST(Vector3Test, MoveTowardsStepsAlongTheLineWithoutOvershooting) {
    const Vector3 start{0.0f, 0.0f, 0.0f};
    const Vector3 goal{3.0f, 0.0f, 4.0f};
    // The goal is 5 away, so a step of 1 covers a fifth of (3, 0, 4). A step of 5 or more must
    // land exactly on the goal, a zero distance must not divide by zero, and a negative step moves
    // away from the goal.
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards(start, goal, 1.0f), Vector3{0.6f, 0.0f, 0.8f}));
    EXPECT_EQ(Vector3::MoveTowards(start, goal, 5.0f), goal);
    EXPECT_EQ(Vector3::MoveTowards(start, goal, 100.0f), goal);
    EXPECT_EQ(Vector3::MoveTowards(goal, goal, 0.0f), goal);
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards(start, goal, -1.0f), Vector3{-0.6f, 0.0f, -0.8f}));
}

TEST(Vector2Test, Basics) {
    const Vector2 v{3.0f, 4.0f};
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.normalized().x, 0.6f);
    EXPECT_FLOAT_EQ(v.normalized().y, 0.8f);
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_EQ(v + Vector2::one(), (Vector2{4.0f, 5.0f}));
    EXPECT_EQ(-v * 2.0f, (Vector2{-6.0f, -8.0f}));
    EXPECT_FLOAT_EQ(Vector2::Dot(Vector2::right(), Vector2::up()), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2::left(), Vector2::right()), 2.0f);
    // With t = 2 the clamped form stops at v and the unclamped one doubles it.
    EXPECT_EQ(Vector2::Lerp(Vector2::zero(), v, 2.0f), v);
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2::zero(), v, 2.0f), (Vector2{6.0f, 8.0f}));
}

} // namespace
} // namespace gw
