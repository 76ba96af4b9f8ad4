#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace gw {

// A UI picture or coloured panel; `fillAmount` crops it from one side (health bars, timers).
class Image : public Component {
  public:
    std::string sprite;
    Color color = Color::white();
    float fillAmount = 1.0f;
};

} // namespace gw
