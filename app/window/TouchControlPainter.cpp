#include "app/window/TouchControlPainter.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/ControlNames.h"
#include "engine/render/UiTextPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/controls/TouchAxisButton.h"
#include "kits/controls/TouchHoldButton.h"
#include "kits/controls/TouchJoystick.h"
#include "kits/vehicle/DrivingButtons.h"

namespace gw {
namespace {

bool IsControl(const GameObject& o) {
    return o.GetComponent<TouchJoystick>() || o.GetComponent<TouchAxisButton>() ||
           o.GetComponent<TouchHoldButton>();
}

// Whether `a` is what the control does: the same axis the same way, or the same held key.
bool Does(const ControlAction& a, const GameObject& control) {
    const auto names = [&](const std::string& n) {
        return std::find(a.target.names.begin(), a.target.names.end(), n) != a.target.names.end();
    };
    if (const auto* stick = control.GetComponent<TouchJoystick>())
        return a.target.kind == ControlTarget::Kind::Axis &&
               (names(stick->horizontalAxis) || names(stick->verticalAxis) ||
                (!stick->horizontalAxis2.empty() && names(stick->horizontalAxis2)));
    if (const auto* button = control.GetComponent<TouchAxisButton>())
        return a.target.kind == ControlTarget::Kind::Axis && names(button->axisName) &&
               (a.target.value > 0.0f) == (button->axisValue > 0.0f);
    if (const auto* button = control.GetComponent<TouchHoldButton>())
        return a.target.kind == ControlTarget::Kind::Key && names(button->buttonName);
    return false;
}

void DrawStick(ImDrawList& list, const UiLayout::Element& e, const TouchJoystick& stick, float scale) {
    const Image* image = e.object->GetComponent<Image>();
    const Color c = image ? image->color : Color{0.1f, 0.1f, 0.1f, 0.85f};
    const ImVec2 centre(e.rect.centreX(), e.rect.centreY());
    const float radius = std::min(e.rect.width, e.rect.height) * 0.5f;
    list.AddCircleFilled(centre, radius, ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * 0.8f)),
                         48);
    list.AddCircle(centre, radius, IM_COL32(255, 255, 255, 90), 48, 2.0f * scale);
    // Where the knob may go: the stick's full deflection, as far as the base allows.
    const float reach = std::min(stick.radius * scale, radius * 0.62f);
    // The knob shows the stick's axes, so it moves for the keys and the pad as well.
    const Vector2 d{std::clamp(Input::GetAxisRaw(stick.horizontalAxis), -1.0f, 1.0f),
                    std::clamp(Input::GetAxisRaw(stick.verticalAxis), -1.0f, 1.0f)};
    const ImVec2 knob(centre.x + d.x * reach, centre.y - d.y * reach);
    list.AddCircleFilled(knob, radius * 0.38f, IM_COL32(235, 235, 235, 210), 32);
    list.AddCircle(knob, radius * 0.38f, IM_COL32(40, 40, 40, 200), 32, 2.0f * scale);
}

// A plain panel the on-screen controls sit on (the pedals' and arrows' backing).
bool HoldsControls(const GameObject& o) {
    if (!o.GetComponent<Image>() || o.GetComponent<Button>() || o.GetComponent<Text>()) return false;
    return o.GetComponentInChildren<TouchJoystick>(true) || o.GetComponentInChildren<TouchAxisButton>(true) ||
           o.GetComponentInChildren<TouchHoldButton>(true);
}

// The driving canvas's group of widgets that `o` is (the wheel, the pedals, the stick), if any.
bool IsDrivingGroup(const GameObject& o) {
    const Transform* parent = o.transform()->parent();
    const DrivingButtons* buttons = parent ? parent->gameObject()->GetComponent<DrivingButtons>() : nullptr;
    if (!buttons) return false;
    for (const Ref<GameObject>* g : {&buttons->touchButtonsGroup, &buttons->tiltGroup,
                                     &buttons->steeringWheelGroup, &buttons->joystickGroup})
        if (g->get() == &o) return true;
    return false;
}

std::string KeyLine(const ControlAction& a) {
    return ControlNames::List(a.keyboard) + "  " + a.what;
}

} // namespace

const GameObject* TouchControlPainter::ControlOf(const GameObject* o) {
    for (; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (IsControl(*o)) return o;
    return nullptr;
}

std::string TouchControlPainter::KeyHint(const GameObject& control,
                                         const std::vector<const ControlMode*>& modes) {
    std::string hint;
    for (const ControlMode* mode : modes)
        for (const ControlAction& a : mode->actions) {
            if (a.keyboard.empty() || !Does(a, control)) continue;
            if (!hint.empty()) hint += "\n";
            hint += KeyLine(a);
        }
    return hint;
}

std::string TouchControlPainter::ModeHint(const std::vector<const ControlMode*>& modes) {
    std::string hint;
    // The mode in force comes last; the keys that work everywhere are in F1.
    if (modes.size() < 2) return hint;
    for (const ControlAction& a : modes.back()->actions) {
        if (a.keyboard.empty()) continue;
        if (!hint.empty()) hint += "\n";
        hint += KeyLine(a);
    }
    return hint;
}

bool TouchControlPainter::Draw(ImDrawList& list, const UiLayout::Element& e, float scale) const {
    const GameObject* control = ControlOf(e.object);
    if (!control) {
        if (shown) return false;
        // The phone's wheel and pedals are drawn by the game as pictures: hidden, the keys of the
        // whole mode stand in their place.
        if (IsDrivingGroup(*e.object)) {
            if (modeNote) DrawNote(list, e.rect, ModeHint(modes), scale);
            return true;
        }
        if (HoldsControls(*e.object)) return true;
        for (const GameObject* o = e.object; o;
             o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
            if (std::find(groups.begin(), groups.end(), o) != groups.end()) return true;
        return false;
    }
    const auto* stick = e.object->GetComponent<TouchJoystick>();
    if (shown) {
        if (!stick || !stick->enabled()) return false; // buttons look as the scene made them
        DrawStick(list, e, *stick, scale);
        return true;
    }
    // Hidden: only the control itself gets a note, its parts (labels, arrows) nothing.
    if (control != e.object) return true;
    DrawNote(list, e.rect, KeyHint(*control, modes), scale);
    return true;
}

void TouchControlPainter::DrawNote(ImDrawList& list, const UiRect& rect, const std::string& hint,
                                   float scale) const {
    if (hint.empty()) return;
    const float size = 14.0f * scale;
    const float wrap = std::max(rect.width, 240.0f * scale);
    const Vector2 extent = text_.Measure(hint, size, wrap);
    UiRect box =
        UiRect::Centred(rect.centreX(), rect.centreY(), extent.x + 16.0f * scale, extent.y + 10.0f * scale);
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    box.x = std::clamp(box.x, 0.0f, std::max(screen.x - box.width, 0.0f));
    box.y = std::clamp(box.y, 0.0f, std::max(screen.y - box.height, 0.0f));
    list.AddRectFilled({box.x, box.y}, {box.right(), box.bottom()}, IM_COL32(0, 0, 0, 110), 6.0f * scale);
    text_.Draw(list, box, hint, size, {1.0f, 1.0f, 1.0f, 0.9f}, wrap);
}

} // namespace gw
