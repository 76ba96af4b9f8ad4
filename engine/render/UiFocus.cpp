/*
 * Keeps a focus on one button of a laid-out interface and moves or presses it. Step, StepToward
 * and Activate start with Refresh, which checks the held focus against the layout passed in, then
 * choose from what Pressable finds. Focus stores the choice with its centre, and that centre is
 * what lets Refresh find a replacement once the button is gone. PressCalling works on the same
 * list but leaves the focus alone.
 */
#include "engine/render/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace gw {
namespace {

// Buttons that can be pressed and that a press at their centre would reach.
std::vector<GameObject*> Pressable(const UiLayout& layout) {
    std::vector<GameObject*> found;
    for (const UiLayout::Element& e : layout.elements()) {
        const Button* b = e.object->GetComponent<Button>();
        if (!b || !b->CanPress()) continue;
        // The handler of the topmost element is compared, not the element itself, so the button
        // need not be the topmost thing at its own centre.
        const UiLayout::Element* top = layout.HitTest(e.rect.centreX(), e.rect.centreY());
        if (top && UiPointer::HandlerOf(top->object) == e.object) found.push_back(e.object);
    }
    return found;
}

// The area of the panel a button sits on (the nearest ancestor showing an image), or 0 for a
// button on no panel.
float PanelArea(const UiLayout& layout, const GameObject* button) {
    // The walk starts at the parent, so a button's own image does not count as its panel.
    for (const Transform* t = button->transform()->parent(); t; t = t->parent()) {
        const Image* image = t->gameObject()->GetComponent<Image>();
        if (!image || !image->enabled()) continue;
        const UiLayout::Element* e = layout.Find(t->gameObject());
        return e ? e->rect.width * e->rect.height : 0.0f;
    }
    return 0.0f;
}

// The buttons of the biggest panel on screen (a briefing, a result, a dialog, rather than a
// banner at the edge), where a first press should land; all of them when none sits on a panel.
std::vector<GameObject*> Foremost(const UiLayout& layout, const std::vector<GameObject*>& buttons) {
    // Starting from 0 makes every button match when none sits on a panel, as all their areas are
    // then 0.
    float biggest = 0.0f;
    for (GameObject* b : buttons)
        biggest = std::max(biggest, PanelArea(layout, b));
    std::vector<GameObject*> found;
    for (GameObject* b : buttons)
        if (PanelArea(layout, b) == biggest) found.push_back(b);
    return found;
}

// The object must carry a Button, as it is used unchecked; the callers pass objects that came from
// Pressable.
bool Calls(const GameObject& button, const std::vector<std::string>& operations) {
    for (const EventCall& call : button.GetComponent<Button>()->onClick.calls)
        if (std::find(operations.begin(), operations.end(), call.operation) != operations.end()) return true;
    return false;
}

} // namespace

std::vector<GameObject*> UiFocus::FirstChoices(const UiLayout& layout,
                                               const std::vector<GameObject*>& buttons) const {
    auto found = Foremost(layout, buttons);
    std::vector<GameObject*> kept;
    for (GameObject* b : found)
        if (!Calls(*b, neverFirst_)) kept.push_back(b);
    // Falling back to the unfiltered list keeps the result non-empty for non-empty input, which
    // Step needs for front() and back().
    return kept.empty() ? found : kept;
}

void UiFocus::Focus(GameObject* button, const UiLayout& layout) {
    // A null button clears the focus but leaves the spot as it was, so Refresh can search there
    // again in a later layout.
    focused_ = button;
    if (button) looks_ = 0;
    if (const UiLayout::Element* e = button ? layout.Find(button) : nullptr) {
        spotX_ = e->rect.centreX();
        spotY_ = e->rect.centreY();
    }
}

