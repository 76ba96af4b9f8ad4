#include "engine/render/FrameStats.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

TEST(FrameStats, MedianAndTailFollowTheSlowFramesNotTheMean) {
    FrameStats stats;
    // Nineteen quick frames and one hitch: the median stays put, the 95th percentile is the
    // slowest of the nineteen, and the CPU share is the mean of what each frame spent.
    for (int i = 1; i <= 19; ++i)
        stats.Add(10.0 + 0.1 * i, 30.0, 100 + static_cast<size_t>(i % 3));
    stats.Add(200.0, 50.0, 400);
    const auto s = stats.Summarise();
    EXPECT_EQ(s.frames, 20u);
    EXPECT_NEAR(s.medianMs, (11.0 + 11.1) / 2.0, 1e-9);
    EXPECT_NEAR(s.p95Ms, 11.9, 1e-9);
    EXPECT_NEAR(s.fps, 1000.0 / s.medianMs, 1e-9);
    EXPECT_NEAR(s.cpuMsPerFrame, 31.0, 1e-9);
    // Draw calls likewise: the median frame's, and the most any frame made.
    EXPECT_EQ(s.drawCalls, 101u);
    EXPECT_EQ(s.mostDrawCalls, 400u);
    EXPECT_EQ(FrameStats::Format(s),
              "frames 20, median 11.05 ms, 95th percentile 11.90 ms, 90.5 fps, CPU 31.0 ms "
              "per frame, 101 draw calls per frame (at most 400)");
}

TEST(FrameStats, EmptyAndSingleFrame) {
    FrameStats stats;
    EXPECT_EQ(stats.Summarise().frames, 0u);
    EXPECT_EQ(stats.Summarise().fps, 0.0);
    stats.Add(16.0, 8.0);
    EXPECT_EQ(stats.Summarise().medianMs, 16.0);
    EXPECT_EQ(stats.Summarise().p95Ms, 16.0);
    stats.Clear();
    EXPECT_EQ(stats.size(), 0u);
}

} // namespace
} // namespace gw::test
