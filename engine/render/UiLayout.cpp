/*
 * Turns the active interface trees of a world into a flat list of window rectangles in drawing
 * order. Build sets the scale and walks the roots; Place handles an object before its children,
 * asking Size for its rectangle and Fit to squeeze a bare text into its box. Size and ChildBounds
 * call each other, because an off-centre image is as big as what it holds. Positions are summed in
 * reference pixels with y up, and WindowPoint converts them to window pixels with y down. Pointers
 * from Find and HitTest point into the list, so they hold only until the next Build.
 */
#include "engine/render/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gw {
namespace {

// A quarter of the reference screen is 320 across and 180 up or down. The constants here are in
// reference pixels, apart from the two text scale factors.
constexpr float kEdgeX = UiLayout::kReferenceWidth / 4.0f;
constexpr float kEdgeY = UiLayout::kReferenceHeight / 4.0f;
constexpr float kMarkerSize = 32.0f;
constexpr float kWrapPadding = 24.0f;
constexpr float kLoadingBarWidth = 600.0f;
constexpr float kLoadingBarHeight = 28.0f;
constexpr float kUnboundedTextWidth = 1100.0f;
constexpr float kSmallestTextScale = 0.5f;
constexpr float kTextScaleStep = 0.92f;

template <class T> const T* Shown(const GameObject& o) {
    const T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Disabled components count here, unlike in Shown, so switching one off does not change which side
// its tree belongs to.
bool HasInterface(const GameObject& o) {
    return o.GetComponent<Image>() || o.GetComponent<Text>() || o.GetComponent<Button>() ||
           o.GetComponent<Slider>();
}

bool HasWorld(const GameObject& o) {
    return o.GetComponent<MeshRenderer>() || o.GetComponent<Terrain>() || o.GetComponent<Camera>();
}

// Whole trees are judged, active or not, so a panel does not change sides when it is shown.
void Survey(const GameObject& o, bool& ui, bool& world) {
    ui = ui || HasInterface(o);
    world = world || HasWorld(o);
    for (const Transform* child : o.transform()->children())
        Survey(*child->gameObject(), ui, world);
}

// One axis off 1 is enough: a scale of (300, 1) is taken as a size 300 wide and 1 high.
bool Sized(const GameObject& o) {
    const Vector3 s = o.transform()->localScale();
    return std::fabs(s.x - 1.0f) > 1e-4f || std::fabs(s.y - 1.0f) > 1e-4f;
}

Vector2 Local(const GameObject& o) {
    const Vector3 p = o.transform()->localPosition();
    return {p.x, p.y};
}

// The limits are inclusive: x = 320 keeps to the right edge, 319 to the centre. For y, 1 means the
// top, as reference y points up.
float AnchorOf(float v, float edge) {
    return v >= edge ? 1.0f : (v <= -edge ? -1.0f : 0.0f);
}

// An unsized plain image at its parent's centre covers the parent.
bool FillsParent(const GameObject& o) {
    return !Sized(o) && Shown<Image>(o) && !Shown<Button>(o) && !Shown<Slider>(o) &&
           Local(o) == Vector2::zero();
}

const Text* LabelOf(const GameObject& o) {
    if (const Text* own = Shown<Text>(o)) return own;
    const Text* child = o.GetComponentInChildren<Text>();
    // Just the one text the search returns is tried; if it is disabled, the button counts as
    // having no label.
    return child && child->enabled() ? child : nullptr;
}

// Rectangles that do not meet give zero width or height, which Fit takes as no box and leaves the
// text alone.
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    return {x0, y0, std::max(std::min(a.right(), b.right()) - x0, 0.0f),
            std::max(std::min(a.bottom(), b.bottom()) - y0, 0.0f)};
}

UiRect Union(const UiRect& a, const UiRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

} // namespace

void UiLayout::Build(const World& world, int windowWidth, int windowHeight, const Measure& measure, float top,
                     float bottom) {
    elements_.clear();
    width_ = static_cast<float>(std::max(windowWidth, 1));
    top_ = std::clamp(top, 0.0f, static_cast<float>(windowHeight) * 0.25f);
    bottom = std::clamp(bottom, 0.0f, static_cast<float>(windowHeight) * 0.25f);
    // The floor of 1 pixel here and on the width keeps scale_ above zero, since ToReference
    // divides by it. A 1920 x 1080 window with 90 kept free at the top leaves 990, so the scale is
    // min(1.5, 1.375) = 1.375.
    height_ = std::max(static_cast<float>(windowHeight) - top_ - bottom, 1.0f);
    scale_ = std::min(width_ / kReferenceWidth, height_ / kReferenceHeight);
    const UiRect window{0.0f, top_, width_, height_};
    for (GameObject* root : world.Roots()) {
        if (!root->activeInHierarchy()) continue;
        bool ui = false, inWorld = false;
        Survey(*root, ui, inWorld);
        if (ui && !inWorld) Place(*root, Vector2::zero(), Vector2::zero(), window, 0, measure, false);
    }
    // Appended after the last root, the raised trees are drawn last and, as HitTest reads from the
    // back, are hit first.
    elements_.insert(elements_.end(), raised_.begin(), raised_.end());
    raised_.clear();
}

Vector2 UiLayout::WindowPoint(Vector2 reference, Vector2 anchor) const {
    // The slack is the room between the scaled reference screen and the window's edge. In a 1600 x
    // 720 window the scale is 1 and slackX 160, so x = 600 anchored right lands at 800 + 160 + 600
    // = 1560, still 40 from the edge as in the reference screen.
    const float slackX = width_ * 0.5f - kReferenceWidth * 0.5f * scale_;
    const float slackY = height_ * 0.5f - kReferenceHeight * 0.5f * scale_;
    return {width_ * 0.5f + anchor.x * slackX + reference.x * scale_,
            top_ + height_ * 0.5f - anchor.y * slackY - reference.y * scale_};
}

// Undoes WindowPoint for anchor 0 alone. In the 1600 x 720 case, 1560 gives 760, not the 600 of an
// element anchored right.
Vector2 UiLayout::ToReference(float x, float y) const {
    return {(x - width_ * 0.5f) / scale_, (top_ + height_ * 0.5f - y) / scale_};
}

void UiLayout::Place(GameObject& object, Vector2 parentRef, Vector2 anchor, const UiRect& parentRect,
                     int depth, const Measure& measure, bool raised) {
    if (!object.activeInHierarchy()) return;
    // Once set, the flag passes down to the whole subtree, so children stay with their raised
    // parent.
    raised = raised || (onTop && onTop(object));
    const Vector2 reference = parentRef + Local(object);
    // The top of a tree (the canvas and what sits directly on it) decides the edge it keeps to.
    if (depth <= 1) anchor = {AnchorOf(reference.x, kEdgeX), AnchorOf(reference.y, kEdgeY)};
    const UiRect rect = Size(object, reference, anchor, parentRect, measure);
    const float wrap =
        Shown<Text>(object) && Sized(object) ? rect.width : parentRect.width - kWrapPadding * scale_;
    Element e{&object, rect, std::max(wrap, 1.0f)};
    if (Shown<Text>(object) && !Shown<Image>(object) && !Shown<Button>(object) && !Shown<Slider>(object)) {
        // A text placed inside its panel stays in it; one set beside its parent keeps to the window.
        const UiRect window{0.0f, top_, width_, height_};
        const bool inParent = parentRect.Contains(rect.centreX(), rect.centreY());
        Fit(e, Intersect(Sized(object) ? rect : (inParent ? parentRect : window), window), Sized(object),
            measure);
    }
    (raised ? raised_ : elements_).push_back(e);
    // The children get the rectangle from before Fit, so sliding a text back into its box does not
    // change the box they are laid out in. The parent is pushed first, which puts it beneath them.
    for (Transform* child : object.transform()->children())
        Place(*child->gameObject(), reference, anchor, rect, depth + 1, measure, raised);
}

// The order of the cases is the rule: an explicit scale beats any content, and an object with
// several components is sized as a button, then slider, then image, then text.
UiRect UiLayout::Size(const GameObject& o, Vector2 reference, Vector2 anchor, const UiRect& parentRect,
                      const Measure& measure) const {
    const Vector2 c = WindowPoint(reference, anchor);
    const float s = scale_;
    if (Sized(o)) {
        const Vector3 size = o.transform()->localScale();
        return UiRect::Centred(c.x, c.y, std::fabs(size.x) * s, std::fabs(size.y) * s);
    }
    if (Shown<Button>(o)) {
        const Text* label = LabelOf(o);
        if (!label) return UiRect::Centred(c.x, c.y, 160.0f * s, 60.0f * s);
        const float fs = static_cast<float>(label->fontSize);
        const Vector2 t = measure(label->text, fs, kUnboundedTextWidth);
        // At font size 20 a label of 100 x 24 gives a button of 132 x 48, while one 10 wide is
        // raised to the minimum of 60.
        return UiRect::Centred(c.x, c.y, std::max(t.x + 1.6f * fs, 3.0f * fs) * s,
                               std::max(t.y + 1.2f * fs, 2.2f * fs) * s);
    }
    if (Shown<Slider>(o)) return UiRect::Centred(c.x, c.y, kLoadingBarWidth * s, kLoadingBarHeight * s);
    if (Shown<Image>(o)) {
        if (Local(o) == Vector2::zero()) return parentRect;
        UiRect bounds;
        if (ChildBounds(o, reference, anchor, measure, bounds)) {
            const float pad = kWrapPadding * s;
            // Centred on the element, wide enough to hold its children on either side.
            const float halfW = std::max(c.x - bounds.x, bounds.right() - c.x) + pad;
            const float halfH = std::max(c.y - bounds.y, bounds.bottom() - c.y) + pad;
            // With the centre at 500, children from 450 to 700 and a pad of 24, the half width is
            // max(50, 200) + 24 = 224, so the image is 448 wide.
            return UiRect::Centred(c.x, c.y, halfW * 2.0f, halfH * 2.0f);
        }
        return UiRect::Centred(c.x, c.y, kMarkerSize * s, kMarkerSize * s);
    }
    if (const Text* text = Shown<Text>(o)) {
        // The parent's width is in window pixels, and is divided by the scale because `measure`
        // works in reference pixels.
        const float wrap = std::min(parentRect.width / s - kWrapPadding, kUnboundedTextWidth);
        const Vector2 t = measure(text->text, static_cast<float>(text->fontSize), std::max(wrap, 1.0f));
        return UiRect::Centred(c.x, c.y, t.x * s, t.y * s);
    }
    // An object showing nothing passes its parent's rectangle on, so a plain grouping object does
    // not narrow its children's box.
    return parentRect;
}

// The element must hold a Text. Box and wrap width are in window pixels, while measuring is in
// reference pixels, hence the factors of s.
void UiLayout::Fit(Element& e, const UiRect& box, bool sized, const Measure& measure) const {
    const Text& text = *e.object->GetComponent<Text>();
    if (text.text.empty() || box.width <= 0.0f || box.height <= 0.0f) return;
    const float s = scale_;
    const float wrap = std::max(std::min(e.wrapWidth, box.width), 1.0f);
    const float full = static_cast<float>(text.fontSize);
    float f = 1.0f;
    Vector2 t = measure(text.text, full, wrap / s);
    // Measured at each step: wrapping at a smaller size changes where the lines break.
    while (f > kSmallestTextScale && (t.x * s > wrap + 0.5f || t.y * s > box.height + 0.5f)) {
        // The scales tried run 0.92, 0.846 and so on; the ninth would be 0.47 and is raised to
        // 0.5, which ends the loop even if the text is still too big.
        f = std::max(f * kTextScaleStep, kSmallestTextScale);
        t = measure(text.text, full * f, wrap / s);
    }
    e.textScale = f;
    e.wrapWidth = wrap;
    if (sized) return;
    // An unsized text is as big as its lines, slid back inside its box where it pokes out.
    UiRect r = UiRect::Centred(e.rect.centreX(), e.rect.centreY(), t.x * s, t.y * s);
    // When the text is wider than the box, the upper limit would fall below the lower one, which
    // std::clamp does not allow. The max makes them equal, and the text starts at the box's left
    // edge.
    r.x = std::clamp(r.x, box.x, std::max(box.right() - r.width, box.x));
    r.y = std::clamp(r.y, box.y, std::max(box.bottom() - r.height, box.y));
    e.rect = r;
}

bool UiLayout::ChildBounds(const GameObject& o, Vector2 reference, Vector2 anchor, const Measure& measure,
                           UiRect& bounds) const {
    bool any = false;
    // The children's own sizes cannot wait for this one: they are measured against a wide box.
    const Vector2 c = WindowPoint(reference, anchor);
    const UiRect provisional =
        UiRect::Centred(c.x, c.y, kUnboundedTextWidth * scale_, kReferenceHeight * scale_);
    for (const Transform* t : o.transform()->children()) {
        const GameObject& child = *t->gameObject();
        // A child that fills its parent would report the provisional box and blow the bounds up to
        // it, so it is left out.
        if (!child.activeSelf() || FillsParent(child)) continue;
        const Vector2 childRef = reference + Local(child);
        UiRect r;
        if (HasInterface(child)) {
            // A child without interface components has no size of its own, so the branch below
            // takes the bounds of its children instead.
            r = Size(child, childRef, anchor, provisional, measure);
        } else if (!ChildBounds(child, childRef, anchor, measure, r)) {
            continue;
        }
        // The first rectangle replaces the bounds instead of joining them, so whatever the
        // caller's variable held does not count.
        bounds = any ? Union(bounds, r) : r;
        any = true;
    }
    return any;
}

const UiLayout::Element* UiLayout::Find(const GameObject* object) const {
    for (const Element& e : elements_)
        if (e.object == object) return &e;
    return nullptr;
}

const UiLayout::Element* UiLayout::HitTest(float x, float y) const {
    // Read from the back, the first match is the one drawn last. Colour is not looked at, so a
    // fully transparent image still takes the press.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->rect.Contains(x, y)) continue;
        if (Shown<Image>(*it->object) || Shown<Button>(*it->object)) return &*it;
    }
    return nullptr;
}

} // namespace gw
