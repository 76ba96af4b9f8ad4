#pragma once
#include <string>
#include <vector>

namespace gw {

// Frame times as a player would quote them: the median and the slow tail rather than a mean that
// one hitch drags about. The benchmark prints them; a frame-rate display can show the same.
class FrameStats {
  public:
    struct Summary {
        size_t frames = 0;
        double medianMs = 0.0;
        double p95Ms = 0.0;         // 95 in 100 frames took at most this long
        double fps = 0.0;           // from the median
        double cpuMsPerFrame = 0.0; // the process's CPU time, every thread, per frame
        size_t drawCalls = 0;       // the 3-D view's, median per frame
        size_t mostDrawCalls = 0;
    };

    // One frame's wall-clock time, the CPU time the process spent on it and its draw calls.
    void Add(double frameMs, double cpuMs, size_t drawCalls = 0);
    void Clear();
    size_t size() const { return frames_.size(); }
    Summary Summarise() const;
    // "frames 600, median 11.62 ms, 95th percentile 14.20 ms, 86.1 fps, CPU 78.1 ms per frame,
    // 212 draw calls per frame (at most 230)"
    static std::string Format(const Summary& s);

  private:
    std::vector<double> frames_;
    std::vector<size_t> drawCalls_;
    double cpuMs_ = 0.0;
};

} // namespace gw
