/*
 * Draws the world's enabled, non-empty texts over the 3-D picture at the places their objects
 * project to. Each text is sized by its distance from the eye, measured at that size, moved inside
 * the window's margins and drawn twice, shadow first.
 */
#include "engine/render/WorldLabels.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderView.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiTextPainter.h"
#include "engine/ui/Text.h"

namespace gw {

void WorldLabels::Draw(ImDrawList& list, const World& world, const RenderView& view, const UiLayout& layout,
                       const UiTextPainter& text) {
    for (const Text* t : world.FindObjectsOfType<Text>()) {
        // Texts the layout has placed belong to the flat interface and are left out here, or they
        // would appear twice.
        if (!t->enabled() || t->text.empty() || layout.Find(t->gameObject())) continue;
        const Vector3 at = t->transform()->position();
        const float distance = Vector3::Distance(at, view.eye);
        if (distance > kFarthest) continue;
        float x = 0.0f, y = 0.0f;
        if (!view.ToScreen(at, x, y)) continue;
        // At scale 1 a font size of 24 gives 12 pixels at 24 metres and 48 at 6. The floor of 1
        // metre avoids dividing by zero at the eye.
        const float size = std::clamp(static_cast<float>(t->fontSize) * kNaturalDistance /
                                          std::max(distance, 1.0f) * layout.scale(),
                                      11.0f, 64.0f);
        const float wrap = std::min(420.0f * layout.scale(), static_cast<float>(view.width) - 2.0f * kMargin);
        // Kept whole on the screen: a label near an edge slides in rather than running off it.
        const Vector2 extent = text.Measure(t->text, size, wrap);
        UiRect box = UiRect::Centred(x, y, extent.x, extent.y);
        // The inner max keeps the upper limit from falling below the lower, which std::clamp does
        // not allow. A label too wide for the window starts at the left margin.
        box.x = std::clamp(box.x, kMargin,
                           std::max(static_cast<float>(view.width) - kMargin - box.width, kMargin));
        box.y = std::clamp(box.y, kMargin,
                           std::max(static_cast<float>(view.height) - kMargin - box.height, kMargin));
        // A dark copy under the text keeps it readable on sky and on sand alike.
        text.Draw(list, {box.x + 2.0f, box.y + 2.0f, box.width, box.height}, t->text, size,
                  {0.0f, 0.0f, 0.0f, 0.7f}, wrap);
        text.Draw(list, box, t->text, size, t->color, wrap);
    }
}

} // namespace gw
