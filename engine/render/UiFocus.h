#pragma once
#include "engine/core/Object.h"

namespace gw {

class GameObject;
class UiLayout;

// Keyboard and gamepad use of the interface's buttons: a focus that steps through the buttons
// that can be pressed and are not covered by anything above them, in drawing order, and presses
// the focused one.
class UiFocus {
  public:
    // Moves to the next (or previous) pressable button, wrapping round; from nothing, the first
    // (or last) of the biggest panel, so a briefing's or a dialog's button comes before a banner's.
    void Step(const UiLayout& layout, bool backwards = false);
    // Presses the focused button; with none focused (or it went away), focuses the first one
    // instead. Returns whether a button was pressed.
    bool Activate(const UiLayout& layout);
    // Drops the focus when its button can no longer be pressed.
    void Refresh(const UiLayout& layout);
    const GameObject* focused() const { return focused_.get(); }

  private:
    Ref<GameObject> focused_;
};

} // namespace gw
