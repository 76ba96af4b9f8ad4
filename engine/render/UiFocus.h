#pragma once
#include <string>
#include <vector>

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
    // (or last) of the biggest panel, so a briefing's or a dialog's button comes before a banner's,
    // passing over those that call one of the `NeverFirst` operations while it has others.
    void Step(const UiLayout& layout, bool backwards = false);
    // Moves to the nearest pressable button that lies the way (dx, dy) points (screen pixels, y
    // down) from the focused one, favouring those straight that way; stays where there is none.
    // From nothing it chooses as a first step does.
    void StepToward(const UiLayout& layout, float dx, float dy);
    void NeverFirst(std::vector<std::string> operations) { neverFirst_ = std::move(operations); }
    // Presses the focused button; with none focused (or it went away), focuses the first one
    // instead. Returns whether a button was pressed.
    bool Activate(const UiLayout& layout);
    // When the focused button can no longer be pressed, the focus moves to the pressable button
    // now in its place (a page swapped for its twin, a tick box for its ticked copy), so it stays
    // where the player moved it; with none there it is dropped. A press swaps the page after the
    // layout was made, so the place is looked at again in the next frame's layout too.
    void Refresh(const UiLayout& layout);
    const GameObject* focused() const { return focused_.get(); }
    // Presses the first button on screen (pressable, uncovered) whose click calls one of
    // `operations`, as a key standing in for it: the focus stays where it is. Returns whether one
    // was pressed.
    static bool PressCalling(const UiLayout& layout, const std::vector<std::string>& operations);

  private:
    void Focus(GameObject* button, const UiLayout& layout);

    std::vector<GameObject*> FirstChoices(const UiLayout& layout,
                                          const std::vector<GameObject*>& buttons) const;

    Ref<GameObject> focused_;
    std::vector<std::string> neverFirst_;
    float spotX_ = 0.0f, spotY_ = 0.0f; // the focused button's centre when it was last laid out
    int looks_ = 0;                     // refreshes left to find a lost focus's twin in its place
};

} // namespace gw
