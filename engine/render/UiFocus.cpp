#include "engine/render/UiFocus.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiPointer.h"
#include "engine/ui/Button.h"

namespace gw {
namespace {

// Buttons that can be pressed and that a press at their centre would reach.
std::vector<GameObject*> Pressable(const UiLayout& layout) {
    std::vector<GameObject*> found;
    for (const UiLayout::Element& e : layout.elements()) {
        const Button* b = e.object->GetComponent<Button>();
        if (!b || !b->CanPress()) continue;
        const UiLayout::Element* top = layout.HitTest(e.rect.centreX(), e.rect.centreY());
        if (top && UiPointer::HandlerOf(top->object) == e.object) found.push_back(e.object);
    }
    return found;
}

} // namespace

void UiFocus::Step(const UiLayout& layout, bool backwards) {
    const auto buttons = Pressable(layout);
    if (buttons.empty()) {
        focused_ = nullptr;
        return;
    }
    auto it = std::find(buttons.begin(), buttons.end(), focused_.get());
    if (it == buttons.end()) {
        focused_ = backwards ? buttons.back() : buttons.front();
        return;
    }
    const auto index = static_cast<long>(it - buttons.begin());
    const auto n = static_cast<long>(buttons.size());
    focused_ = buttons[static_cast<size_t>(((index + (backwards ? -1 : 1)) % n + n) % n)];
}

bool UiFocus::Activate(const UiLayout& layout) {
    Refresh(layout);
    if (!focused_) {
        Step(layout);
        return false;
    }
    return focused_->GetComponent<Button>()->Press();
}

void UiFocus::Refresh(const UiLayout& layout) {
    if (!focused_) return;
    const auto buttons = Pressable(layout);
    if (std::find(buttons.begin(), buttons.end(), focused_.get()) == buttons.end()) focused_ = nullptr;
}

} // namespace gw
