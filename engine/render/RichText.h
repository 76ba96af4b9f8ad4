#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace gw {

// The rich-text tags interface texts carry: <size=N>, <color=#RRGGBB[AA]> or <color=name>, and
// <b> / <i> (drawn plain). Tags nest and close in order; anything that is not one of them is text.
// Lines break at '\n'.
class RichText {
  public:
    struct Run {
        std::string text;
        std::optional<float> size;  // a size tag's, else the component's
        std::optional<Color> color; // a colour tag's, else the component's
        bool operator==(const Run&) const = default;
    };
    using Line = std::vector<Run>;

    static std::vector<Line> Parse(std::string_view text);
};

} // namespace gw
