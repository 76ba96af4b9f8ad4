/*
 * Paints a built layout into an ImGui draw list, element by element in the layout's order, so
 * later elements cover earlier ones. Draw offers an element to the `custom` hook first, if one is
 * set, and DrawElement paints those it does not take. Within an element the order is body, focus
 * ring, then text. Rectangles arrive in window pixels, while corner radii, line widths and font
 * sizes are reference sizes multiplied by the scale.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cstdint>

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/render/UiSprites.h"
#include "engine/render/UiTextPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gw {
namespace {

ImU32 Pack(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}

// Alpha is kept, so a shaded colour is darker but no more see-through.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

template <class T> const T* Shown(const GameObject& o) {
    const T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The picture fitted into its box (UiPainter::PictureRect), cropped from the left by `fill`.
void DrawPicture(ImDrawList& list, const UiSprites::Picture& picture, const UiRect& box, float fill,
                 ImU32 tint) {
    const auto texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture.texture));
    const UiRect p = UiPainter::PictureRect(box, picture.width, picture.height);
    // `fill` cuts both the rectangle and the texture coordinate, so the picture is cropped, not
    // squashed: 0.25 shows its left quarter at the usual proportions.
    list.AddImage(texture, {p.x, p.y}, {p.x + p.width * fill, p.bottom()}, {0.0f, 0.0f}, {fill, 1.0f}, tint);
    if (fill < 1.0f) return;
    // The spare strips: the middle of the picture's first and last rows (or columns), stretched.
    const float u = 0.5f / static_cast<float>(picture.width), v = 0.5f / static_cast<float>(picture.height);
    // Half a texel in is the centre of the outer row, 0.01 for a picture 50 rows high, so
    // filtering mixes in no neighbouring row. As the picture fills its box along one axis,
    // normally one pair of strips is drawn at most.
    if (p.y > box.y) {
        list.AddImage(texture, {box.x, box.y}, {box.right(), p.y}, {0.0f, v}, {1.0f, v}, tint);
        list.AddImage(texture, {box.x, p.bottom()}, {box.right(), box.bottom()}, {0.0f, 1.0f - v},
                      {1.0f, 1.0f - v}, tint);
    }
    if (p.x > box.x) {
        list.AddImage(texture, {box.x, box.y}, {p.x, box.bottom()}, {u, 0.0f}, {u, 1.0f}, tint);
        list.AddImage(texture, {p.right(), box.y}, {box.right(), box.bottom()}, {1.0f - u, 0.0f},
                      {1.0f - u, 1.0f}, tint);
    }
}

} // namespace

UiRect UiPainter::PictureRect(const UiRect& box, int width, int height) {
    // An empty picture or box has no proportions to keep, and the division below needs a size
    // above zero.
    if (width <= 0 || height <= 0 || box.width <= 0.0f || box.height <= 0.0f) return box;
    // A 100 x 50 picture in a 300 x 100 box gets min(3, 2) = 2, so it is drawn 200 x 100 with 50
    // spare on either side.
    const float s = std::min(box.width / static_cast<float>(width), box.height / static_cast<float>(height));
    return UiRect::Centred(box.centreX(), box.centreY(), static_cast<float>(width) * s,
                           static_cast<float>(height) * s);
}

void UiPainter::Draw(ImDrawList& list, const UiLayout& layout, const GameObject* pressed,
                     const GameObject* focused) const {
    for (const UiLayout::Element& e : layout.elements())
        if (!custom || !custom(list, e, layout.scale()))
            DrawElement(list, e, layout.scale(), e.object == pressed, e.object == focused);
}

void UiPainter::DrawElement(ImDrawList& list, const UiLayout::Element& e, float scale, bool pressed,
                            bool focused) const {
    const GameObject& o = *e.object;
    const UiRect& r = e.rect;
    const Button* button = Shown<Button>(o);
    const float rounding = button ? 8.0f * scale : 0.0f;
    // The body hangs on the image: a button or slider without an enabled one shows no bar or
    // background, just the focus ring and any text.
    if (const Image* image = Shown<Image>(o)) {
        Color c = image->color;
        if (button && !button->interactable) c = {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a * 0.8f};
        // Applied after the dimming above, so the two multiply.
        if (pressed) c = Shade(c, 0.75f);
        if (const Slider* slider = Shown<Slider>(o)) {
            const float span = slider->maxValue - slider->minValue;
            // A range that is empty or reversed shows as an empty bar instead of being divided by.
            // With a range of 0 to 200, a value of 50 gives 0.25.
            const float f =
                span > 0.0f ? std::clamp((slider->value() - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
            const float round = r.height * 0.5f;
            list.AddRectFilled({r.x, r.y}, {r.right(), r.bottom()}, Pack(Shade(c, 0.3f)), round);
            // The filled part is at least as wide as the bar is high, which leaves room for its
            // round ends: at 1% a 600 x 28 bar fills 28, not 6. At 0 nothing is drawn.
            if (f > 0.0f)
                list.AddRectFilled({r.x, r.y}, {r.x + std::max(r.width * f, r.height), r.bottom()}, Pack(c),
                                   round);
        } else {
            const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            const UiSprites::Picture picture =
                sprites_ ? sprites_->PictureFor(o, *image) : UiSprites::Picture{};
            // Without a texture, the same fill is drawn as a plain rectangle in the image's
            // colour.
            if (picture.texture && fill > 0.0f)
                DrawPicture(list, picture, r, fill, Pack(c));
            else if (c.a > 0.0f && fill > 0.0f)
                list.AddRectFilled({r.x, r.y}, {r.x + r.width * fill, r.bottom()}, Pack(c), rounding);
            // The outline goes round the full rectangle whatever the fill, and is opaque even on a
            // half-transparent button; a fully transparent one gets none.
            if (button && c.a > 0.0f)
                list.AddRect({r.x, r.y}, {r.right(), r.bottom()}, Pack(Shade({c.r, c.g, c.b, 1.0f}, 0.6f)),
                             rounding, 0, 2.0f * scale);
        }
    }
    if (focused) {
        // White inside a dark edge: it stands out on a light panel as well as on a dark one.
        const float g = 3.0f * scale, edge = 2.0f * scale;
        // At scale 1 the dark line is centred 5 pixels out and 4 thick, the white one 3 out and 3
        // thick. White must come second: it covers the inner part of the dark line and leaves a
        // rim outside.
        list.AddRect({r.x - g - edge, r.y - g - edge}, {r.right() + g + edge, r.bottom() + g + edge},
                     IM_COL32(20, 24, 32, 235), rounding + g + edge, 0, 2.0f * edge);
        list.AddRect({r.x - g, r.y - g}, {r.right() + g, r.bottom() + g}, IM_COL32(255, 255, 255, 235),
                     rounding + g, 0, g);
    }
    // The wrap width is already in window pixels, so unlike the font size it is not scaled again.
    if (const Text* t = Shown<Text>(o); t && !t->text.empty())
        text_.Draw(list, r, t->text, static_cast<float>(t->fontSize) * scale * e.textScale, t->color,
                   e.wrapWidth);
}

} // namespace gw
