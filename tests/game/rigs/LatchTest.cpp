/*
 * Checks the edge detector and the flag writer built on it against one table of condition and
 * latch states.
 */
#include <gtest/gtest.h>

#include "game/rigs/Latch.h"

namespace gw {
namespace {

TEST(Latch, WritesTheFlagOnlyWhenTheLatchAndConditionDisagree) {
    struct Case {
        bool condition, latch, flag;
        LatchEdge edge;
        bool latchAfter, flagAfter;
    };
    // A settled latch holds the opposite of its condition. Condition true with latch true is
    // therefore a fresh entry: the latch turns false and the flag true.
    for (Case c : {Case{true, true, false, LatchEdge::Entered, false, true},
                   {false, false, true, LatchEdge::Left, true, false},
                   // Matching latches write nothing, whatever someone else left in the flag.
                   {true, false, false, LatchEdge::None, false, false},
                   {false, true, true, LatchEdge::None, true, true}}) {
        bool latch = c.latch;
        EXPECT_EQ(StepLatch(c.condition, latch), c.edge);
        EXPECT_EQ(latch, c.latchAfter);

        // StepLatch may have flipped the latch, so ApplyLatch starts from the case's value again.
        latch = c.latch;
        bool flag = c.flag;
        ApplyLatch(c.condition, latch, flag);
        EXPECT_EQ(latch, c.latchAfter);
        EXPECT_EQ(flag, c.flagAfter);
    }
}

} // namespace
} // namespace gw
