#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/UiLayout.h"

struct ImDrawList;

namespace gw {

class GameObject;
class UiSprites;
class UiTextPainter;

// Draws the interface the layout placed: images and panels as coloured boxes or, when their
// sprite has a picture, the picture tinted by their colour (a fill amount crops either from the
// left), buttons as rounded keys that darken while pressed and dim when they
// cannot be pressed, sliders as bars, texts centred in their boxes. Parts of the game may draw
// an element their own way (a stick with its knob, say) through `custom`.
class UiPainter {
  public:
    // Returns true when it drew the element itself.
    using Custom = std::function<bool(ImDrawList& list, const UiLayout::Element& element, float scale)>;

    UiPainter(const UiTextPainter& text, UiSprites* sprites = nullptr) : text_(text), sprites_(sprites) {}

    void Draw(ImDrawList& list, const UiLayout& layout, const GameObject* pressed,
              const GameObject* focused) const;
    Custom custom;

    // Where a picture of width x height pixels goes in `box`: as large as fits without changing
    // its proportions, centred. The layout scales the reference screen evenly, so the elements
    // placed over a picture (the consent page's buttons) land on what it shows at any window
    // shape; the strips the box has to spare repeat the picture's edge.
    static UiRect PictureRect(const UiRect& box, int width, int height);

  private:
    void DrawElement(ImDrawList& list, const UiLayout::Element& e, float scale, bool pressed,
                     bool focused) const;
    const UiTextPainter& text_;
    UiSprites* sprites_;
};

} // namespace gw
