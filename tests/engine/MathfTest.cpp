/*
 * Pins down the numeric behaviour of Mathf: rounding, wrapped angles, interpolation, damping and
 * Perlin noise, largely through tables of inputs and expected results. The tests share no state;
 * the one value carried from call to call is the velocity that SmoothDamp updates through its
 * reference. EXPECT_EQ marks results that must be exact, while EXPECT_FLOAT_EQ allows a few units
 * in the last place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace gw {
namespace {

TEST(MathfTest, RoundingHalvesGoToTheEvenNeighbour) {
    // The last case rules out rounding by adding 0.5 and flooring: floats of this size are 1
    // apart, so 10000001.5 would itself round to 10000002.
    const std::pair<float, int> cases[] = {
        {0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {3.5f, 4},    {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {-3.5f, -4}, {2.49f, 2}, {2.51f, 3}, {-2.51f, -3}, {-0.4f, 0}, {7.0f, 7},   {1e7f + 1, 10000001}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
        // -0.0 compares equal to 0.0, so the sign of a zero result is not checked.
        EXPECT_EQ(Mathf::Round(value), static_cast<float>(expected)) << value;
    }
}

TEST(MathfTest, FloorAndCeilToIntRoundTowardTheInfinities) {
    EXPECT_EQ(Mathf::FloorToInt(1.7f), 1);
    EXPECT_EQ(Mathf::FloorToInt(-1.2f), -2);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-1.7f), -1);
    EXPECT_EQ(Mathf::Floor(-0.5f), -1.0f);
    // Out-of-range values saturate instead of wrapping.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
    // Casting a float beyond the range of int is undefined behaviour, so the limit has to be
    // applied before the cast.
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
}

TEST(MathfTest, Repeat) {
    struct Case {
        float t, length, expected;
    };
    // The result lies in [0, length), also for negative t: -10 is floored to turn -1, and -10 +
    // 360 gives 350 where fmod would give -10.
    const Case cases[] = {{370, 360, 10},  {-10, 360, 350},  {720, 360, 0},        {0, 360, 0},
                          {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {359.5f, 360, 359.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected) << c.t << " " << c.length;
}

TEST(MathfTest, PingPong) {
    // With length 3 the wave has period 6: 4 is on the way down, 6 - 4 = 2, and 8.5 is 2.5 into
    // the second period.
    const std::pair<float, float> cases[] = {{0, 0}, {1, 1}, {3, 3},  {4, 2},
                                             {6, 0}, {7, 1}, {-1, 1}, {8.5f, 2.5f}};
    for (const auto& [t, expected] : cases)
        EXPECT_FLOAT_EQ(Mathf::PingPong(t, 3.0f), expected) << t;
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // The result lies in (-180, 180], so a half turn is positive whichever way it is written. 350
    // to 10 is -340, which wraps to 20.
    const Case cases[] = {{0, 90, 90},   {0, 270, -90},  {350, 10, 20},  {10, 350, -20},
                          {0, 180, 180}, {0, -180, 180}, {1080, 90, 90}, {-720, -725, -5}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
}

TEST(MathfTest, LerpAngleGoesTheShortWayAcross360) {
    // The factor is clamped to 0 to 1 and applied to the short turn: from 350 to 10 that turn is
    // 20, so 2.0 ends at 370 and -1.0 stays at 350.
    struct Case {
        float a, b, t, expected;
    };
    // Results are not wrapped: 350 -> 10 halfway is 360, not 0.
    const Case cases[] = {{350, 10, 0.5f, 360}, {350, 10, 0.25f, 355}, {10, 350, 0.5f, 0},
                          {0, 270, 0.5f, -45},  {350, 10, 2.0f, 370},  {350, 10, -1.0f, 350},
                          {90, 180, 0.5f, 135}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, c.t), c.expected) << c.a << " -> " << c.b << " at " << c.t;
}

TEST(MathfTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 9), 7);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 9), 1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -3.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 3.0f), 8.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
    // A descending range works too: (10 - 4) / (2 - 4) is -3, clamped to 0.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 10.0f), 0.0f);
    // Equal ends would divide 0 by 0; the result must be 0 and not NaN.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(MathfTest, SignAbsMinMax) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // -0.0 counts as positive like 0.0, so the answer must come from a comparison and not from the
    // sign bit.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(2.5f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Min(2.0f, -1.0f), -1.0f);
    EXPECT_EQ(Mathf::Max(2, -1), 2);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The 20 degrees left are less than the step of 30, so the target comes back as it was given,
    // 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(MathfTest, ApproximatelyUsesARelativeTolerance) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // Half a unit at a million is a relative difference of 5e-7 and passes; 1.00001 against 1
    // differs by 1e-5 and does not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Holds only for the smallest positive float, whose half rounds to zero; a machine epsilon
    // such as FLT_EPSILON would fail.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
}

TEST(MathfTest, AngleConstants) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_NEAR(Mathf::Sin(90.0f * Mathf::Deg2Rad), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::Cos(Mathf::PI), -1.0f, 1e-6f);
    EXPECT_EQ(Mathf::Sqrt(16.0f), 4.0f);
}

TEST(MathfTest, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 300 frames are 5 s, more than sixteen smoothing times of 0.3 s. The velocity has to persist
    // between calls, as it carries the motion on.
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // Arriving fast, the spring would swing past; the result stops on the target instead.
    velocity = 100.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, Mathf::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    // A speed limit caps how far one frame may go.
    velocity = 0.0f;
    EXPECT_LE(Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 2.0f, 0.1f), 2.0f * 0.1f + 1e-4f);
}

TEST(MathfTest, PerlinNoiseIsDeterministicBoundedAndSmooth) {
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0.0;
    int samples = 0;
    // Steps of 0.37 and 0.41 do not divide the lattice spacing of 1, so the samples fall at many
    // different places within the cells.
    for (float x = -40.0f; x < 40.0f; x += 0.37f) {
        for (float y = -40.0f; y < 40.0f; y += 0.41f) {
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            ASSERT_GE(n, 0.0f) << x << ", " << y;
            ASSERT_LE(n, 1.0f) << x << ", " << y;
            // A short step can only change the value a little: no seams at the lattice lines.
            ASSERT_LT(std::abs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 5e-3f) << x << ", " << y;
            ASSERT_LT(std::abs(Mathf::PerlinNoise(x, y + 1e-3f) - n), 5e-3f) << x << ", " << y;
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            sum += n;
            ++samples;
        }
    }
    // A constant field would pass the bounds and the smoothness checks, so the spread is checked
    // as well.
    EXPECT_GT(highest - lowest, 0.6f);
    EXPECT_NEAR(sum / samples, 0.5, 0.05);
}

// The lattice repeats every 256 cells, so negative coordinates continue the same field.
TEST(MathfTest, PerlinNoiseRepeatsEvery256CellsIncludingBelowZero) {
    for (float x = 0.05f; x < 12.0f; x += 0.53f) {
        for (float y = 0.05f; y < 12.0f; y += 0.61f) {
            // The tolerance is needed because x - 256 is rounded to a float, so the two points are
            // not exactly one period apart.
            ASSERT_NEAR(Mathf::PerlinNoise(x - 256.0f, y), Mathf::PerlinNoise(x, y), 1e-3f) << x << ", " << y;
            // 512 is two periods, which shows that the wrap holds beyond the first repeat.
            ASSERT_NEAR(Mathf::PerlinNoise(x, y - 512.0f), Mathf::PerlinNoise(x, y), 1e-3f) << x << ", " << y;
        }
    }
}

// Compares points at the same place in neighbouring cells, which would match if the cell had no
// influence. Asking for 15 of 20 leaves room for values that happen to lie close.
TEST(MathfTest, PerlinNoiseIsNotPeriodicAtTheLatticeSpacing) {
    int differing = 0;
    for (int i = 0; i < 20; ++i) {
        const float x = 0.3f + i * 1.7f;
        if (std::abs(Mathf::PerlinNoise(x, 0.6f) - Mathf::PerlinNoise(x + 1.0f, 0.6f)) > 1e-3f) ++differing;
    }
    EXPECT_GE(differing, 15);
}

} // namespace
} // namespace gw
