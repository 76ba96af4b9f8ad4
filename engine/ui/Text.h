#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace gw {

// A line or block of UI text. Rich-text size tags are kept as written; the renderer reads them.
class Text : public Component {
  public:
    std::string text;
    int fontSize = 24;
    Color color = Color::white();
};

} // namespace gw
