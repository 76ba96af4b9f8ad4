/*
 * Checks the seeded random generator: a seed fixes the sequence, float draws stay within inclusive
 * bounds and integer draws leave out the second bound. The generator is static state shared by the
 * tests, so each one seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/Random.h"

namespace gw {
namespace {

// Mixes the three kinds of draw, so that a difference in any of them shows when two sequences are
// compared.
std::vector<float> draw(std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::value());
        out.push_back(Random::Range(-3.0f, 8.0f));
        out.push_back(static_cast<float>(Random::Range(-10, 10)));
    }
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(draw(1234), draw(1234));
    EXPECT_EQ(draw(0), draw(0));
    EXPECT_NE(draw(1234), draw(1235));
    EXPECT_NE(draw(0), draw(1));
}

TEST(RandomTest, ValueAndFloatRangeStayInsideTheirBounds) {
    Random::InitState(42);
    double sum = 0.0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = Random::Range(4.5f, 7.5f);
        ASSERT_GE(r, 4.5f);
        ASSERT_LE(r, 7.5f);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(RandomTest, IntRangeExcludesItsUpperBoundAndCoversTheRest) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int r = Random::Range(-10, 10);
        ASSERT_GE(r, -10);
        ASSERT_LT(r, 10);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST(RandomTest, IntRangeEdgeCases) {
    Random::InitState(99);
    EXPECT_EQ(Random::Range(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        // With the bounds reversed the first is still included and the second left out: 1 to 5,
        // five values.
        const int r = Random::Range(5, 0);
        ASSERT_GT(r, 0);
        ASSERT_LE(r, 5);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 100; ++i) {
        // This span, 2^32 - 1, overflows an int, so the width needs unsigned or wider arithmetic.
        const int wide = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(wide, INT32_MAX);
    }
}

} // namespace
} // namespace gw
