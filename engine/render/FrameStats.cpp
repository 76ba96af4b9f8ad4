/*
 * Collects per-frame times and draw calls through Add and reduces them to a summary on request.
 * Summarise sorts copies, so the stored frames keep their arrival order and more can be added
 * afterwards; Format turns a summary into one printable line.
 */
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gw {

void FrameStats::Add(double frameMs, double cpuMs, size_t drawCalls) {
    frames_.push_back(frameMs);
    drawCalls_.push_back(drawCalls);
    cpuMs_ += cpuMs;
}

void FrameStats::Clear() {
    frames_.clear();
    drawCalls_.clear();
    cpuMs_ = 0.0;
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.frames = frames_.size();
    // Without frames the figures stay zero; going on would index an empty vector.
    if (frames_.empty()) return s;
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least this share of frames stay within.
    const auto rank = [&](double share) {
        // For 10 frames, 0.95 gives ceil(9.5) = 10, so index 9, the slowest. The clamp keeps a
        // share of 0 from wrapping below index 0.
        const auto n = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::clamp<size_t>(n, 1, sorted.size()) - 1];
    };
    const size_t mid = sorted.size() / 2;
    s.medianMs = sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2.0;
    s.p95Ms = rank(0.95);
    s.fps = s.medianMs > 0.0 ? 1000.0 / s.medianMs : 0.0;
    s.cpuMsPerFrame = cpuMs_ / static_cast<double>(s.frames);
    std::vector<size_t> calls = drawCalls_;
    std::sort(calls.begin(), calls.end());
    // An even count takes the upper middle value, not an average, so the result is a number some
    // frame really had.
    s.drawCalls = calls[calls.size() / 2];
    s.mostDrawCalls = calls.back();
    return s;
}

std::string FrameStats::Format(const Summary& s) {
    char line[224];
    std::snprintf(line, sizeof line,
                  "frames %zu, median %.2f ms, 95th percentile %.2f ms, %.1f fps, CPU %.1f ms per frame, "
                  "%zu draw calls per frame (at most %zu)",
                  s.frames, s.medianMs, s.p95Ms, s.fps, s.cpuMsPerFrame, s.drawCalls, s.mostDrawCalls);
    return line;
}

} // namespace gw
