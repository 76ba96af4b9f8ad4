/*
 * Tests the current touches against a screen rectangle. Pressed and Released each pass their
 * phases to AnyTouchInside, which stops at the first touch that has a wanted phase and lies
 * inside. A touch that is moving counts for neither.
 */
#include "kits/shooter/TouchArea.h"

#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(TouchArea) {
    t.field("x", &TouchArea::x)
        .field("y", &TouchArea::y)
        .field("width", &TouchArea::width)
        .field("height", &TouchArea::height);
}

namespace {
template <class Phases> bool AnyTouchInside(const TouchArea& area, Phases wanted) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (wanted(touch.phase) && area.Contains(touch.position.x, touch.position.y)) return true;
    }
    return false;
}
} // namespace

bool TouchArea::Contains(float touchX, float touchY) const {
    // With a screen height of 720, a touch at 700 is 20 from the top. The edges count as inside.
    const float fromTop = screenHeight - touchY;
    return touchX >= x && touchX <= x + width && fromTop >= y && fromTop <= y + height;
}

bool TouchArea::Pressed() const {
    return AnyTouchInside(
        *this, [](Touch::Phase p) { return p == Touch::Phase::Began || p == Touch::Phase::Stationary; });
}

bool TouchArea::Released() const {
    return AnyTouchInside(
        *this, [](Touch::Phase p) { return p == Touch::Phase::Ended || p == Touch::Phase::Canceled; });
}

} // namespace gw
