#pragma once
#include <cstddef>

namespace gw {

// The 3-D view's draw calls since the last Take (the interface's are not counted): the window's
// benchmark reports them per frame, so a change that multiplies them shows.
class DrawCounter {
  public:
    static void Count(size_t calls = 1) { calls_ += calls; }
    static size_t Take() {
        const size_t calls = calls_;
        calls_ = 0;
        return calls;
    }

  private:
    static inline size_t calls_ = 0;
};

} // namespace gw
