#pragma once
#include "engine/core/Component.h"

namespace gw {

// A screen rectangle that reacts to touches: x from the left edge, y from the top edge, in
// pixels. Touches arrive with y measured from the bottom, so they are turned over using the
// screen height before the test.
class TouchArea : public Component {
  public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 100.0f;
    float height = 100.0f;

    // The screen the rectangles are laid out on; the window runner keeps it in step.
    static inline float screenHeight = 720.0f;

    // Any touch that began or holds still lies inside, this frame.
    bool Pressed() const;
    // Any touch that ended or was cancelled lies inside, this frame.
    bool Released() const;
    bool Contains(float touchX, float touchY) const;
};

} // namespace gw
