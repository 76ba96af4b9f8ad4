/*
 * Checks that a fallback list calls its entries in order, removes the last equal one, and is
 * unharmed by changes made while it is being invoked. The first half replays add and remove steps
 * and compares a trace of letters; the second lets a callback add to the list that is calling it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/FallbackCall.h"
#include "game/ads/FallbackList.h"

namespace gw {
namespace {

// Each method appends its own letter, so the trace records both which calls ran and their order.
struct Loader {
    std::string* trace = nullptr;
    void A() { *trace += "a"; }
    void B() { *trace += "b"; }
};
using Call = FallbackCall<Loader, struct FallbackListTestTag>;

struct Step {
    char op;    // '+' add, '-' remove
    char which; // 'a' or 'b'
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string invoked; // what one invocation calls, in order
};

class FallbackListChanges : public ::testing::TestWithParam<Case> {};

// Adding appends (twice added runs twice); removing deletes the last equal entry, or nothing.
TEST_P(FallbackListChanges, InvokeCallsWhatIsLeftInOrder) {
    std::string trace;
    Loader loader{&trace};
    FallbackList<Call> list;
    for (const Step& s : GetParam().steps) {
        const Call call{&loader, s.which == 'a' ? &Loader::A : &Loader::B};
        if (s.op == '+')
            list.Add(call);
        else
            list.Remove(call);
    }
    list.Invoke();
    EXPECT_EQ(trace, GetParam().invoked);
    // One letter stands for one entry, so the expected string's length is also the expected list
    // size.
    EXPECT_EQ(list.size(), GetParam().invoked.size());
    EXPECT_EQ(list.empty(), GetParam().invoked.empty());
}

// In "RemoveTakesTheLastEqual", a b a b less its last a leaves "abb"; taking the first a instead
// would leave "bab".
INSTANTIATE_TEST_SUITE_P(
    Cases, FallbackListChanges,
    ::testing::Values(
        Case{"Empty", {}, ""}, Case{"AddedTwiceRunsTwice", {{'+', 'a'}, {'+', 'a'}}, "aa"},
        Case{"RemoveFromEmptyDoesNothing", {{'-', 'a'}}, ""},
        Case{"RemoveAbsentLeavesOthers", {{'+', 'b'}, {'-', 'a'}}, "b"},
        Case{"RemoveTakesTheLastEqual", {{'+', 'a'}, {'+', 'b'}, {'+', 'a'}, {'+', 'b'}, {'-', 'a'}}, "abb"},
        Case{"RemoveOneOfTwo", {{'+', 'a'}, {'+', 'a'}, {'-', 'a'}}, "a"},
        Case{"RemoveThenAddAppends", {{'+', 'a'}, {'+', 'b'}, {'-', 'a'}, {'+', 'a'}}, "ba"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SelfChanging {
    FallbackList<FallbackCall<SelfChanging, struct SelfChangingTag>>* list = nullptr;
    int calls = 0;
    // Like a load operation that adds itself back to the list it was invoked from.
    void Reenter() {
        ++calls;
        list->Add({this, &SelfChanging::Reenter});
    }
};

TEST(FallbackList, AnInvocationWalksTheSequenceItStartedWith) {
    FallbackList<FallbackCall<SelfChanging, struct SelfChangingTag>> list;
    SelfChanging target{&list};
    list.Add({&target, &SelfChanging::Reenter});
    list.Add({&target, &SelfChanging::Reenter});
    // Holds on to the sequence as it is before the invocation, for comparison afterwards.
    const auto before = list.entries();
    list.Invoke();
    // The two original entries run once each and add one entry each, giving 2 + 2 = 4. Walking the
    // live list would never end, as each call adds another.
    EXPECT_EQ(target.calls, 2);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(before->size(), 2u) << "a change builds a new sequence; the old one stays as it was";
}

} // namespace
} // namespace gw
