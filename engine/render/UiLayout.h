#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/UiRect.h"

namespace gw {

class GameObject;
class World;

// Where the scene's interface goes on the window. Interface objects are laid out in a reference
// screen of 1280 x 720 with the origin at its centre and y up: an element's Transform
// localPosition (x, y) is its centre relative to its parent's, and its localScale (x, y) its size
// in reference pixels. The reference screen is scaled to fit the window; elements placed towards
// an edge of it (beyond a quarter of its width or height from the centre, judged at the top
// level of their tree) keep their distance from that edge of the window, the rest keep theirs
// from the centre.
//
// An element whose scale is left at 1 x 1 gets the size of what it shows: a button fits its
// label, a text its lines, a bar the standard loading bar; an image centred on its parent fills
// it (the window, at the top), one off-centre wraps its children, and a lone one off-centre is
// a marker.
//
// A text never leaves its box: it wraps at the box's width and, when its lines are still too
// many, shrinks (down to half its size) until they fit; an unsized text is kept inside its
// panel and the window.
//
// An object belongs to the interface when its tree (from its scene root) holds interface
// components (Image, Text, Button, Slider) and nothing of the 3-D world (MeshRenderer, Terrain,
// Camera); texts inside 3-D objects are labels in the world.
class UiLayout {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // Width and height, in reference pixels, of `text` at `fontSize` when its lines wrap at
    // `wrapWidth` (rich-text tags take no room).
    using Measure = std::function<Vector2(const std::string& text, float fontSize, float wrapWidth)>;

    struct Element {
        GameObject* object;
        UiRect rect;
        float wrapWidth; // window pixels a text may use per line
        // The share of its own size a text is drawn at: below 1 when it would not fit its box
        // (its own size, or the panel it sits in) even wrapped.
        float textScale = 1.0f;
    };

    // `top` and `bottom` window pixels (each at most a quarter of the height) are kept free for
    // the ad banners: the interface is laid out in the window between them.
    void Build(const World& world, int windowWidth, int windowHeight, const Measure& measure,
               float top = 0.0f, float bottom = 0.0f);

    // Objects drawn over every other tree (a dialog of a tree loaded before a banner's): each with
    // its children goes to the end of the drawing order, in load order among themselves.
    std::function<bool(const GameObject&)> onTop;

    // In drawing order: every root in load order, each parent before its children, then the
    // trees `onTop` names.
    const std::vector<Element>& elements() const { return elements_; }
    const Element* Find(const GameObject* object) const;
    // Window pixels per reference pixel.
    float scale() const { return scale_; }
    // A window pixel in reference coordinates (centre origin, y up).
    Vector2 ToReference(float x, float y) const;
    // The topmost element under a window pixel that takes pointer presses (it has an image or a
    // button), or null. Texts let presses through.
    const Element* HitTest(float x, float y) const;

  private:
    void Place(GameObject& object, Vector2 parentRef, Vector2 anchor, const UiRect& parentRect, int depth,
               const Measure& measure, bool raised);
    UiRect Size(const GameObject& object, Vector2 reference, Vector2 anchor, const UiRect& parentRect,
                const Measure& measure) const;
    // The bounds of the children an off-centre image wraps; false when there are none.
    bool ChildBounds(const GameObject& object, Vector2 reference, Vector2 anchor, const Measure& measure,
                     UiRect& bounds) const;
    Vector2 WindowPoint(Vector2 reference, Vector2 anchor) const;
    // Fits a text element into `box` (window pixels): its scale, and for unsized texts its rect.
    void Fit(Element& e, const UiRect& box, bool sized, const Measure& measure) const;

    std::vector<Element> elements_;
    std::vector<Element> raised_; // the `onTop` trees, while the layout is built
    float scale_ = 1.0f;
    float width_ = kReferenceWidth;
    float height_ = kReferenceHeight;
    float top_ = 0.0f;
};

} // namespace gw
