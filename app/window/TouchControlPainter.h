#pragma once
#include "engine/render/UiLayout.h"

struct ImDrawList;

namespace gw {

// Draws the on-screen sticks as a phone shows them: a round base and a knob pushed as far as
// the stick's axes are, by a finger, the keys or a gamepad. Everything else is left to the interface's own drawing.
class TouchControlPainter {
public:
    static bool Draw(ImDrawList& list, const UiLayout::Element& element, float scale);
};

} // namespace gw
