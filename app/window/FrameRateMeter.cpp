#include "app/window/FrameRateMeter.h"

namespace gw {

std::optional<int> FrameRateMeter::Frame(double now) {
    if (start_ < 0.0 || now < start_) {
        start_ = now;
        frames_ = 0;
    }
    ++frames_;
    if (now - start_ < 1.0) return std::nullopt;
    // A long stall (a second and more in one frame) counts as the one frame it was.
    rate_ = static_cast<int>(static_cast<double>(frames_ - 1) / (now - start_) + 0.5);
    start_ = now;
    frames_ = 1;
    return rate_;
}

} // namespace gw
