#include "engine/core/Input.h"

#include <map>

namespace gw {
namespace {
struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};
struct State {
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, KeyState, std::less<>> keys;
    Vector3 mouse;
    std::vector<Touch> touches;
};
State& state() {
    static State s;
    return s;
}
const KeyState* Find(std::string_view name) {
    auto it = state().keys.find(name);
    return it == state().keys.end() ? nullptr : &it->second;
}
std::string MouseKey(int button) { return "mouse " + std::to_string(button); }
} // namespace

float Input::GetAxisRaw(std::string_view name) {
    auto it = state().axes.find(name);
    return it == state().axes.end() ? 0.0f : it->second;
}
bool Input::GetKey(std::string_view name) {
    const KeyState* k = Find(name);
    return k && k->held;
}
bool Input::GetKeyDown(std::string_view name) {
    const KeyState* k = Find(name);
    return k && k->down;
}
bool Input::GetKeyUp(std::string_view name) {
    const KeyState* k = Find(name);
    return k && k->up;
}
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
Vector3 Input::mousePosition() { return state().mouse; }
int Input::touchCount() { return static_cast<int>(state().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = state().touches;
    return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)] : Touch{};
}

void Input::SetAxis(std::string_view name, float value) {
    auto it = state().axes.find(name);
    if (it == state().axes.end())
        state().axes.emplace(std::string(name), value);
    else
        it->second = value;
}

void Input::SetKey(std::string_view name, bool down) {
    auto it = state().keys.find(name);
    if (it == state().keys.end()) it = state().keys.emplace(std::string(name), KeyState{}).first;
    KeyState& k = it->second;
    if (down && !k.held) k.down = true;
    if (!down && k.held) k.up = true;
    k.held = down;
}

void Input::SetMouseButton(int button, bool down) { SetKey(MouseKey(button), down); }
void Input::SetMousePosition(Vector3 position) { state().mouse = position; }
void Input::SetTouches(std::vector<Touch> touches) { state().touches = std::move(touches); }

void Input::NewFrame() {
    for (auto& [name, k] : state().keys) k.down = k.up = false;
}

void Input::Reset() { state() = State{}; }

std::string_view Input::KeyName(KeyCode key) {
    switch (key) {
    case KeyCode::Space: return "Space";
    case KeyCode::P: return "P";
    case KeyCode::PageUp: return "PageUp";
    case KeyCode::PageDown: return "PageDown";
    case KeyCode::None: break;
    }
    return "None";
}

} // namespace gw
