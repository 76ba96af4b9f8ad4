#pragma once
#include <optional>

namespace gw {

// Frames counted per second of real time, for the frame-rate display: the rate of the last whole
// second, renewed once a second.
class FrameRateMeter {
  public:
    // Counts a frame drawn at `now` seconds; the new rate when a second has just been completed.
    std::optional<int> Frame(double now);
    // The last whole second's rate; 0 before the first second is over.
    int rate() const { return rate_; }

  private:
    double start_ = -1.0;
    int frames_ = 0;
    int rate_ = 0;
};

} // namespace gw
