#pragma once

namespace gw {

// A rectangle in window pixels, x right and y down from the top-left corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float centreX() const { return x + width * 0.5f; }
    float centreY() const { return y + height * 0.5f; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    static UiRect Centred(float cx, float cy, float w, float h) {
        return {cx - w * 0.5f, cy - h * 0.5f, w, h};
    }
};

} // namespace gw
