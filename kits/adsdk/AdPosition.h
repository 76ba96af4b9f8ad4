#pragma once

namespace gw {

// Where a banner view sits on the screen; the numbers are part of the SDK's interface.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

} // namespace gw
