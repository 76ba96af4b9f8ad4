#pragma once
#include "engine/math/Color.h"

namespace gw {

// How the immediate GUI writes a label or a button's caption.
struct GuiStyle {
    enum class Align { UpperLeft, MiddleCenter };
    int fontSize = 14;
    Color color = Color::white();
    Align alignment = Align::UpperLeft;
};

} // namespace gw
