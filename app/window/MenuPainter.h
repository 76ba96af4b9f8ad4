#pragma once
#include "engine/render/UiLayout.h"

struct ImDrawList;

namespace gw {

class UiTextPainter;

// The menus' own touches: a mission tile shows its number readably whether open or locked, a
// lock mark when locked, the machine of its mission as a small drawing, and a ring when it is
// the newest open one; the main menu's machine spot gets its excavator unless the live site shows
// through (see liveBackdrop). Everything else is left
// to the interface's own drawing.
class MenuPainter {
  public:
    enum class Machine { None, Tractor, TractorTrailer, Truck, Excavator, Loader, BigTruck, Forklift };

    explicit MenuPainter(const UiTextPainter& text) : text_(text) {}

    // False when the element is not one of the menus'.
    bool Draw(ImDrawList& list, const UiLayout::Element& element, float scale) const;
    // The machine a mission (0-based, as --mission counts) is played with.
    static Machine MachineOf(int mission);
    // A small side view of `machine` filling `box`.
    static void DrawMachine(ImDrawList& list, Machine machine, const UiRect& box, unsigned colour);

    const UiLayout* layout = nullptr; // this frame's, to find a part's tile
    // The main menu's live site is drawn behind the interface: its machine spot stays clear and
    // its background only shades the buttons' side and the title.
    bool liveBackdrop = false;

  private:
    const UiTextPainter& text_;
};

} // namespace gw