void UiFocus::Step(const UiLayout& layout, bool backwards) {
    Refresh(layout);
    const auto buttons = Pressable(layout);
    if (buttons.empty()) {
        focused_ = nullptr;
        return;
    }
    auto it = std::find(buttons.begin(), buttons.end(), focused_.get());
    if (it == buttons.end()) {
        const auto first = FirstChoices(layout, buttons);
        Focus(backwards ? first.back() : first.front(), layout);
        return;
    }
    const auto index = static_cast<long>(it - buttons.begin());
    const auto n = static_cast<long>(buttons.size());
    // The second modulo is for stepping back from the first button: with 4 buttons, (0 - 1) % 4 is
    // -1, and adding 4 gives index 3. The arithmetic has to be signed for this.
    Focus(buttons[static_cast<size_t>(((index + (backwards ? -1 : 1)) % n + n) % n)], layout);
}

void UiFocus::StepToward(const UiLayout& layout, float dx, float dy) {
    Refresh(layout);
    const auto buttons = Pressable(layout);
    const UiLayout::Element* from = focused_ ? layout.Find(focused_.get()) : nullptr;
    if (!from || std::find(buttons.begin(), buttons.end(), focused_.get()) == buttons.end()) {
        Step(layout);
        return;
    }
    const float n = std::hypot(dx, dy);
    // No direction means no move, and the division below would be by zero.
    if (n <= 0.0f) return;
    dx /= n;
    dy /= n;
    GameObject* best = nullptr;
    float bestCost = 0.0f;
    for (GameObject* b : buttons) {
        const UiLayout::Element* e = layout.Find(b);
        if (b == focused_.get() || !e) continue;
        const float ox = e->rect.centreX() - from->rect.centreX(),
                    oy = e->rect.centreY() - from->rect.centreY();
        const float along = ox * dx + oy * dy, aside = std::fabs(ox * dy - oy * dx);
        // Only what lies within 60 degrees of the way asked; off to the side counts double.
        if (along <= 1.0f || aside > along * 1.7320508f) continue;
        // Asked to go right, a button 100 along and 50 aside costs 200 and beats one straight
        // ahead at 250. On equal cost the one drawn earlier stays.
        const float cost = along + 2.0f * aside;
        if (!best || cost < bestCost) {
            best = b;
            bestCost = cost;
        }
    }
    if (best) Focus(best, layout);
}

bool UiFocus::PressCalling(const UiLayout& layout, const std::vector<std::string>& operations) {
    for (GameObject* button : Pressable(layout))
        if (Calls(*button, operations)) {
            // Recorded before Press, since the click may swap the page. The first match ends the
            // search whatever its Press returns.
            RecordPress(*button);
            Input::Quiet quiet;
            return button->GetComponent<Button>()->Press();
        }
    return false;
}

bool UiFocus::Activate(const UiLayout& layout) {
    Refresh(layout);
    // With nothing focused, the first activation just picks a button, and it takes a second one to
    // press it.
    if (!focused_) {
        Step(layout);
        return false;
    }
    RecordPress(*focused_);
    Input::Quiet quiet;
    return focused_->GetComponent<Button>()->Press();
}

void UiFocus::Refresh(const UiLayout& layout) {
    constexpr int kLooks = 2; // this layout, and the next one
    if (!focused_ && looks_ == 0) return;
    const auto buttons = Pressable(layout);
    if (focused_ && std::find(buttons.begin(), buttons.end(), focused_.get()) != buttons.end()) {
        // Focusing the same button again updates the stored centre, so the spot follows a button
        // that moves.
        Focus(focused_.get(), layout);
        return;
    }
    // A loss sets two looks. If this layout has nothing at the spot, one look is left; if the next
    // has nothing either, the count reaches 0 and later calls return at the top.
    looks_ = focused_ ? kLooks : looks_;
    GameObject* there = nullptr;
    // There is no early exit, so where several buttons cover the spot the one drawn last wins.
    for (GameObject* b : buttons)
        if (const UiLayout::Element* e = layout.Find(b); e && e->rect.Contains(spotX_, spotY_)) there = b;
    Focus(there, layout);
    looks_ = there ? 0 : looks_ - 1;
}

} // namespace gw
