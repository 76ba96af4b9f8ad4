#pragma once

namespace gw {

// A screen rectangle for the immediate GUI: pixels, x from the left edge, y from the top edge.
struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

} // namespace gw
