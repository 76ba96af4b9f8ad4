#pragma once
#include <string>

#include "engine/core/Component.h"

namespace gw {

// An on-screen button that holds a key or virtual-joystick button down while pressed: the
// forklift's lift buttons hold "PageUp" / "PageDown", the combat scenes' buttons "Jump", "Fire1".
class TouchHoldButton : public Component {
  public:
    std::string buttonName;

    void OnPointerDown();
    void OnPointerUp();
    bool pressed() const { return pressed_; }

    // Hidden while held: release, or the key would stay down for good.
    void OnDisable() override;

  private:
    bool pressed_ = false;
};

} // namespace gw
