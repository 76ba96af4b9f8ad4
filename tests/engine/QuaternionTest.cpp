/*
 * Pins down how Quaternion turns vectors, reports angles, composes, builds and blends rotations,
 * and what it returns for degenerate input. Results are mostly compared as whole rotations through
 * SameRotation or as turned vectors through VectorNear, because q and -q are the same turn and a
 * component check would tell them apart. The first test checks Euler against plain vectors, and
 * later tests build their expected rotations with Euler, so settle a failure there before reading
 * the others. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/MathAssertions.h"

namespace gw {
namespace {

using test::describe;
using test::SameRotation;
using test::VectorNear;

// One row of the convention table: `input` turned by the degrees in `euler` must land on
// `expected`.
struct TurnCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Positive angles turn clockwise looking along the axis; the mixed cases only come out right
// when Z is applied first, then X, then Y.
TEST(QuaternionTest, EulerTurnsVectorsByTheEngineConvention) {
    // For {90, 90, 0}, X first takes forward to down, which lies on the Y axis, so the yaw leaves
    // it there; Y first would give right, which the pitch would then leave alone. Each mixed row
    // has a different answer if its two turns are swapped.
    const TurnCase cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},  // X before Y
        {{90, 0, 90}, Vector3::right(), Vector3::forward()}, // Z before X
        {{0, 90, 90}, Vector3::right(), Vector3::up()},      // Z before Y
    };
    for (const TurnCase& c : cases)
        EXPECT_TRUE(VectorNear(Quaternion::Euler(c.euler) * c.input, c.expected))
            << "Euler" << describe(c.euler);
}

// `euler` may hold any angle, while `expected` is written within 0 up to but not including 360.
struct EulerCase {
    Vector3 euler;
    Vector3 expected; // what eulerAngles() reports
};

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // For {120, 30, 40} the pitch becomes 180 - 120 = 60, and yaw and roll each gain 180, giving
    // 210 and 220. For {0, 735, -360} whole turns drop out, leaving 15 and 0.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 350, 20}, {10, 350, 20}},
        {{-30, 200, -45}, {330, 200, 315}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89, 123, 321}, {271, 123, 321}},
        {{0, 180, 0}, {0, 180, 0}},
        {{45, 0, 180}, {45, 0, 180}},
        {{12.5f, 270, 359}, {12.5f, 270, 359}},
        {{0, 720 + 15, -360}, {0, 15, 0}},
        // Pitch beyond 90 is reported the other way round: over the top with yaw and roll flipped.
        {{120, 30, 40}, {60, 210, 220}},
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const EulerCase& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Vector3 e = q.eulerAngles();
        // The upper bound is strict: a tiny negative angle with 360 added can round to exactly
        // 360.0f, which must be reported as 0 instead.
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f) << describe(c.euler);
            EXPECT_LT(angle, 360.0f) << describe(c.euler);
        }
        // DeltaAngle measures the short way round, so 359.999 counts as close to an expected 0
        // where a plain subtraction would differ by almost 360.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.expected.x), 0.0f, 2e-3f)
            << describe(c.euler) << " -> " << describe(e);
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.expected.y), 0.0f, 2e-3f)
            << describe(c.euler) << " -> " << describe(e);
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.expected.z), 0.0f, 2e-3f)
            << describe(c.euler) << " -> " << describe(e);
        // The reported angles must also work as input, not just match the table one by one.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << describe(c.euler) << " -> " << describe(e);
    }
}

// Straight up or down, yaw and roll turn about the same axis; the angles reported must still
// rebuild the same rotation, with the roll folded into the yaw.
TEST(QuaternionTest, EulerAnglesAtAndNearStraightUpAndDown) {
    // The rows sit exactly on the poles, a hair to either side, and on the poles with whole turns
    // added to yaw and roll.
    const Vector3 cases[] = {{90, 0, 0},       {90, 30, 0},      {90, 30, 40},        {-90, 45, 10},
                             {270, 10, 20},    {90, 700, -500},  {89.9999f, 10, 200}, {90.0001f, 10, 200},
                             {89.99f, 10, 20}, {90.01f, 10, 20}, {-89.99f, 5, 6},     {89.9f, 200, 300}};
    for (const Vector3& euler : cases) {
        const Quaternion q = Quaternion::Euler(euler);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << describe(euler) << " -> " << describe(e);
        // Pitch may not pass the pole by more than rounding: 90.01 has to come back as about
        // 89.99, and -89.99 as about 270.01.
        EXPECT_TRUE(e.x <= 90.001f || e.x >= 269.999f) << describe(e);
    }
    EXPECT_FLOAT_EQ(Quaternion::Euler(90, 30, 40).eulerAngles().z, 0.0f);
    // Looking straight down, roll counts against yaw: 30 - 40 = -10, reported as 350. Looking
    // straight up it adds: 30 + 40 = 70.
    EXPECT_NEAR(Quaternion::Euler(90, 30, 40).eulerAngles().y, 350.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Euler(-90, 30, 40).eulerAngles().y, 70.0f, 1e-3f);
}

TEST(QuaternionTest, CompositionAppliesTheRightFactorFirst) {
    // Both rotations use all three axes, so a * b and b * a differ and a swapped order cannot
    // pass.
    const Quaternion a = Quaternion::Euler(10, 70, -30);
    const Quaternion b = Quaternion::Euler(-45, 5, 100);
    const Vector3 v{0.3f, -2.0f, 1.5f};
    EXPECT_TRUE(VectorNear((a * b) * v, a * (b * v)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Euler(0, 30, 0) * Quaternion::Euler(0, 60, 0), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::identity() * a, a));
    // A default-constructed quaternion has to be a usable rotation, not four zeros.
    EXPECT_TRUE(SameRotation(Quaternion{}, Quaternion::identity()));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(33, -120, 75);
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(VectorNear(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(Quaternion::Euler(0, 40, 0)), Quaternion::Euler(0, -40, 0)));
}

TEST(QuaternionTest, AngleAxisMatchesSingleAxisEulerAndNormalisesTheAxis) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
    // The axis has length 5; used as it is, it would scale the vector part and spoil the rotation.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(-30, Vector3{5, 0, 0}), Quaternion::Euler(-30, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::back()), Quaternion::Euler(0, 0, -45)));
    // A turn of 120 about the diagonal cycles the axes: right to up, up to forward, forward to
    // right.
    EXPECT_TRUE(VectorNear(Quaternion::AngleAxis(120, Vector3::one()) * Vector3::right(), Vector3::up()));
    // A zero axis has no direction to normalise, so the result is no turn at all, whatever the
    // angle.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity()));
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUpright) {
    // {0, -1, 0.01f} is almost straight down, where the horizontal part that decides the roll is
    // very small.
    const Vector3 directions[] = {Vector3::forward(), Vector3::right(),      Vector3::back(),
                                  Vector3{1, 1, 1},   Vector3{0, -1, 0.01f}, Vector3{-3, 0.5f, -2}};
    for (const Vector3& direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_TRUE(VectorNear(q * Vector3::forward(), direction.normalized())) << describe(direction);
        // A level right vector and an up vector that never points below the horizon together fix
        // the roll, which the forward check leaves open.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f) << describe(direction);
        EXPECT_GE((q * Vector3::up()).y, 0.0f) << describe(direction);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // The second argument chooses which way is up: with up leaning to the right, the result is a
    // roll of -90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::Euler(0, 0, -90)));
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
    // Here the direction is parallel to the default up, so the roll is undetermined and only the
    // forward vector is checked.
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
    EXPECT_TRUE(
        VectorNear(Quaternion::LookRotation(Vector3{0, -2, 0}) * Vector3::forward(), Vector3::down()));
}

TEST(QuaternionTest, FromToRotationCarriesOneDirectionOntoAnother) {
    // Lengths must not matter, as in up against up * 4. The last two pairs are opposite, so many
    // axes would do and only the landing point is checked.
    const std::pair<Vector3, Vector3> cases[] = {{Vector3::forward(), Vector3::right()},
                                                 {Vector3{1, 2, 3}, Vector3{-2, 0.5f, 1}},
                                                 {Vector3::up(), Vector3::up() * 4.0f},
                                                 {Vector3::right(), Vector3::left()},
                                                 {Vector3::up(), Vector3::down()}};
    for (const auto& [from, to] : cases)
        EXPECT_TRUE(VectorNear(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized()))
            << describe(from) << " -> " << describe(to);
}

TEST(QuaternionTest, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 30, 0)), 30.0f, 1e-2f);
    // From 350 to 10 is 20 through zero, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(90, 0, 0), Quaternion::Euler(-90, 0, 0)), 180.0f, 1e-2f);
    const Quaternion q = Quaternion::Euler(20, 40, 60);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    // Rotations 0.05 degrees apart give exactly 0, and the stepping loop in the RotateTowards test
    // compares against exact zero to stop early.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion::Euler(20.05f, 40, 60)), 0.0f);
}

TEST(QuaternionTest, SlerpAndLerpTakeTheShortWayAndClamp) {
    const Quaternion start = Quaternion::identity();
    const Quaternion end = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, end, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, end, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, end, 3.0f), end));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, end, -1.0f), start));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(start, end, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                     Quaternion::identity()));
    // Same rotation as `end` with the opposite sign. Blending towards it without flipping the sign
    // would go the long way, reaching yaw -135 at the halfway point instead of 45.
    const Quaternion negatedEnd{-end.x, -end.y, -end.z, -end.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, negatedEnd, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Halfway is where a component blend agrees with Slerp; at 0.25 it would miss 22.5 slightly.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(start, negatedEnd, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(start, end, 7.0f), end));
    // The two ends are so close that the sine Slerp's formula divides by is nearly zero.
    const Quaternion nearly = Quaternion::Euler(0, 0.5f, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, nearly, 0.5f), Quaternion::Euler(0, 0.25f, 0)));
}

TEST(QuaternionTest, RotateTowardsIsLimitedByMaxDegrees) {
    const Quaternion goal = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), goal, 30.0f);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), goal, 200.0f), goal));

    Quaternion current = Quaternion::Euler(10, 200, 30);
    // No two rotations are more than 180 apart, so 36 steps of 5 are enough; the limit of 100
    // keeps a step that never arrives from hanging the test.
    for (int frame = 0; frame < 100 && Quaternion::Angle(current, goal) > 0.0f; ++frame)
        current = Quaternion::RotateTowards(current, goal, 5.0f);
    EXPECT_TRUE(SameRotation(current, goal));
}

TEST(QuaternionTest, NormalizedHasUnitLength) {
    const Quaternion q = Quaternion{1, 2, 3, 4}.normalized();
    EXPECT_FLOAT_EQ(Quaternion::Dot(q, q), 1.0f);
    // Four zeros cannot be scaled to unit length, so identity comes back instead of NaN.
    EXPECT_TRUE(SameRotation(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity()));
}

} // namespace
} // namespace gw
