// Built with -fsanitize=thread (see tests/CMakeLists.txt): any data race in the fallback list's
// compare-and-swap updates fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "game/ads/FallbackCall.h"
#include "game/ads/FallbackList.h"

namespace gw {
namespace {

// Four threads add entries to one shared list while two others remove entries put there beforehand
// and another thread keeps invoking it. Each call lands in Hit, which records its target in a
// vector that only the invoking thread touches, so a repeat within one walk shows up. Once all
// threads are joined, the list must hold exactly the added targets, each once and in its thread's
// order.
struct Target {
    std::atomic<int> calls{0};
    std::vector<const Target*>* pass = nullptr; // the invoking thread's record of one walk
    void Hit() {
        calls.fetch_add(1, std::memory_order_relaxed);
        if (pass) pass->push_back(this);
    }
};
using Call = FallbackCall<Target, struct StressTag>;

TEST(FallbackListStress, ConcurrentAddsAndRemovesLoseAndDuplicateNothing) {
    constexpr int kAdders = 4;
    constexpr int kRemovers = 2;
    constexpr int kPerThread = 400;

    FallbackList<Call> list;
    std::vector<std::vector<Target>> added(kAdders), removed(kRemovers);
    // Target holds an atomic and can't be copied or moved, so each vector is built at full size
    // and its buffer moved in. Entries keep pointers to these elements, so the vectors must not be
    // resized later.
    for (auto& v : added)
        v = std::vector<Target>(kPerThread);
    for (auto& v : removed)
        v = std::vector<Target>(kPerThread);
    for (auto& v : removed)
        for (Target& t : v)
            list.Add({&t, &Target::Hit});

    std::vector<const Target*> pass;
    // Set before any thread starts, since pass is a plain pointer that Hit reads without
    // synchronisation.
    for (auto& v : added)
        for (Target& t : v)
            t.pass = &pass;
    for (auto& v : removed)
        for (Target& t : v)
            t.pass = &pass;

    std::atomic<int> running{kAdders + kRemovers};
    std::atomic<bool> duplicateSeen{false};
    std::vector<std::thread> threads;
    for (int a = 0; a < kAdders; ++a)
        threads.emplace_back([&, a] {
            for (Target& t : added[a])
                list.Add({&t, &Target::Hit});
            running.fetch_sub(1);
        });
    for (int r = 0; r < kRemovers; ++r)
        threads.emplace_back([&, r] {
            for (Target& t : removed[r])
                list.Remove({&t, &Target::Hit});
            running.fetch_sub(1);
        });
    std::thread invoker([&] {
        int walks = 0;
        // Walks overlap the changes while workers run, and at least three happen even if they
        // finish first.
        while (running.load() > 0 || walks < 3) {
            pass.clear();
            list.Invoke();
            std::set<const Target*> unique(pass.begin(), pass.end());
            if (unique.size() != pass.size()) duplicateSeen = true;
            ++walks;
        }
    });
    for (auto& t : threads)
        t.join();
    invoker.join();

    EXPECT_FALSE(duplicateSeen) << "one walk met an entry twice";
    const auto entries = list.entries();
    ASSERT_TRUE(entries);
    // A multiset keeps repeats, so an entry added twice counts 2 instead of passing as 1.
    std::multiset<const Target*> left;
    for (const Call& c : *entries)
        left.insert(c.target);
    EXPECT_EQ(left.size(), static_cast<size_t>(kAdders * kPerThread));
    for (const auto& v : added)
        for (const Target& t : v)
            EXPECT_EQ(left.count(&t), 1u);
    for (const auto& v : removed)
        for (const Target& t : v)
            EXPECT_EQ(left.count(&t), 0u);
    // Each adder's entries keep the order that thread added them in.
    for (const auto& v : added) {
        // Threads interleave, so only relative order counts: positions 0, 3, 7 pass, while 3, 0
        // fails.
        std::vector<size_t> positions;
        for (const Target& t : v)
            positions.push_back(
                static_cast<size_t>(std::find_if(entries->begin(), entries->end(),
                                                 [&](const Call& c) { return c.target == &t; }) -
                                    entries->begin()));
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    }
}

} // namespace
} // namespace gw
