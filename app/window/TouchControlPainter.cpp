#include "app/window/TouchControlPainter.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "kits/controls/TouchJoystick.h"

namespace gw {

bool TouchControlPainter::Draw(ImDrawList& list, const UiLayout::Element& e, float scale) {
    const TouchJoystick* stick = e.object->GetComponent<TouchJoystick>();
    if (!stick || !stick->enabled()) return false;
    const Image* image = e.object->GetComponent<Image>();
    const Color c = image ? image->color : Color{0.1f, 0.1f, 0.1f, 0.85f};
    const ImVec2 centre(e.rect.centreX(), e.rect.centreY());
    const float radius = std::min(e.rect.width, e.rect.height) * 0.5f;
    list.AddCircleFilled(centre, radius, ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * 0.8f)), 48);
    list.AddCircle(centre, radius, IM_COL32(255, 255, 255, 90), 48, 2.0f * scale);
    // Where the knob may go: the stick's full deflection, as far as the base allows.
    const float reach = std::min(stick->radius * scale, radius * 0.62f);
    // The knob shows the stick's axes, so it moves for the keys and the pad as well.
    const Vector2 d{std::clamp(Input::GetAxisRaw(stick->horizontalAxis), -1.0f, 1.0f),
                    std::clamp(Input::GetAxisRaw(stick->verticalAxis), -1.0f, 1.0f)};
    const ImVec2 knob(centre.x + d.x * reach, centre.y - d.y * reach);
    list.AddCircleFilled(knob, radius * 0.38f, IM_COL32(235, 235, 235, 210), 32);
    list.AddCircle(knob, radius * 0.38f, IM_COL32(40, 40, 40, 200), 32, 2.0f * scale);
    return true;
}

} // namespace gw
