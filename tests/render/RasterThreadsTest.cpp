/*
 * Checks how many rasteriser threads the game asks the software driver for: first the decision
 * itself, then its effect on a live process. Choose is fed a table of plain values and touches
 * nothing outside. Apply works on the process's own environment and CPU affinity, so the second
 * test saves both before changing them and puts them back as it goes. The steps there depend on
 * their order, as each Apply reads what the lines before it left behind.
 */
#include "engine/render/RasterThreads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace gw::test {
namespace {

TEST(RasterThreads, ChoosesABoundedCountOnlyWhenThePlayerLeftItToUs) {
    constexpr int most = RasterThreads::kMost;
    struct Case {
        int cores;
        const char* playerCount;
        const char* galliumDriver;
        std::optional<int> chosen;
        const char* why;
    };
    // The bound itself is left alone: with exactly most cores nothing is chosen, with most + 1 the
    // answer is most. A null pointer stands for a variable that is not set.
    const Case cases[] = {
        {1, nullptr, nullptr, std::nullopt, "one core: the driver rasterises on the game's thread"},
        {4, nullptr, nullptr, std::nullopt, "four cores: the driver's one a core is already few"},
        {most, nullptr, nullptr, std::nullopt, "as many cores as the bound"},
        {most + 1, nullptr, nullptr, most, "one core over the bound"},
        {15, nullptr, nullptr, most, "a large machine"},
        {64, nullptr, "llvmpipe", most, "llvmpipe named outright"},
        {64, nullptr, "", most, "an empty driver name picks none"},
        {64, "12", nullptr, std::nullopt, "the player's count stands"},
        {64, "1", nullptr, std::nullopt, "even a lower one"},
        {64, "", nullptr, std::nullopt, "even an empty one"},
        {64, nullptr, "softpipe", std::nullopt, "another software driver does not read it"},
        {64, nullptr, "zink", std::nullopt, "nor a hardware one"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RasterThreads::Choose(c.cores, c.playerCount, c.galliumDriver), c.chosen) << c.why;
}

// The process's own environment and cores: what Apply chose is there for the driver, on the cores
// the process may use, and a count that is already there is never replaced.
TEST(RasterThreads, ApplyPutsTheChoiceInTheEnvironmentAndKeepsThePlayers) {
    const auto saved = [](const char* name) {
        // Copied into a string because a later setenv or unsetenv may invalidate getenv's pointer;
        // nullopt keeps unset apart from empty.
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    const auto count = saved(RasterThreads::kVariable);
    const auto driver = saved("GALLIUM_DRIVER");
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    // A driver other than llvmpipe named here would make Apply choose nothing, and the last check
    // would fail.
    unsetenv("GALLIUM_DRIVER");

    setenv(RasterThreads::kVariable, "3", 1);
    EXPECT_EQ(RasterThreads::Apply(), std::nullopt);
    EXPECT_STREQ(std::getenv(RasterThreads::kVariable), "3") << "the player's count";

    // Held to one core, as `taskset -c 0` would: the driver's own choice stands.
    cpu_set_t one;
    CPU_ZERO(&one);
    // The first core this process may use, as core 0 can be outside its mask and the kernel would
    // refuse it.
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    unsetenv(RasterThreads::kVariable);
    EXPECT_EQ(RasterThreads::Apply(), std::nullopt);
    EXPECT_EQ(std::getenv(RasterThreads::kVariable), nullptr) << "nothing chosen, nothing set";
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);

    // Smaller machines skip this part. The variable is still unset from the step above, so no
    // count stands in the way.
    if (CPU_COUNT(&all) > RasterThreads::kMost) {
        EXPECT_EQ(RasterThreads::Apply(), RasterThreads::kMost);
        ASSERT_NE(std::getenv(RasterThreads::kVariable), nullptr);
        EXPECT_EQ(std::string(std::getenv(RasterThreads::kVariable)), std::to_string(RasterThreads::kMost));
    }
    restore(RasterThreads::kVariable, count);
    restore("GALLIUM_DRIVER", driver);
}

} // namespace
} // namespace gw::test
