#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"

namespace gw {

// A pressable UI element. A press runs `onClick` when the button is interactable and shown.
class Button : public Component {
  public:
    bool interactable = true;
    Event onClick;

    bool CanPress() const { return interactable && isActiveAndEnabled(); }
    // Returns false (and runs nothing) when the button cannot be pressed.
    bool Press();
};

} // namespace gw
