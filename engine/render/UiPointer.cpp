/*
 * Turns pointer presses, moves and releases into component operations and button clicks. Down asks
 * the layout what was hit, lets HandlerOf pick the object that answers for it and keeps that
 * object in held_ under the pointer's number. Move and Up take their target from held_, so a drag
 * goes on reaching it after the pointer has left it. Up asks the layout again just to decide
 * whether the release is a click.
 */
#include "engine/render/UiPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/UiLayout.h"
#include "engine/ui/Button.h"

namespace gw {

void RecordPress(const GameObject& target) {
    if (!target.CompareTag(kWindowOnlyTag)) Input::Record("click " + ObjectPath(&target));
}

// OnPointerDown alone decides: a component that has just OnDrag or OnPointerUp is not found here
// and gets neither call.
std::vector<Component*> UiPointer::PointerHandlers(GameObject& object) {
    std::vector<Component*> found;
    for (const auto& c : object.components())
        if (c->alive() && c->enabled() && c->type().FindOperation("OnPointerDown")) found.push_back(c.get());
    return found;
}

GameObject* UiPointer::HandlerOf(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        const Button* b = o->GetComponent<Button>();
        if ((b && b->enabled()) || !PointerHandlers(*o).empty()) return o;
    }
    return nullptr;
}

void UiPointer::Call(Component& c, const char* operation, Vector2 at) {
    const OperationInfo* op = c.type().FindOperation(operation);
    if (!op) return;
    std::vector<std::string> args;
    // Two parameters receive the position and none receives nothing; with any other arity the call
    // is dropped before it is recorded.
    if (op->arity == 2)
        args = {FormatFloat(at.x), FormatFloat(at.y)};
    else if (op->arity != 0)
        return;
    // A replay being recorded gets the call as the script line that makes it.
    std::string line =
        "call " + ObjectPath(c.gameObject()) + " " + std::string(c.typeName()) + "." + operation;
    for (const std::string& a : args)
        line += " " + a;
    Input::Record(line);
    Input::Quiet quiet;
    std::string ignored;
    op->call(c, args, ignored);
}

bool UiPointer::Down(int pointer, float x, float y, const UiLayout& layout) {
    const UiLayout::Element* hit = layout.HitTest(x, y);
    if (!hit) return false;
    GameObject* target = HandlerOf(hit->object);
    if (!target) return true; // a panel under the pointer, nothing to press
    Press press{target, false};
    // Settled when the press starts, so a button that becomes enabled while the pointer is held
    // does not click on release.
    if (const Button* b = target->GetComponent<Button>(); b && b->enabled()) press.button = true;
    const Vector2 at = layout.ToReference(x, y);
    for (Component* c : PointerHandlers(*target))
        Call(*c, "OnPointerDown", at);
    held_[pointer] = press;
    return true;
}

void UiPointer::Move(int pointer, float x, float y, const UiLayout& layout) {
    auto it = held_.find(pointer);
    if (it == held_.end() || !it->second.target) return;
    const Vector2 at = layout.ToReference(x, y);
    for (Component* c : PointerHandlers(*it->second.target))
        Call(*c, "OnDrag", at);
}

void UiPointer::Up(int pointer, float x, float y, const UiLayout& layout) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    const Press press = it->second;
    // Removed before the handlers run, so pressed() no longer counts this press while they do. The
    // copy above is needed because erasing destroys the entry.
    held_.erase(it);
    GameObject* target = press.target.get();
    if (!target) return;
    const Vector2 at = layout.ToReference(x, y);
    for (Component* c : PointerHandlers(*target))
        Call(*c, "OnPointerUp", at);
    if (!press.button) return;
    const UiLayout::Element* hit = layout.HitTest(x, y);
    // Letting go over a child with no handler of its own, such as a label, still clicks, since it
    // resolves to the same target.
    if (hit && HandlerOf(hit->object) == target)
        if (Button* b = target->GetComponent<Button>()) {
            RecordPress(*target);
            Input::Quiet quiet;
            b->Press();
        }
}

void UiPointer::CancelAll(const UiLayout& layout) {
    // Handlers are told of a release, but no button clicks, even if the press began on one.
    for (auto& [pointer, press] : held_)
        if (GameObject* target = press.target.get())
            for (Component* c : PointerHandlers(*target))
                Call(*c, "OnPointerUp", layout.ToReference(0.0f, 0.0f));
    held_.clear();
}

const GameObject* UiPointer::pressed() const {
    for (const auto& [pointer, press] : held_)
        if (press.target) return press.target.get();
    return nullptr;
}

} // namespace gw
