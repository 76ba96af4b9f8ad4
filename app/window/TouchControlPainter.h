#pragma once
#include <vector>

#include "engine/render/ControlMode.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiRect.h"

struct ImDrawList;

namespace gw {

class GameObject;
class UiTextPainter;

// The on-screen sticks and touch buttons. On a touch screen, or once the mouse has used them,
// they are drawn as a phone shows them: a stick as a round base with a knob pushed as far as its
// axes are. Otherwise they stay active where the game put them but are not drawn; in their place
// small notes name the keys that do the same (from the controls table's mode in force).
// Everything else is left to the interface's own drawing.
class TouchControlPainter {
  public:
    explicit TouchControlPainter(const UiTextPainter& text) : text_(text) {}

    // False when the element is not part of an on-screen control.
    bool Draw(ImDrawList& list, const UiLayout::Element& element, float scale) const;
    // The on-screen control `object` belongs to (itself or an ancestor), or null.
    static const GameObject* ControlOf(const GameObject* object);
    // The keys the mode gives for what `control` does ("W / Up  Raise the boom" lines).
    static std::string KeyHint(const GameObject& control, const std::vector<const ControlMode*>& modes);
    // Every key of the mode in force (the last of `modes`), one "keys  what" line each.
    static std::string ModeHint(const std::vector<const ControlMode*>& modes);

    bool shown = false;
    std::vector<const ControlMode*> modes;
    // Panels that are on-screen controls as a whole (the phone's driving pedals and wheel).
    std::vector<const GameObject*> groups;
    // Whether the driving canvas's pictures are what the mode in force is played with, so its note
    // lists the mode's keys (an arm's sticks carry notes of their own).
    bool modeNote = false;

  private:
    void DrawNote(ImDrawList& list, const UiRect& rect, const std::string& hint, float scale) const;

    const UiTextPainter& text_;
};

} // namespace gw
