#pragma once

namespace gw {

// What one pass of a latch did: nothing, or the condition started or stopped holding.
enum class LatchEdge { None, Entered, Left };

// The rigs' and the machine sounds' shared flags are written only on a change, so a flag that
// someone else cleared in between (the terrain triggers, say) is not forced back every frame.
// A true latch means "armed for the condition to start"; a false one "armed for it to stop".
inline LatchEdge StepLatch(bool condition, bool& latch) {
    if (condition && latch) {
        latch = false;
        return LatchEdge::Entered;
    }
    if (!condition && !latch) {
        latch = true;
        return LatchEdge::Left;
    }
    return LatchEdge::None;
}

// The common case: the flag follows the condition, through its latch.
inline void ApplyLatch(bool condition, bool& latch, bool& flag) {
    switch (StepLatch(condition, latch)) {
    case LatchEdge::Entered:
        flag = true;
        break;
    case LatchEdge::Left:
        flag = false;
        break;
    case LatchEdge::None:
        break;
    }
}

} // namespace gw
