#pragma once
#include "engine/core/Component.h"

namespace gw {

// A scene-event hook that drops the game into slow motion and leaves it there; the next scene
// change or result button sets the clock again.
class TimeControl : public Component {
  public:
    float SlowdownFactore = 0.05f;
    float SlowdownLenght = 2.0f;

    void DoSlowmotion();
};

} // namespace gw
